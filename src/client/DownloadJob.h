#pragma once

#include <map>
#include <string>

class DownloadWorker;
namespace web
{
struct Request;
}

// A background download run by the download worker: its owner begins it, asks once a frame whether it has
// finished and collects the body. The owner never deletes a job: after Abort, or after Collect on a job
// without keep-alive, the worker deletes it and the owner must drop its pointer. Owner's thread only.
class DownloadJob
{
public:
    // Hands the new job to the worker; it is not fetched until Begin.
    DownloadJob(std::string uri, bool keepAlive);
    DownloadJob(std::string uri, bool keepAlive, DownloadWorker& worker);
    DownloadJob(const DownloadJob&) = delete;
    DownloadJob& operator=(const DownloadJob&) = delete;

    // The authentication headers' user and session; the user ID "0" (nobody) sends no user.
    void SetCredentials(const std::string& userId, const std::string& session);
    // Makes the job a multipart POST of the fields in key order.
    void SetFormFields(const std::map<std::string, std::string>& fields);
    void SetFormFields(const std::string& name, const std::string& value);

    // Starts the exchange on the worker; nothing when the job is running or finished.
    void Begin();
    bool IsFinished();
    bool IsAborted();
    bool IsRunning();
    // Gives the job up; the worker ends a running exchange at once and deletes the job.
    void Abort();
    // The body (malloc'd, NUL-terminated, the caller frees it; null when none arrived), its length and the
    // status; null for an aborted job. Call only after IsFinished said true.
    char* Collect(int* length, int* status);
    // The reply's Content-Length and the body bytes received so far; both 0 when not running.
    void Progress(int* total, int* done);
    // For a keep-alive job that has finished and was not aborted: fetches the new URI, on the same
    // connection when the host is the same. False otherwise.
    bool Restart(const std::string& newUri);

private:
    friend class DownloadWorker;
    // Only the worker deletes jobs.
    ~DownloadJob();

    DownloadWorker& worker;
    std::string uri;
    web::Request* request = nullptr;
    bool keepAlive;
    char* result = nullptr;
    int resultLength = 0;
    int status = 0;
    std::string postData;
    std::string boundary;
    std::string userId;
    std::string session;
    // The flags and figures below are the worker's queue lock's.
    bool finished = false;
    bool cancelled = false;
    bool started = false;
    int progressTotal = 0;
    int progressDone = 0;
};
