#pragma once

#include <string>

// Turns the body of an API reply into the object an API request hands to its listener. Runs on the
// request broker's worker thread.
class APIResultParser
{
public:
    virtual ~APIResultParser() = default;
    // A new result object, or null when the body cannot be used (the request then fails).
    virtual void* Parse(const std::string& body) = 0;
    // Frees a result that no listener received.
    virtual void FreeResult(void* result) = 0;
};
