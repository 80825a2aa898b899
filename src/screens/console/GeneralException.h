#pragma once

#include <string>

// An error of the command language; it ends the evaluation of a line.
class GeneralException
{
public:
    explicit GeneralException(std::string message) : message(std::move(message)) {}
    const std::string& Message() const { return message; }

private:
    std::string message;
};
