/*
 * Uploads a save in one of two ways, chosen by the constructor. In the dialog form, Save checks
 * the input, may ask through PublishConfirmation, then dismisses the window and calls Upload,
 * which copies the widgets into the record and posts it on the calling thread. In the upload form,
 * a task posts its own copy while OnTick polls it, and NotifyDone reports the outcome and
 * dismisses the window. The title, text fields and checkboxes exist only in the dialog form, so
 * Save, Upload and RetitleForName must not be called in the other.
 */
#include "screens/save/ServerSaveActivity.h"

#include "client/Client.h"
#include "client/GameSave.h"
#include "render/Canvas.h"
#include "render/PixelBuffer.h"
#include "screens/dialogs/ConfirmDialogueCallback.h"
#include "screens/dialogs/ConfirmPrompt.h"
#include "screens/dialogs/ErrorMessage.h"
#include "screens/dialogs/InformationMessage.h"
#include "screens/dialogs/SaveIDMessage.h"
#include "screens/save/SaveThumbnailRequests.h"
#include "screens/save/SaveUploadTask.h"
#include "screens/save/UploadHelpTexts.h"
#include "screens/save/UploadPicture.h"
#include "toolkit/Button.h"
#include "toolkit/ButtonAction.h"
#include "toolkit/Checkbox.h"
#include "toolkit/Label.h"
#include "toolkit/Palette.h"
#include "toolkit/Textbox.h"
#include "toolkit/TextboxAction.h"
#include "toolkit/WindowManager.h"

namespace
{
constexpr int kDialogWidth = 440;
constexpr int kDialogHeight = 200;
constexpr int kUploadFormWidth = 200;
constexpr int kUploadFormHeight = 50;
constexpr int kRowHeight = 16;
constexpr int kDescriptionLimit = 254;
constexpr int kThumbnailTop = 25;
constexpr int kPictureX = -10;
constexpr float kPictureAlpha = 0.7f;
const ui::Colour kThumbnailEdge{180, 180, 180, 255};

// Only builds the button: the caller still has to add it to the window. The placement is
// horizontal, one of the ui::Style values.
ui::Button* MakeButton(ui::Vec2i position, ui::Vec2i size, const std::string& text, int placement,
                       ui::ButtonAction* action)
{
    ui::Button* button = new ui::Button(position, size, text, "");
    button->Look.HorizontalPlacement = placement;
    button->SetAction(action);
    return button;
}

ui::Label* MakeHeading(ui::Vec2i position, ui::Vec2i size, const std::string& text)
{
    ui::Label* label = new ui::Label(position, size, text);
    label->Look.HorizontalPlacement = ui::Style::HLeft;
    label->TextColour = ui::Palette::Lavender;
    return label;
}
} // namespace

class ServerSaveActivity::CancelAction : public ui::ButtonAction
{
public:
    explicit CancelAction(ServerSaveActivity* window) : window(window) {}
    void OnClicked(ui::Button*) override { window->Dismiss(); }

private:
    ServerSaveActivity* window;
};

class ServerSaveActivity::SaveAction : public ui::ButtonAction
{
public:
    explicit SaveAction(ServerSaveActivity* window) : window(window) {}
    void OnClicked(ui::Button*) override { window->Save(); }

private:
    ServerSaveActivity* window;
};

class ServerSaveActivity::PublishingAction : public ui::ButtonAction
{
public:
    explicit PublishingAction(ServerSaveActivity* window) : window(window) {}
    void OnClicked(ui::Button*) override { window->ShowPublishingHelp(); }

private:
    ServerSaveActivity* window;
};

class ServerSaveActivity::RulesAction : public ui::ButtonAction
{
public:
    explicit RulesAction(ServerSaveActivity* window) : window(window) {}
    void OnClicked(ui::Button*) override { window->ShowUploadRules(); }

private:
    ServerSaveActivity* window;
};

class ServerSaveActivity::NameChangedAction : public ui::TextboxAction
{
public:
    explicit NameChangedAction(ServerSaveActivity* window) : window(window) {}
    void OnTextChanged(ui::Textbox* box) override { window->RetitleForName(box->GetText()); }

private:
    ServerSaveActivity* window;
};

// Asked when the player is about to publish a save under another author's name. Any answer but
// Okay leaves the dialog open with its input, so the publish box can still be unticked.
class ServerSaveActivity::PublishConfirmation : public ConfirmDialogueCallback
{
public:
    explicit PublishConfirmation(ServerSaveActivity* window) : window(window) {}
    void DialogueClosed(PromptResult result) override
    {
        if (result != PromptResult::Okay)
            return;
        // The answer is an event of the prompt: this scope lets the dismissed window go when it closes.
        ui::Window::DispatchScope scope(*window);
        // The same order as in Save. Upload still reads this window's widgets after the dismissal,
        // which works because the window is kept until the scope above closes.
        window->Dismiss();
        window->Upload();
    }

private:
    ServerSaveActivity* window;
};

ServerSaveActivity::ServerSaveActivity(SaveRecord save, SaveUploadedCallback* callback,
                                       SaveThumbnailRequests* thumbnails)
    : WindowActivity(ui::Vec2i(-1, -1), ui::Vec2i(kDialogWidth, kDialogHeight)), save(save),
      callback(callback), thumbnails(thumbnails)
{
    // The dialog is split in two halves of 220: the form on the left, the preview and help buttons
    // on the right.
    const int half = Size.X / 2;
    const int height = Size.Y;
    const SessionUser user = Client::Instance().CurrentUser();

    titleLabel = MakeHeading(ui::Vec2i(4, 5), ui::Vec2i(half - 8, kRowHeight), "");
    AddComponent(titleLabel);
    // Needs titleLabel to be set already, and takes the name from the record because the name
    // field does not exist yet.
    RetitleForName(this->save.GetName());
    AddComponent(MakeHeading(ui::Vec2i(half + 4, 5), ui::Vec2i(half - 8, kRowHeight), "Preview:"));

    nameField = new ui::Textbox(ui::Vec2i(8, 25), ui::Vec2i(half - 16, kRowHeight), this->save.GetName(),
                                "[save name]");
    nameField->Look.HorizontalPlacement = ui::Style::HLeft;
    nameField->SetAction(new NameChangedAction(this));
    AddComponent(nameField);
    SetFocus(nameField);

    // Starts at y 65 and is 200 - 85 = 115 high, so it ends at 180, 4 pixels above the button row
    // at 184.
    descriptionField = new ui::Textbox(ui::Vec2i(8, 65), ui::Vec2i(half - 16, height - 85),
                                       this->save.GetDescription(), "[save description]");
    descriptionField->Look.HorizontalPlacement = ui::Style::HLeft;
    descriptionField->Look.VerticalPlacement = ui::Style::VTop;
    descriptionField->SetWordWrap(true);
    descriptionField->SetMaxLength(kDescriptionLimit);
    AddComponent(descriptionField);

    publishedCheckbox = new ui::Checkbox(ui::Vec2i(8, 45), ui::Vec2i(half - 80, kRowHeight), "Publish", "");
    // Ticked at the start only for the user's own save that is already published. Another author's
    // published save starts unticked, so publishing it takes a deliberate tick and then the
    // question in Save.
    publishedCheckbox->Checked = user.Username == this->save.GetUserName() && this->save.GetPublished();
    AddComponent(publishedCheckbox);

    pausedCheckbox = new ui::Checkbox(ui::Vec2i(160, 45), ui::Vec2i(55, kRowHeight), "Paused", "");
    // A record without a save starts unticked, and Upload then ignores the box.
    pausedCheckbox->Checked = this->save.GetGameSave() && this->save.GetGameSave()->paused;
    AddComponent(pausedCheckbox);

    ui::Button* cancel = MakeButton(ui::Vec2i(0, height - kRowHeight), ui::Vec2i(half - 75, kRowHeight),
                                    "Cancel", ui::Style::HLeft, new CancelAction(this));
    cancel->Look.EdgeNormal = ui::Colour{200, 200, 200, 255};
    AddComponent(cancel);
    CancelButton = cancel;

    ui::Button* saveButton = MakeButton(ui::Vec2i(half - 76, height - kRowHeight), ui::Vec2i(76, kRowHeight),
                                        "Save", ui::Style::HLeft, new SaveAction(this));
    saveButton->Look.TextNormal = ui::Palette::Lavender;
    AddComponent(saveButton);
    ConfirmButton = saveButton;

    // Centres the 150 wide help buttons in the right half: 3 * 440 / 4 - 75 = 255, so they run
    // from 255 to 405 around the middle at 330.
    const int helpX = 3 * Size.X / 4 - 75;
    ui::Button* publishingHelp =
        MakeButton(ui::Vec2i(helpX, height - 42), ui::Vec2i(150, kRowHeight), "Publishing Info",
                   ui::Style::HCentre, new PublishingAction(this));
    publishingHelp->Look.TextNormal = ui::Palette::Lavender;
    AddComponent(publishingHelp);
    ui::Button* rules = MakeButton(ui::Vec2i(helpX, height - 22), ui::Vec2i(150, kRowHeight),
                                   "Save Uploading Rules", ui::Style::HCentre, new RulesAction(this));
    rules->Look.TextNormal = ui::Palette::Lavender;
    AddComponent(rules);

    // Asks for a picture 204 wide (220 - 16) without decorations but with fire; the -1 leaves the
    // height to the save's aspect ratio. The result comes back through NotifyRequestDone.
    if (this->save.GetGameSave() && thumbnails)
        thumbnails->RenderSaveThumbnail(this->save.GetGameSave(), false, true, half - 16, -1, this);
    Show();
}

// The unnamed flag is never read; it only selects this overload. The thumbnails pointer and the
// widget pointers keep their null defaults.
ServerSaveActivity::ServerSaveActivity(SaveRecord save, bool, SaveUploadedCallback* callback)
    : WindowActivity(ui::Vec2i(-1, -1), ui::Vec2i(kUploadFormWidth, kUploadFormHeight)), save(save),
      callback(callback)
{
    ui::Label* label = new ui::Label(ui::Vec2i(0, 0), Size, "Saving to server...");
    label->TextColour = ui::Palette::Lavender;
    AddComponent(label);
    Show();
    saveUploadTask.reset(new SaveUploadTask(this->save));
    // The listener is set before the start, so even an upload that ends at once has someone to
    // report to.
    saveUploadTask->SetListener(this);
    saveUploadTask->Start();
}

ServerSaveActivity::~ServerSaveActivity()
{
    // Null in the upload form, and in a dialog opened without a preview.
    if (thumbnails)
        thumbnails->ForgetListener(this);
    // Deleting the task waits for its thread, so closing the window during an upload blocks until
    // the upload ends. It is done here, while the other members still exist.
    saveUploadTask.reset();
}

void ServerSaveActivity::Save()
{
    if (nameField->GetText().empty())
    {
        new ErrorMessage("Error", "You must specify a save name.", nullptr);
        return;
    }
    // Both conditions are needed: another author's save with the box unticked is uploaded without
    // a question, and so is the user's own save whether ticked or not.
    if (save.GetUserName() != Client::Instance().CurrentUser().Username && publishedCheckbox->Checked)
    {
        new ConfirmPrompt("Publish",
                          "This save was created by " + save.GetUserName() +
                              ", you're about to publish this under your own name; If you haven't been given "
                              "permission by the author to do so, please uncheck the publish box, otherwise "
                              "continue",
                          new PublishConfirmation(this));
        return;
    }
    // Dismissing first means the boxes opened by Upload appear once the dialog is done with. The
    // window object must outlive the dismissal, as Upload goes on to use its fields and record.
    Dismiss();
    Upload();
}

// Reached from Save directly or from an accepted PublishConfirmation, in both cases with a name
// that is not empty and the window already dismissed. The post is made on the calling thread, so
// nothing else runs there until it returns.
void ServerSaveActivity::Upload()
{
    Client& client = Client::Instance();
    save.SetName(nameField->GetText());
    save.SetDescription(descriptionField->GetText());
    save.SetPublished(publishedCheckbox->Checked);
    // The record goes out under the logged-in user's name, whoever made the save it came from.
    save.SetUserName(client.CurrentUser().Username);
    // The old id is kept aside because the record is posted with id 0, and the id it holds
    // afterwards is compared with the old one. For example, a record opened as 120 that comes back
    // as 120 keeps its tags, while one that comes back as 345 loses them.
    const int sourceId = save.GetId();
    save.SetId(0);
    if (save.GetGameSave())
        save.GetGameSave()->paused = pausedCheckbox->Checked;
    // On failure the callback is not called and the error box is the only report; the dialog is
    // already dismissed by then.
    if (client.PostSave(save) != 0)
    {
        new ErrorMessage("Error", "Upload failed with error:\n" + client.LastError(), nullptr);
        return;
    }
    // An upload sends no tags, so a save the server made anew has none, whatever the save it was made
    // from carried; the owner makes this record the current save and the tag editor lists its tags.
    if (save.GetId() != sourceId)
        save.SetTags({});
    // The message with the new id is shown only when there is an owner to tell; without a callback
    // a successful upload ends silently.
    if (callback)
    {
        new SaveIDMessage(save.GetId());
        callback->UploadCompleted(save);
    }
}

void ServerSaveActivity::ShowPublishingHelp()
{
    new InformationMessage("Publishing Info", upload_help::kPublishingHelp, true);
}

void ServerSaveActivity::ShowUploadRules()
{
    new InformationMessage("Save Uploading Rules", upload_help::kUploadRules, true);
}

// Called once while the dialog is built and again at each change of the name field. It compares
// with the record's name, which stays as given until Upload: for the user's own save "Bridge",
// typing "Bridge2" switches the title to a new upload and deleting the 2 switches it back. An
// empty name counts as new even if the record's name is empty too.
void ServerSaveActivity::RetitleForName(std::string name)
{
    const bool ownSaveUnderItsName = !name.empty() && name == save.GetName() &&
                                     Client::Instance().CurrentUser().Username == save.GetUserName();
    titleLabel->SetText(ownSaveUnderItsName ? "Modify simulation properties:" : "Upload new simulation:");
}

void ServerSaveActivity::NotifyRequestDone(void* result, int)
{
    // Frees the previous thumbnail; a null result leaves the window without one.
    thumbnail.reset(static_cast<PixelBuffer*>(result));
}

// The end of the upload form. The window is dismissed on success and failure alike, so a failed
// upload has to be started again by the owner.
void ServerSaveActivity::NotifyDone(Task* task)
{
    if (task->Succeeded())
    {
        if (callback)
            callback->UploadCompleted(save);
        Dismiss();
        return;
    }
    // The error text is read after this call from a task the window owns, so the dismissal must
    // not delete the window on the spot.
    Dismiss();
    new ErrorMessage("Error", task->GetError(), nullptr);
}

void ServerSaveActivity::OnTick(float)
{
    // Null in the dialog form, which uploads without a task.
    if (saveUploadTask)
        saveUploadTask->Poll();
}

void ServerSaveActivity::OnDraw()
{
    Canvas& canvas = *ui::WindowManager::Instance().Screen;
    const int x = Position.X;
    const int y = Position.Y;
    const int w = Size.X;
    const int h = Size.Y;
    // Drawn first, so that the clearing below cuts the window and a small margin out of the
    // picture and it shows only around them.
    canvas.AddSprite(upload_picture::Sprite(), kPictureX, 0, kPictureAlpha);
    canvas.EraseRectangle(x - 2, y - 2, w + 3, h + 3);
    canvas.StrokeRectangle(x, y, w, h, 255, 255, 255, 255);
    // Only the dialog form, 440 wide, gets the line between its halves, at x + 219; the upload
    // form is 200 wide and stays below the limit of 220.
    if (w > kDialogWidth / 2)
        canvas.StrokeLine(x + w / 2 - 1, y, x + w / 2 - 1, y + h - 1, 255, 255, 255, 255);
    if (thumbnail)
    {
        // Centres the thumbnail in the right half: one of 204 pixels starts at x + 220 + 8.
        const int thumbnailX = x + w / 2 + (w / 2 - thumbnail->width) / 2;
        canvas.BlitBuffer(*thumbnail, thumbnailX, y + kThumbnailTop, 255);
        canvas.StrokeRectangle(thumbnailX, y + kThumbnailTop, thumbnail->width, thumbnail->height,
                               kThumbnailEdge.Red, kThumbnailEdge.Green, kThumbnailEdge.Blue,
                               kThumbnailEdge.Alpha);
    }
}
