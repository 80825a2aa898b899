/*
 * Runs a piece of work on its own thread and passes its results to the main thread by copying. The
 * worker writes one mutex-guarded report; Poll copies it, compares it with the main thread's
 * fields and fires a callback for each difference. The done flag is written last, and the poll
 * that sees it joins the thread.
 */
#include "toolkit/Task.h"

#include <system_error>

#include "toolkit/TaskListener.h"

namespace
{
constexpr int kFakeProgressSteps = 100;
// What the user is told of a task that failed without saying why.
const char* const kGenericFailure = "The operation failed";
} // namespace

Task::~Task()
{
    // Destroying a std::thread that is still joinable would end the program.
    WaitUntilFinished();
}

void Task::Start()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        worker.done = false;
    }
    done = false;
    progress = 0;
    status.clear();
    BeforeStart();
    try
    {
        thread = std::thread(&Task::ThreadEntry, this);
    }
    catch (const std::system_error& failure)
    {
        // Fills in the report as a failed worker would, so Poll needs no special case.
        std::lock_guard<std::mutex> lock(mutex);
        worker.error = std::string("Could not start the task: ") + failure.what();
        worker.success = false;
        worker.done = true;
    }
}

void Task::Poll()
{
    if (done)
        return;
    Report seen;
    {
        // The lock covers only the copy, so the callbacks below run without it and may use the Set
        // operations, which lock the same mutex.
        std::lock_guard<std::mutex> lock(mutex);
        seen = worker;
    }
    if (seen.done && !seen.success && seen.error.empty() && !cancelRequested)
        seen.error = kGenericFailure;
    success = seen.success;
    if (seen.progress != progress)
    {
        progress = seen.progress;
        FireProgress();
    }
    if (seen.error != error)
    {
        error = seen.error;
        FireError();
    }
    if (seen.status != status)
    {
        status = seen.status;
        FireStatus();
    }
    if (seen.done)
    {
        // Set before AfterFinish and the done callback, so a Poll made from them returns at once.
        // The join comes first so that AfterFinish can read what Run wrote without locking.
        done = true;
        WaitUntilFinished();
        AfterFinish();
        FireDone();
    }
}

void Task::SetListener(TaskListener* newListener)
{
    listener = newListener;
    FireProgress();
    FireStatus();
}

void Task::WaitUntilFinished()
{
    if (thread.joinable())
        thread.join();
}

void Task::Cancel()
{
    cancelRequested = true;
}

void Task::BeforeStart() {}
void Task::AfterFinish() {}

bool Task::Run()
{
    SetStatus("Fake progress");
    for (int step = 0; step < kFakeProgressSteps; ++step)
        SetProgress(step);
    return true;
}

void Task::SetProgress(int newProgress)
{
    std::lock_guard<std::mutex> lock(mutex);
    worker.progress = newProgress;
}

void Task::SetError(std::string newError)
{
    std::lock_guard<std::mutex> lock(mutex);
    worker.error = std::move(newError);
}

void Task::SetStatus(std::string newStatus)
{
    std::lock_guard<std::mutex> lock(mutex);
    worker.status = std::move(newStatus);
}

void Task::FireProgress()
{
    if (listener)
        listener->NotifyProgress(this);
}

void Task::FireError()
{
    if (listener)
        listener->NotifyError(this);
}

void Task::FireStatus()
{
    if (listener)
        listener->NotifyStatus(this);
}

void Task::FireDone()
{
    if (listener)
        listener->NotifyDone(this);
}

void Task::ThreadEntry()
{
    // Called without the lock, because the Set operations that Run uses take it.
    const bool result = Run();
    std::lock_guard<std::mutex> lock(mutex);
    worker.success = result;
    worker.done = true;
}
