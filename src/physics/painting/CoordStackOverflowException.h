#pragma once

#include <exception>

// Thrown by a flood fill whose coordinate stack is full; the fills catch it themselves.
class CoordStackOverflowException : public std::exception
{
public:
    const char* what() const noexcept override;
};
