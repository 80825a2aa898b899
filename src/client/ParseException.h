#pragma once

#include <exception>
#include <string>

// Thrown by every save reader: a message for the player and a result code saying what went wrong.
class ParseException : public std::exception
{
public:
    enum Result
    {
        Corrupt = 1,      // empty, damaged, truncated or of an unrecognised kind
        WrongVersion = 2, // written by a newer version of the program
        TooLarge = 3,     // over a size limit (cell size, dimensions, data length)
        OutOfMemory = 4,  // no memory for the decompressed data
    };

    ParseException(int result, std::string message);
    ~ParseException() override;

    const char* what() const noexcept override;

    std::string message;
    int result;
};
