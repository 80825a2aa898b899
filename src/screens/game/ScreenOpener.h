#pragma once

#include <string>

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
    virtual void OpenSaveTags(SaveRecord* save) = 0;
    // Opens the address in the desktop's browser.
    virtual void OpenUrl(const std::string& url) = 0;
    // The local save window for a copy of the file, which writes it into "Saves"; it owns the callback.
    virtual void OpenLocalSaveWindow(const SaveFile& file, FileSavedCallback* callback) = 0;
};
