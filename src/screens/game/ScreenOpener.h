#pragma once

#include <string>

// Opens the screens and pages that the game screen leads to; the screens' own issues implement it.
class ScreenOpener
{
public:
    virtual ~ScreenOpener() = default;

    virtual void ShowSavePreview(int saveId, int saveDate, bool instantOpen) = 0;
    virtual void OpenOnlineSearch(const std::string& query) = 0;
    virtual void OpenConsole() = 0;
    // Opens the address in the desktop's browser.
    virtual void OpenUrl(const std::string& url) = 0;
};
