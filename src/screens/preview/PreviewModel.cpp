/*
 * Loads an online save for the preview through three downloads: the save data, its information and
 * a page of comments. PollDownloads must be called repeatedly; it passes each finished job to its
 * Finish method, which stores the result and notifies the attached views. Data and information may
 * arrive in either order, and FinishSave runs when the second of them is in. The comments load on
 * their own, with commentsReady marking whether a page is still awaited.
 */
#include "screens/preview/PreviewModel.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "client/Client.h"
#include "client/DownloadJob.h"
#include "client/GameSave.h"
#include "client/ParseException.h"
#include "client/SaveRecord.h"
#include "client/ServerReplies.h"
#include "screens/dialogs/ErrorMessage.h"
#include "screens/preview/PreviewModelException.h"
#include "screens/preview/PreviewView.h"

namespace
{
// What a finished download brought; the body is freed with the object.
struct CollectedBody
{
    // Collect fills in the length and status and hands over a body that the destructor frees, so
    // anything worth keeping must be copied out first.
    explicit CollectedBody(DownloadJob* job) { body = job->Collect(&length, &status); }
    ~CollectedBody() { std::free(body); }
    CollectedBody(const CollectedBody&) = delete;
    CollectedBody& operator=(const CollectedBody&) = delete;

    bool Arrived() const { return status == 200 && body; }
    // Built from the length, so zero bytes do not cut the text short; a negative length gives an
    // empty string.
    std::string Text() const { return std::string(body, static_cast<size_t>(std::max(length, 0))); }

    char* body = nullptr;
    int length = 0;
    int status = 0;
};

// The job ends on the worker; the caller forgets it.
bool HasFinished(DownloadJob* job)
{
    return job && job->IsFinished();
}

// The save data is fetched without credentials, the information and comments with the user's ID
// and session.
DownloadJob* BeginDownload(const std::string& url, bool withCredentials)
{
    auto* job = new DownloadJob(url, false);
    if (withCredentials)
    {
        SessionUser user = Client::Instance().CurrentUser();
        job->SetCredentials(FormatInt(user.ID), user.SessionID);
    }
    job->Begin();
    return job;
}

// Takes the pointer by reference so that the caller's member becomes null and is not polled or
// aborted again. Null is accepted.
void AbortDownload(DownloadJob*& job)
{
    if (job)
        job->Abort();
    job = nullptr;
}
} // namespace

PreviewModel::~PreviewModel()
{
    AbortDownload(dataDownload);
    AbortDownload(infoDownload);
    AbortDownload(commentsDownload);
    delete record;
    delete saveBytes;
    DropComments();
}

void PreviewModel::AttachView(PreviewView* view)
{
    // A view attached late gets all four notifications at once, so it starts from the current
    // state.
    observers.push_back(view);
    view->NotifyRecordChanged(this);
    view->NotifyCommentListChanged(this);
    view->NotifyCommentPagingChanged(this);
    view->NotifyCommentingChanged(this);
}

// Clears the old record, bytes and comments and tells the views before the new downloads start.
// Dropping both halves matters: FinishSave would otherwise pair the bytes of one save with the
// record of another.
void PreviewModel::LoadSave(int32_t id, int32_t date)
{
    saveId = id;
    saveDate = date;
    delete record;
    record = nullptr;
    delete saveBytes;
    saveBytes = nullptr;
    DropComments();
    NotifyRecordChanged();
    NotifyCommentListChanged();

    Client& client = Client::Instance();
    // A reply still on its way for the previous save must not be taken for the new one.
    AbortDownload(dataDownload);
    AbortDownload(infoDownload);
    dataDownload = BeginDownload(client.SaveDataUrl(saveId, saveDate), false);
    infoDownload = BeginDownload(client.SaveInfoUrl(saveId, saveDate), true);
    if (!openRequested)
    {
        commentsReady = false;
        StartCommentsDownload(commentPage);
    }
}

// Ignored while a page is awaited. The flag falls here and rises again in FinishCommentsDownload,
// so page loads do not overlap.
void PreviewModel::LoadCommentPage(int page)
{
    if (!commentsReady)
        return;
    commentsReady = false;
    DropComments();
    commentPage = page;
    if (!openRequested)
        StartCommentsDownload(page);
    NotifyCommentListChanged();
    NotifyCommentPagingChanged();
}

void PreviewModel::StartCommentsDownload(int page)
{
    // Pages before the first read from the start; the last page of the largest count still fits.
    int64_t start = (static_cast<int64_t>(std::max(page, 1)) - 1) * kCommentsPerPage;
    // A page still being fetched is given up, so only the latest request can fill the list.
    AbortDownload(commentsDownload);
    commentsDownload =
        BeginDownload(Client::Instance().CommentsUrl(
                          saveId, static_cast<int>(std::min<int64_t>(start, INT32_MAX)), kCommentsPerPage),
                      true);
}

// Each Finish method sets its job pointer to null, so a finished download is handled once.
void PreviewModel::PollDownloads()
{
    if (HasFinished(dataDownload))
        FinishDataDownload();
    if (HasFinished(infoDownload))
        FinishInfoDownload();
    if (HasFinished(commentsDownload))
        FinishCommentsDownload();
}

void PreviewModel::FinishDataDownload()
{
    CollectedBody reply(dataDownload);
    dataDownload = nullptr;
    if (!reply.Arrived())
    {
        Client::Instance().CheckServerReply(nullptr, reply.status, true);
        ShowLoadFailure(Client::Instance().LastError());
        return;
    }
    delete saveBytes;
    // Copied, since the reply frees its body on leaving this method.
    saveBytes = new std::vector<unsigned char>(reply.body, reply.body + std::max(reply.length, 0));
    // Without a record the bytes wait in saveBytes, and FinishInfoDownload calls FinishSave
    // instead.
    if (record)
        FinishSave();
}

void PreviewModel::FinishInfoDownload()
{
    CollectedBody reply(infoDownload);
    infoDownload = nullptr;
    if (!reply.Arrived())
    {
        Client::Instance().CheckServerReply(nullptr, reply.status, true);
        ShowLoadFailure(Client::Instance().LastError());
        return;
    }
    // A failed parse leaves the record null, so the save is not decoded and the views show the
    // failure.
    if (!ReadSaveInfo(reply.Text()))
        ShowLoadFailure("Could not parse save info");
    else if (saveBytes)
        FinishSave();
}

void PreviewModel::FinishCommentsDownload()
{
    CollectedBody reply(commentsDownload);
    commentsDownload = nullptr;
    // The old list goes first because ReadComments puts a new vector in its place without freeing
    // the old.
    DropComments();
    if (reply.Arrived())
        ReadComments(reply.Text());
    else
        Client::Instance().CheckServerReply(nullptr, reply.status, true);
    // Set after a failure too, so that the player can still ask for another page.
    commentsReady = true;
    NotifyCommentListChanged();
    NotifyCommentPagingChanged();
}

// Needs both the record and saveBytes; both callers check this. The comment count is copied first,
// so the paging notification below works with the server's figure.
void PreviewModel::FinishSave()
{
    commentCount = record->comments;
    try
    {
        auto* save = new GameSave(*saveBytes);
        if (save->newerVersion)
            new ErrorMessage("This save is from a newer version",
                             "Please update GBX in game or at http://" + Client::Instance().MainServer(),
                             nullptr);
        record->SetGameSave(save);
    }
    catch (const ParseException& exception)
    {
        new ErrorMessage("Error", exception.what(), nullptr);
        // The controller's Poll reads this through Openable and drops a pending open request.
        openable = false;
    }
    NotifyRecordChanged();
    NotifyCommentPagingChanged();
    if (commentsReady)
        NotifyCommentListChanged();
}

bool PreviewModel::ReadSaveInfo(const std::string& text)
{
    delete record;
    record = server_replies::ParseSaveInfo(text);
    return record != nullptr;
}

bool PreviewModel::ReadComments(const std::string& text)
{
    // Created before parsing, so an unreadable reply leaves an empty list rather than a null one.
    comments = new std::vector<CommentRecord*>();
    std::unique_ptr<std::vector<CommentRecord>> read(
        server_replies::ParseComments(text, Client::Instance().BotAccountName()));
    if (!read)
        return false;
    // A page holds what it asked for, whatever the server sent.
    size_t kept = std::min(read->size(), static_cast<size_t>(kCommentsPerPage));
    // Each kept comment is copied to the heap and belongs to the model until DropComments; the
    // parsed originals go when this method returns.
    for (size_t i = 0; i < kept; ++i)
        comments->push_back(new CommentRecord((*read)[i]));
    return true;
}

// Sets the pointer to null after freeing, so repeated calls do no harm.
void PreviewModel::DropComments()
{
    if (!comments)
        return;
    for (CommentRecord* comment : *comments)
        delete comment;
    delete comments;
    comments = nullptr;
}

void PreviewModel::ChangeFavourite(bool favourite)
{
    if (!record)
        return;
    // The server is asked first. On refusal the exception leaves before the record changes, so the
    // flag and the views keep matching the server.
    if (Client::Instance().SetFavourite(record->GetId(), favourite) != ApiOk)
        throw PreviewModelException(std::string(favourite ? "Error, could not fav. the save: "
                                                          : "Error, could not unfav. the save: ") +
                                    Client::Instance().LastError());
    record->favourite = favourite;
    NotifyRecordChanged();
}

void PreviewModel::SetCommentingAllowed(bool allowed)
{
    // An unchanged value sends no notification, so the views are not disturbed.
    if (allowed == commentingAllowed)
        return;
    commentingAllowed = allowed;
    NotifyCommentingChanged();
}

// Rounds up and gives at least one page. With 20 comments to a page, 41 would give (41 + 19) / 20
// = 3, and none would give 1. The 64-bit sum cannot overflow near the largest count.
int PreviewModel::CommentPageCount() const
{
    int64_t count = std::max<int32_t>(commentCount, 0);
    int64_t pages = (count + kCommentsPerPage - 1) / kCommentsPerPage;
    return static_cast<int>(std::max<int64_t>(pages, 1));
}

// Raises both the record's count and the one used for paging, each stopping at INT32_MAX. It sends
// no notification; the page load that follows in SendComment does.
void PreviewModel::CountNewComment()
{
    if (record && record->comments < INT32_MAX)
        record->comments++;
    if (commentCount < INT32_MAX)
        commentCount++;
}

void PreviewModel::NotifyRecordChanged()
{
    for (PreviewView* view : observers)
        view->NotifyRecordChanged(this);
}

void PreviewModel::NotifyCommentListChanged()
{
    for (PreviewView* view : observers)
        view->NotifyCommentListChanged(this);
}

void PreviewModel::NotifyCommentPagingChanged()
{
    for (PreviewView* view : observers)
        view->NotifyCommentPagingChanged(this);
}

void PreviewModel::NotifyCommentingChanged()
{
    for (PreviewView* view : observers)
        view->NotifyCommentingChanged(this);
}

void PreviewModel::ShowLoadFailure(const std::string& message)
{
    for (PreviewView* view : observers)
        view->ShowLoadFailure(message);
}
