#pragma once

#include <functional>
#include <string>

class ControllerCallback;
class FileSavedCallback;
class SaveFile;
class SaveRecord;

// Opens the screens and pages that the game screen leads to; the screens' own issues implement it.
class ScreenOpener
{
public:
    virtual ~ScreenOpener() = default;

    virtual void ShowSavePreview(int saveId, int saveDate, bool instantOpen) = 0;
    virtual void OpenOnlineSearch(const std::string& query) = 0;
    virtual void OpenConsole() = 0;
    virtual void OpenSignIn() = 0;
    // The profile of the named user, who is signed in.
    virtual void OpenUserProfile(const std::string& userName) = 0;
    // Deletes the screens that have exited since the last frame; called from the game's update, never
    // from inside a screen's own callback.
    virtual void ReapClosedScreens() = 0;
    // A fresh tag editor of the game's online save, which outlives it; one still held is deleted first.
    // The editor owns the callback and tells it when it has closed.
    virtual void OpenSaveTags(SaveRecord* save, ControllerCallback* closed) = 0;
    // Opens the address in the desktop's browser.
    virtual void OpenUrl(const std::string& url) = 0;
    // The upload window for the record, which carries the save to upload: its form, or with
    // uploadAtOnce the upload without it. uploaded hears of the uploaded record, on the main thread,
    // once the server has taken it; a failure is shown by the window itself.
    virtual void OpenUploadWindow(const SaveRecord& record, bool uploadAtOnce,
                                  std::function<void(SaveRecord)> uploaded) = 0;
    // Takes the game window off the screen when it is on top and starts the self-updater.
    virtual void StartUpdater() = 0;
    // A fresh simulation options screen over the game; the one held before is deleted first. Its
    // closing refreshes the game's quick options.
    virtual void OpenOptions() = 0;
    // The render options over the game's renderer, deleted on the game's update once closed.
    virtual void OpenRenderOptions() = 0;
    // The stamps browser, deleted on the game's update once closed; a stamp picked in it reaches
    // GameController::PlacePickedStamp.
    virtual void OpenStampBrowser() = 0;
    // The local save window for a copy of the file, which writes it into "Saves"; it owns the callback.
    virtual void OpenLocalSaveWindow(const SaveFile& file, FileSavedCallback* callback) = 0;
};
