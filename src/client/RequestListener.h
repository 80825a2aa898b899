#pragma once

// Receives the results of the request broker's requests, on the main thread. The broker knows a listener
// by its ID and address together, so that a result meant for a destroyed listener never reaches a new
// object at the same address. Every listener calls RequestBroker::ForgetListener from its destructor.
class RequestListener
{
public:
    // Takes the next ID of a program-wide count; IDs are never reused.
    RequestListener();
    virtual ~RequestListener() = default;
    RequestListener(const RequestListener&) = delete;
    RequestListener& operator=(const RequestListener&) = delete;

    // A request has finished; the listener owns the result from now on.
    virtual void NotifyRequestDone(void* result, int identifier);
    // A request has failed.
    virtual void NotifyRequestFailed(int identifier);

    int ListenerID() const { return listenerId; }

private:
    int listenerId;
};
