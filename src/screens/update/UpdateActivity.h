#pragma once

#include "screens/update/UpdateDownloadTask.h"

class Task;
class TaskWindow;

// The self-updater: downloads the update the client offers in a task window titled "Downloading
// update...", and either the new program replaces the process or, after any failure, the player is told
// and the program quits. Created with new; the task owns it, so that it is deleted with the task window,
// after the task's last report.
class UpdateActivity
{
public:
    // The executable swap of the platform unless another installer is given.
    explicit UpdateActivity(UpdateDownloadTask::Installer installer = DefaultInstaller());
    virtual ~UpdateActivity();
    virtual void NotifyDone(Task* task);
    virtual void NotifyError(Task* task);

    // Closes the task window (deleting it, the task and this activity once the event that is running has
    // been handled) and ends the program after the frame. Nothing of the activity may be used afterwards.
    void Exit();

    static UpdateDownloadTask::Installer DefaultInstaller();

private:
    UpdateDownloadTask* updateDownloadTask;
    TaskWindow* updateWindow;
};
