#pragma once

#include <functional>
#include <string>

#include "toolkit/Task.h"

class UpdateActivity;

// Downloads the offered package and its signature, checks and unpacks it, records that an update is
// being applied and hands the program to the executable swap, which replaces the process. Its end
// (done or failed) goes to the activity; progress and status go to the task window.
class UpdateDownloadTask : public Task
{
public:
    // Writes the program over the running one and starts it; returns only on failure, with non-zero.
    using Installer = std::function<int(const char* program, unsigned length)>;

    // An empty address is a package path the server should not have offered: the task fails before
    // any request. The version is the one the package must be signed for. The activity may be null (a
    // task run without a window); when given, the task owns it and deletes it with itself.
    UpdateDownloadTask(std::string uri, std::string signedVersion, UpdateActivity* activity,
                       Installer installer);
    ~UpdateDownloadTask() override;

protected:
    bool Run() override;
    void FireDone() override;
    void FireError() override;

private:
    struct Download;

    UpdateActivity* activity;
    std::string uri;
    std::string signedVersion;
    Installer installer;

    Download Fetch(const std::string& address, bool showProgress);
    bool Fail(const std::string& error);
};
