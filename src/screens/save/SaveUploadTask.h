#pragma once

#include "client/SaveRecord.h"
#include "toolkit/Task.h"

// Uploads its own copy of a save record on the task's thread. A refusal is the client's error text, read
// on that thread right after the upload that set it.
class SaveUploadTask : public Task
{
public:
    explicit SaveUploadTask(const SaveRecord& record);
    ~SaveUploadTask() override;

protected:
    bool Run() override;

private:
    SaveRecord save;
};
