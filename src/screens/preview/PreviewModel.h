#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/CommentRecord.h"

class DownloadJob;
class PreviewView;
class SaveRecord;

// Everything the save preview shows of one online save: its record, its data decoded into the record's
// save, and one page of its comments. Three background downloads fetch them; PollDownloads, once a
// frame, finishes those that have ended and tells the views. Main thread only.
class PreviewModel
{
public:
    static constexpr int kCommentsPerPage = 20;

    PreviewModel() = default;
    PreviewModel(const PreviewModel&) = delete;
    PreviewModel& operator=(const PreviewModel&) = delete;
    // Aborts the running downloads and deletes the record, the bytes and the comments.
    virtual ~PreviewModel();

    // Appends the view and brings it up to date with the four item notifications.
    void AttachView(PreviewView* view);
    // Forgets the previous save and starts the downloads (date 0: the current version).
    void LoadSave(int32_t saveId, int32_t saveDate);
    // Nothing while a page is still loading.
    void LoadCommentPage(int page);
    void PollDownloads();
    // Throws PreviewModelException when the server refuses.
    void ChangeFavourite(bool favourite);

    void SetCommentingAllowed(bool allowed);
    bool CommentingAllowed() const { return commentingAllowed; }
    void SetOpenRequested(bool requested) { openRequested = requested; }
    bool OpenRequested() const { return openRequested; }
    bool Openable() const { return openable; }
    // Both still the model's; null while there is none.
    SaveRecord* CurrentRecord() const { return record; }
    std::vector<CommentRecord*>* Comments() const { return comments; }
    int CommentPage() const { return commentPage; }
    int CommentPageCount() const;
    bool CommentsReady() const { return commentsReady; }
    // A comment the player has just posted.
    void CountNewComment();

private:
    bool openRequested = false;
    bool openable = true;
    std::vector<PreviewView*> observers;
    SaveRecord* record = nullptr;
    std::vector<unsigned char>* saveBytes = nullptr;
    std::vector<CommentRecord*>* comments = nullptr;
    DownloadJob* dataDownload = nullptr;
    DownloadJob* infoDownload = nullptr;
    DownloadJob* commentsDownload = nullptr;
    int32_t saveId = 0;
    int32_t saveDate = 0;
    bool commentingAllowed = false;
    bool commentsReady = false;
    int32_t commentCount = 0;
    int32_t commentPage = 1;

    void StartCommentsDownload(int page);
    void FinishDataDownload();
    void FinishInfoDownload();
    void FinishCommentsDownload();
    void FinishSave();
    bool ReadSaveInfo(const std::string& text);
    bool ReadComments(const std::string& text);
    void DropComments();

    void NotifyRecordChanged();
    void NotifyCommentListChanged();
    void NotifyCommentPagingChanged();
    void NotifyCommentingChanged();
    void ShowLoadFailure(const std::string& message);
};
