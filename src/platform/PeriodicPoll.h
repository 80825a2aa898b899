#pragma once

// Work that the frame loop hands the main thread about once a second: the online client delivers its
// finished requests from it. The client implements it; the program registers the client with the loop.
class PeriodicPoll
{
public:
    virtual ~PeriodicPoll() = default;
    virtual void Poll() = 0;
};
