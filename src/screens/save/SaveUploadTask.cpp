/*
 * Posts the record through the program's client and turns a nonzero answer into the task's error
 * text.
 */
#include "screens/save/SaveUploadTask.h"

#include "client/Client.h"

SaveUploadTask::SaveUploadTask(const SaveRecord& record) : save(record) {}

SaveUploadTask::~SaveUploadTask()
{
    // Run uses the save member, so the thread must be done before that member is destroyed.
    WaitUntilFinished();
}

bool SaveUploadTask::Run()
{
    SetProgress(-1);
    Client& client = Client::Instance();
    if (client.PostSave(save) == 0)
        return true;
    SetError(client.LastError());
    return false;
}
