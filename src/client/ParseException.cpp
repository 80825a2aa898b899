/*
 * Keeps the thrower's text and code, so what() returns a pointer valid while the exception lives.
 */
#include "client/ParseException.h"

#include <utility>

ParseException::ParseException(int result, std::string message) : message(std::move(message)), result(result)
{
}

ParseException::~ParseException() = default;

const char* ParseException::what() const noexcept
{
    return message.c_str();
}
