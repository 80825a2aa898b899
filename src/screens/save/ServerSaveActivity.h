#pragma once

#include <memory>
#include <string>

#include "client/SaveRecord.h"
#include "toolkit/TaskListener.h"
#include "toolkit/WindowActivity.h"

class PixelBuffer;
class SaveThumbnailRequests;
class Task;
namespace ui
{
class Checkbox;
class Label;
class Textbox;
} // namespace ui

// Uploads the current field to the online server. The dialog form lets the player name, describe,
// publish and pause the save beside a thumbnail of it, and uploads on the main thread when Save is
// pressed; the upload form only says "Saving to server..." while a task uploads the save as it was given.
// The owner hears of a successful upload; failures are shown in an error box.
class ServerSaveActivity : public WindowActivity, public TaskListener
{
public:
    class SaveUploadedCallback
    {
    public:
        virtual ~SaveUploadedCallback() = default;
        virtual void UploadCompleted(SaveRecord) {}
    };

    // The dialog form. Owns the callback (null allowed). When the record has a save and thumbnails are
    // given (not owned, null: no preview), asks them for the preview.
    ServerSaveActivity(SaveRecord save, SaveUploadedCallback* callback,
                       SaveThumbnailRequests* thumbnails = nullptr);
    // The upload form; the flag only picks this form. Starts the upload at once.
    ServerSaveActivity(SaveRecord save, bool uploadForm, SaveUploadedCallback* callback);
    // Stops thumbnail deliveries first, then waits for and deletes the task.
    ~ServerSaveActivity() override;

    // Checks the name, asks before publishing another author's save, then dismisses the dialog and
    // uploads.
    virtual void Save();
    virtual void ShowPublishingHelp();
    virtual void ShowUploadRules();
    // "Modify simulation properties:" for the logged-in author's own save under its own name, otherwise
    // "Upload new simulation:".
    virtual void RetitleForName(std::string name);
    // The thumbnail render's result, a new PixelBuffer that the window takes over; main thread.
    virtual void NotifyRequestDone(void* result, int identifier);
    void NotifyDone(Task* task) override;

protected:
    void OnTick(float dt) override;
    void OnDraw() override;

private:
    class CancelAction;
    class SaveAction;
    class PublishingAction;
    class RulesAction;
    class NameChangedAction;
    class PublishConfirmation;

    std::unique_ptr<PixelBuffer> thumbnail;
    SaveRecord save;
    std::unique_ptr<SaveUploadedCallback> callback;
    std::unique_ptr<Task> saveUploadTask;
    SaveThumbnailRequests* thumbnails = nullptr;
    ui::Label* titleLabel = nullptr;
    ui::Textbox* nameField = nullptr;
    ui::Textbox* descriptionField = nullptr;
    ui::Checkbox* publishedCheckbox = nullptr;
    ui::Checkbox* pausedCheckbox = nullptr;

    void Upload();
};
