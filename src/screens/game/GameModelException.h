#pragma once

#include <exception>
#include <string>

// A game model operation done for the controller failed; the controller shows the message in an error
// box.
class GameModelException : public std::exception
{
public:
    explicit GameModelException(std::string message);
    const char* what() const noexcept override;

private:
    std::string message;
};
