/*
 * Carries an update from download to installation as one sequence on the task's thread. Run drives
 * it, and Fetch serves both downloads, the package and its signature, by polling a request until
 * it ends, is cancelled or grows too large. A failure leaves through Fail, which stores the
 * message the activity later shows; a cancelled download returns false without a message, and the
 * activity tells the two apart by that. FireDone and FireError pass the outcome on.
 */
#include "screens/update/UpdateDownloadTask.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "client/Client.h"
#include "client/Http.h"
#include "platform/ExecutableSwap.h"
#include "screens/update/UpdateActivity.h"
#include "screens/update/UpdatePackage.h"

namespace
{
const char kDownloadFailed[] = "Could not download update: ";
const char kCorrupted[] = "Downloaded update is corrupted\n";
const char kSignatureSuffix[] = ".sig";
constexpr int kHttpOk = 200;
// After a step of a download that brought nothing, so that the task's thread does not spin.
constexpr auto kPollPause = std::chrono::milliseconds(1);
} // namespace

// What one Fetch brought back. After an aborted request status is still 0 and body empty, so
// callers look at cancelled and tooLarge before the status.
struct UpdateDownloadTask::Download
{
    int status = 0;
    bool hasBody = false;
    bool tooLarge = false;
    bool cancelled = false;
    std::string body;
};

UpdateDownloadTask::UpdateDownloadTask(std::string uri, std::string signedVersion, UpdateActivity* activity,
                                       Installer installer)
    : activity(activity), uri(std::move(uri)), signedVersion(std::move(signedVersion)),
      installer(std::move(installer))
{
}

UpdateDownloadTask::~UpdateDownloadTask()
{
    // The thread inside Run uses this object's members, so it has to end before they are
    // destroyed; waiting in a base destructor would come too late.
    WaitUntilFinished();
    delete activity;
}

bool UpdateDownloadTask::Fail(const std::string& error)
{
    SetError(error);
    return false;
}

UpdateDownloadTask::Download UpdateDownloadTask::Fetch(const std::string& address, bool showProgress)
{
    Download download;
    web::Request* request = web::BeginRequest(nullptr, address.c_str(), nullptr, 0, 0);
    int receivedBefore = 0;
    while (!web::PollRequest(request))
    {
        int total = 0;
        int received = 0;
        web::RequestProgress(request, &total, &received);
        // The announced total can be missing or too small, so the bytes already received are
        // tested as well.
        download.tooLarge =
            total > update_package::kLargestDownload || received > update_package::kLargestDownload;
        download.cancelled = CancelRequested();
        if (download.tooLarge || download.cancelled)
        {
            web::ForceDone(request);
            web::CloseRequest(request);
            return download;
        }
        // Computed in double because received * 100 would overflow an int from about 21 MB, which
        // is within the 32 MiB limit. 8 MiB of 32 MiB gives 25; without a total the progress is
        // -1.
        if (showProgress)
            SetProgress(total > 0 ? std::min(100, static_cast<int>(received * 100.0 / total)) : -1);
        if (received == receivedBefore)
            std::this_thread::sleep_for(kPollPause);
        receivedBefore = received;
    }
    int length = 0;
    char* data = web::FinishRequest(request, &download.status, &length);
    if (data)
    {
        download.hasBody = true;
        download.body.assign(data, static_cast<size_t>(std::max(length, 0)));
        free(data);
    }
    // The last bytes can arrive after the loop's final check, so the finished body is measured
    // again.
    download.tooLarge = static_cast<int64_t>(download.body.size()) > update_package::kLargestDownload;
    return download;
}

bool UpdateDownloadTask::Run()
{
    SetStatus("Downloading update");
    SetProgress(-1);
    if (uri.empty())
        return Fail(std::string(kDownloadFailed) + "Invalid update address");
    Download package = Fetch(uri, true);
    if (package.cancelled)
        return false;
    if (package.tooLarge)
        return Fail(std::string(kDownloadFailed) + "Update too large");
    if (package.status != kHttpOk)
        return Fail(std::string(kDownloadFailed) + "Server responded with Status " +
                    std::to_string(package.status));
    if (!package.hasBody)
        return Fail("Server did not return any data");

    SetStatus("Unpacking update");
    SetProgress(-1);
    // Nothing reads the package before its signature has been checked.
    Download signature = Fetch(uri + kSignatureSuffix, false);
    if (signature.cancelled)
        return false;
    std::string reason;
    if (signature.tooLarge || signature.status != kHttpOk)
        reason = "The signature could not be downloaded";
    else
        reason = update_package::VerifySignature(package.body, signature.body, signedVersion,
                                                 Client::Instance().UpdatePublicKey());
    update_package::ProgramBuffer program;
    unsigned programLength = 0;
    if (reason.empty())
        reason = update_package::Unpack(package.body, program, programLength);
    if (!reason.empty())
        return Fail(kCorrupted + reason);

    SetStatus("Applying update");
    SetProgress(-1);
    Client& client = Client::Instance();
    // Stored and saved before the installer runs, because a successful swap replaces the process
    // and no later line would get to do it.
    client.StorePref("version.update", true);
    client.SavePreferences();
    if (installer(program.get(), programLength) == 0)
        return true;
    client.StorePref("version.update", false);
    sys::CleanupUpdate();
    return Fail("Update failed - try downloading a new version.");
}

void UpdateDownloadTask::FireDone()
{
    if (activity)
        activity->NotifyDone(this);
}

void UpdateDownloadTask::FireError()
{
    if (activity)
        activity->NotifyError(this);
}
