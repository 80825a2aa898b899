#pragma once

#include "client/SaveFile.h"
#include "client/SaveRecord.h"
#include "screens/dialogs/FileSavedCallback.h"
#include "screens/game/ScreenOpener.h"

#include <memory>
#include <string>
#include <vector>

// Writes down every screen the game screen asks to open.
class RecordingScreenOpener : public ScreenOpener
{
public:
    void ShowSavePreview(int saveId, int, bool instantOpen) override
    {
        opened.push_back("preview " + std::to_string(saveId) + (instantOpen ? " open" : ""));
    }
    void OpenOnlineSearch(const std::string& query) override { opened.push_back("search " + query); }
    void OpenConsole() override { opened.push_back("console"); }
    void OpenSignIn() override { opened.push_back("sign-in"); }
    void OpenUserProfile(const std::string& userName) override { opened.push_back("profile " + userName); }
    void ReapClosedScreens() override {}
    void OpenSaveTags(SaveRecord* save) override
    {
        opened.push_back("tags " + std::to_string(save->GetId()));
    }
    void OpenUrl(const std::string& url) override { opened.push_back("url " + url); }
    void OpenLocalSaveWindow(const SaveFile& file, FileSavedCallback* callback) override
    {
        opened.push_back("local save " + file.GetPath() + " as " + file.GetTitle() +
                         (file.GetGameSave() ? " with the field" : ""));
        localSaveCallback.reset(callback);
    }

    std::vector<std::string> opened;
    std::unique_ptr<FileSavedCallback> localSaveCallback;
};
