/*
 * Keeps its own copy of the message, so the pointer from what() stays valid as long as the
 * exception lives.
 */
#include "screens/game/GameModelException.h"

#include <utility>

GameModelException::GameModelException(std::string message) : message(std::move(message)) {}

const char* GameModelException::what() const noexcept
{
    return message.c_str();
}
