#pragma once

#include <string>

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
    // A fresh simulation options screen over the game; the one held before is deleted first. Its
    // closing refreshes the game's quick options.
    virtual void OpenOptions() = 0;
    // The render options over the game's renderer, deleted on the game's update once closed.
    virtual void OpenRenderOptions() = 0;
    // The stamps browser, deleted on the game's update once closed; a stamp picked in it reaches
    // GameController::PlacePickedStamp.
    virtual void OpenStampBrowser() = 0;
};
