#pragma once

#include <string>

// A tag change the server or the client refused; the message is the client's error text. Thrown by value
// and caught by reference.
class TagsModelException
{
public:
    explicit TagsModelException(std::string message) : message(std::move(message)) {}
    const std::string& Message() const { return message; }

private:
    std::string message;
};
