#pragma once

#include <exception>
#include <string>

// Malformed region markup of a rich text label. The label catches it itself and shows the message.
class RichTextParseException : public std::exception
{
public:
    explicit RichTextParseException(std::string message) : message(std::move(message)) {}
    const char* what() const noexcept override { return message.c_str(); }

private:
    std::string message;
};
