#pragma once

#include <string>

// Casts the player's vote on an online save; the online client implements it. Blocking, main thread.
class SaveVoter
{
public:
    virtual ~SaveVoter() = default;
    // direction 1 votes up, any other value down. False, with the reason in error, on failure.
    virtual bool Vote(int saveId, int direction, std::string& error) = 0;
};
