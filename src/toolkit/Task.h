#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

class TaskListener;

// One piece of slow work run on a thread of its own while the user interface goes on. The worker
// reports progress, a status and an error text through the Set operations; the main thread collects
// them in Poll, once a frame, and hands every change to the listener. Subclasses override Run, which
// must not touch user-interface objects: what it needs is given to the task before Start.
//
// A subclass whose Run uses members of its own calls WaitUntilFinished first thing in its destructor,
// because the base destructor runs only after those members are gone.
class Task
{
public:
    Task() = default;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    // Waits for a worker that is still running.
    virtual ~Task();

    // Starts the worker thread, once. When no thread can be made, the task ends failed with that
    // error at the next poll.
    void Start();
    // Main thread: takes over what the worker reported since the last poll and tells the listener, in
    // the order progress, error, status, done. Nothing once the task is done. A task that failed
    // without an error text is given a generic one, so that its failure is always reported.
    void Poll();
    // Not owned. Tells it the current progress and status at once.
    void SetListener(TaskListener* newListener);
    // Blocks until the worker has ended (at once when it never started or was joined already).
    void WaitUntilFinished();
    // Asks the worker to give its work up. A Run that looks at CancelRequested ends early; a task that
    // ends so without an error text is done, neither succeeded nor failed with a message.
    void Cancel();
    // Any thread.
    bool CancelRequested() const { return cancelRequested; }

    // The main thread's copies, as of the last poll; a negative progress cannot be measured.
    int GetProgress() const { return progress; }
    std::string GetStatus() const { return status; }
    std::string GetError() const { return error; }
    bool IsDone() const { return done; }
    bool Succeeded() const { return success; }

protected:
    // Main thread, just before the worker starts.
    virtual void BeforeStart();
    // Main thread, from the poll that saw the worker end.
    virtual void AfterFinish();
    // The work, on the worker thread; the result is the task's success.
    virtual bool Run();
    // Worker side.
    virtual void SetProgress(int newProgress);
    virtual void SetError(std::string newError);
    virtual void SetStatus(std::string newStatus);
    // Main thread: tell the listener, when there is one.
    virtual void FireProgress();
    virtual void FireError();
    virtual void FireStatus();
    virtual void FireDone();

private:
    struct Report
    {
        int progress = 0;
        bool done = false;
        bool success = false;
        std::string status;
        std::string error;
    };

    // Main-thread copies.
    int progress = 0;
    bool done = false;
    bool success = false;
    std::string status;
    std::string error;
    // Written by the worker, read by Poll, both under the mutex.
    Report worker;
    std::mutex mutex;
    TaskListener* listener = nullptr;
    std::atomic<bool> cancelRequested{false};
    std::thread thread;

    void ThreadEntry();
};
