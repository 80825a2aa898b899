#pragma once

class Task;

// Hears of a task's changes, on the main thread, from the task's Poll.
class TaskListener
{
public:
    virtual void NotifyDone(Task* task);
    virtual void NotifyError(Task* task);
    virtual void NotifyProgress(Task* task);
    virtual void NotifyStatus(Task* task);
    virtual ~TaskListener();
};
