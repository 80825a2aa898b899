#pragma once

#include <exception>
#include <string>

// A change the save preview asked of the server was refused; the message says which and why.
class PreviewModelException : public std::exception
{
public:
    explicit PreviewModelException(std::string message);
    const char* what() const noexcept override;

private:
    std::string message;
};
