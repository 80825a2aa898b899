#pragma once

#include <memory>
#include <string>

#include "client/RequestListener.h"
#include "client/SaveFile.h"
#include "toolkit/WindowActivity.h"

class Client;
class FileSavedCallback;
class PixelBuffer;
class SaveTileRequests;
namespace ui
{
class Textbox;
} // namespace ui

// Writes the field as a save file of the name the player types into the "Saves" folder, beside a
// thumbnail of it rendered in the background. A name that would leave the folder or cannot be a file
// name is refused, anything already at the path is only replaced after asking, and the file is written
// whole or not at all. The owner hears of the file written.
class LocalSaveActivity : public WindowActivity, public RequestListener
{
public:
    // Shows the window for a copy of the file; takes the callback over (null allowed). The client writes
    // the file (null: the program's), the requests render the thumbnail (null: the client's request
    // broker); both must outlive the window.
    LocalSaveActivity(SaveFile save, FileSavedCallback* callback, Client* client = nullptr,
                      SaveTileRequests* thumbnails = nullptr);
    // Stops thumbnail deliveries first.
    ~LocalSaveActivity() override;

    // Checks the name, asks before replacing anything at its path, and writes.
    virtual void Save();
    // The thumbnail render's result, a new PixelBuffer that the window takes over; main thread.
    void NotifyRequestDone(void* result, int identifier) override;

    const SaveFile& GetSave() const { return save; }
    const PixelBuffer* GetThumbnail() const { return thumbnail; }

protected:
    void OnDraw() override;

private:
    class CancelAction;
    class SaveAction;
    class FileOverwriteConfirmation;

    SaveFile save;
    PixelBuffer* thumbnail = nullptr;
    ui::Textbox* filenameField = nullptr;
    FileSavedCallback* callback;
    Client& client;
    std::unique_ptr<SaveTileRequests> brokerRequests;
    SaveTileRequests* thumbnails;

    void WriteSave(const std::string& path);
};
