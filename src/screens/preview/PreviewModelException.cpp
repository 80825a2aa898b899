/*
 * Owns the message text that what() lends out until the exception dies.
 */
#include "screens/preview/PreviewModelException.h"

PreviewModelException::PreviewModelException(std::string message) : message(std::move(message)) {}

const char* PreviewModelException::what() const noexcept
{
    return message.c_str();
}
