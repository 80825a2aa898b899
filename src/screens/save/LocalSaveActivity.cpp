/*
 * Lets the player name a local save, then writes it to disk. The constructor builds the widgets
 * and asks for a thumbnail, which arrives later through NotifyRequestDone and is drawn from then
 * on. Save checks the name and goes to WriteSave directly, or by way of FileOverwriteConfirmation
 * when something is already at the path. A refused name, a declined prompt or a failed write
 * leaves the window open for another try; only a finished write or Cancel dismisses it.
 */
#include "screens/save/LocalSaveActivity.h"

#include "client/Client.h"
#include "client/FileHelpers.h"
#include "client/GameSave.h"
#include "platform/OwnedPointer.h"
#include "render/Canvas.h"
#include "render/PixelBuffer.h"
#include "screens/dialogs/ConfirmDialogueCallback.h"
#include "screens/dialogs/ConfirmPrompt.h"
#include "screens/dialogs/ErrorMessage.h"
#include "screens/dialogs/FileSavedCallback.h"
#include "screens/dialogs/LocalSaveNames.h"
#include "screens/save/LocalSavePicture.h"
#include "screens/tiles/BrokerTileRequests.h"
#include "screens/tiles/SaveTileRequests.h"
#include "toolkit/Button.h"
#include "toolkit/ButtonAction.h"
#include "toolkit/Label.h"
#include "toolkit/Palette.h"
#include "toolkit/Textbox.h"
#include "toolkit/WidgetDrawing.h"

namespace
{
constexpr int kWidth = 220;
constexpr int kHeight = 200;
constexpr int kRowHeight = 16;
constexpr int kThumbnailTop = 45;
constexpr float kPictureAlpha = 0.7f;
const ui::Colour kThumbnailEdge{180, 180, 180, 255};

void LeftMiddle(ui::Component& component)
{
    component.Look.HorizontalPlacement = ui::Style::HLeft;
    component.Look.VerticalPlacement = ui::Style::VMiddle;
}
} // namespace

class LocalSaveActivity::CancelAction : public ui::ButtonAction
{
public:
    explicit CancelAction(LocalSaveActivity* window) : window(window) {}
    void OnClicked(ui::Button*) override { window->Dismiss(); }

private:
    LocalSaveActivity* window;
};

class LocalSaveActivity::SaveAction : public ui::ButtonAction
{
public:
    explicit SaveAction(LocalSaveActivity* window) : window(window) {}
    void OnClicked(ui::Button*) override { window->Save(); }

private:
    LocalSaveActivity* window;
};

// Carries the path the player was asked about, so an accepted prompt writes exactly there. It
// keeps a plain pointer to the window, which therefore has to be alive when the prompt is
// answered.
class LocalSaveActivity::FileOverwriteConfirmation : public ConfirmDialogueCallback
{
public:
    FileOverwriteConfirmation(LocalSaveActivity* window, std::string path)
        : window(window), path(std::move(path))
    {
    }
    void DialogueClosed(PromptResult result) override
    {
        if (result != PromptResult::Okay)
            return;
        // The answer is an event of the prompt: this scope lets the dismissed window go when it closes.
        ui::Window::DispatchScope scope(*window);
        window->WriteSave(path);
    }

private:
    LocalSaveActivity* window;
    std::string path;
};

LocalSaveActivity::LocalSaveActivity(SaveFile save, FileSavedCallback* callback, Client* client,
                                     SaveTileRequests* thumbnails)
    : WindowActivity(ui::Vec2i(-1, -1), ui::Vec2i(kWidth, kHeight)), save(save), callback(callback),
      client(client ? *client : Client::Instance()), thumbnails(thumbnails)
{
    // The parameters hide the members of the same name, hence "this->": the thumbnails parameter
    // may still be null after this block, while the member is set from here on.
    if (!this->thumbnails)
    {
        brokerRequests = std::make_unique<BrokerTileRequests>(this->client.Broker());
        this->thumbnails = brokerRequests.get();
    }
    auto* title = new ui::Label(ui::Vec2i(4, 5), ui::Vec2i(kWidth - 8, kRowHeight), "Save to computer:");
    LeftMiddle(*title);
    title->TextColour = ui::Palette::Lavender;
    AddComponent(title);

    filenameField = new ui::Textbox(ui::Vec2i(8, 25), ui::Vec2i(kWidth - 16, kRowHeight),
                                    this->save.GetTitle(), "[filename]");
    LeftMiddle(*filenameField);
    AddComponent(filenameField);
    SetFocus(filenameField);

    auto* cancel =
        new ui::Button(ui::Vec2i(0, kHeight - kRowHeight), ui::Vec2i(kWidth - 75, kRowHeight), "Cancel", "");
    LeftMiddle(*cancel);
    cancel->Look.EdgeNormal = ui::Colour(200, 200, 200, 255);
    cancel->SetAction(new CancelAction(this));
    AddComponent(cancel);
    CancelButton = cancel;

    auto* saveButton =
        new ui::Button(ui::Vec2i(kWidth - 76, kHeight - kRowHeight), ui::Vec2i(76, kRowHeight), "Save", "");
    LeftMiddle(*saveButton);
    saveButton->Look.TextNormal = ui::Palette::Lavender;
    saveButton->SetAction(new SaveAction(this));
    AddComponent(saveButton);
    ConfirmButton = saveButton;

    // The preview is 204 wide (220 - 16), leaving the same margins as the name field. A record
    // without a save gets no request, and the window simply shows no thumbnail.
    if (GameSave* field = this->save.GetGameSave())
        this->thumbnails->RenderSaveThumbnail(field, true, false, kWidth - 16, -1, this);
    Show();
}

LocalSaveActivity::~LocalSaveActivity()
{
    // Comes first so that no result is delivered to a window being torn down. The pointer may lead
    // to brokerRequests, which is still alive here because members are destroyed only after this
    // body has run.
    thumbnails->ForgetListener(this);
    delete thumbnail;
    delete callback;
}

void LocalSaveActivity::Save()
{
    const std::string name = filenameField->GetText();
    // An empty answer means the name is accepted; otherwise the text is shown to the player as it
    // is.
    const std::string problem = local_saves::NameProblem(name, "You must specify a filename.");
    if (!problem.empty())
    {
        new ErrorMessage("Error", problem, nullptr);
        return;
    }
    const std::string path = local_saves::SavePath(local_saves::kSavesFolder, name);
    // Title and path are set before the overwrite question, so both routes into WriteSave find the
    // record ready. After a declined prompt they stay set until the next accepted name replaces
    // them.
    save.SetTitle(name);
    save.SetPath(path);
    // Anything at the path counts, a folder or a link as much as a save.
    if (PathExists(path))
    {
        new ConfirmPrompt("Overwrite file", "Are you sure you wish to overwrite\n" + path,
                          new FileOverwriteConfirmation(this, path));
        return;
    }
    WriteSave(path);
}

// The common end of both routes: a new path, and one the player agreed to overwrite. The path is
// passed in and not read from the record, so it is the one that was checked.
void LocalSaveActivity::WriteSave(const std::string& path)
{
    client.CreateDirectory(local_saves::kSavesFolder);
    // A missing save becomes an empty byte list, which shares the error below with a save that
    // serialises to nothing. The test on the bytes runs first, so an empty file is never written
    // over an existing one.
    const std::vector<unsigned char> bytes =
        save.GetGameSave() ? save.GetGameSave()->ToByteVector() : std::vector<unsigned char>();
    if (bytes.empty() || client.WriteWholeFile(bytes, path) != 0)
    {
        new ErrorMessage("Error", "Unable to write save file.", nullptr);
        return;
    }
    // The callback gets the address of this window's own record, so it is called before the window
    // is dismissed and must not count on the pointer after the window is gone.
    if (callback)
        callback->SaveFileWritten(&save);
    Dismiss();
}

void LocalSaveActivity::NotifyRequestDone(void* result, int)
{
    // A null result keeps whatever thumbnail is already there.
    if (result)
        ReplaceOwned(thumbnail, static_cast<PixelBuffer*>(result));
}

void LocalSaveActivity::OnDraw()
{
    Canvas& canvas = ui::ScreenCanvas();
    // The order matters: the picture goes down first, then the window's area and a small margin
    // are cleared over it, and the border and thumbnail are drawn on the cleared area.
    canvas.AddSprite(local_save_picture::Sprite(), 0, 0, kPictureAlpha);
    canvas.EraseRectangle(Position.X - 2, Position.Y - 2, Size.X + 3, Size.Y + 3);
    canvas.StrokeRectangle(Position.X, Position.Y, Size.X, Size.Y, 255, 255, 255, 255);
    if (thumbnail)
    {
        // Centres the thumbnail by its real width: one of 204 pixels in the 220 wide window starts
        // 8 pixels from the left edge.
        const int x = Position.X + (Size.X - thumbnail->width) / 2;
        const int y = Position.Y + kThumbnailTop;
        canvas.BlitBuffer(thumbnail, x, y, 255);
        ui::OutlineBox(canvas, x, y, thumbnail->width, thumbnail->height, kThumbnailEdge);
    }
}
