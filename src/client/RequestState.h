#pragma once

// The outcome of one step of a request broker's request.
enum class RequestState
{
    // The request has put itself on the completed queue.
    Finished = 0,
    Running = 1,
    Failed = 3,
    // The request has become a child of an identical running request, which delivers it.
    Merged = 4,
};
