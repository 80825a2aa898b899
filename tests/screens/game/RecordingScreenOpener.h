/*
 * Turns requests to open a screen into short lines of text, appended to one list in call order, so
 * that a test can compare the whole sequence. No screen is opened and no callback is run: what is
 * passed along is stored, and the test decides when to use it.
 */
#pragma once

#include "client/SaveFile.h"
#include "client/SaveRecord.h"
#include "screens/dialogs/FileSavedCallback.h"
#include "screens/game/ScreenOpener.h"
#include "toolkit/ControllerCallback.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Writes down every screen the game screen asks to open, and keeps what the last tag editor and upload
// window were handed, so that a test can close or complete them.
class RecordingScreenOpener : public ScreenOpener
{
public:
    void ShowSavePreview(int saveId, int, bool instantOpen) override
    {
        // An instant preview of save 12 reads "preview 12 open". The unnamed second number is not
        // recorded.
        opened.push_back("preview " + std::to_string(saveId) + (instantOpen ? " open" : ""));
    }
    void OpenOnlineSearch(const std::string& query) override { opened.push_back("search " + query); }
    void OpenConsole() override { opened.push_back("console"); }
    void OpenSignIn() override { opened.push_back("sign-in"); }
    void OpenUserProfile(const std::string& userName) override { opened.push_back("profile " + userName); }
    // Leaves no line, so the recorded sequence does not depend on how often this is called.
    void ReapClosedScreens() override {}
    void OpenSaveTags(SaveRecord* save, ControllerCallback* closed) override
    {
        opened.push_back("tags " + std::to_string(save->GetId()));
        // Takes ownership of the bare pointer and deletes the callback of an earlier call, so each
        // call needs a callback object of its own.
        tagsClosed.reset(closed);
    }
    void OpenUrl(const std::string& url) override { opened.push_back("url " + url); }
    void OpenUploadWindow(const SaveRecord& record, bool uploadAtOnce,
                          std::function<void(SaveRecord)> uploaded) override
    {
        opened.push_back("upload " + std::to_string(record.GetId()) + (uploadAtOnce ? " at once" : ""));
        // The record arrives by reference, so a copy is kept for the test to read after the call
        // has returned.
        uploadRecord = std::make_unique<SaveRecord>(record);
        uploadDone = std::move(uploaded);
    }
    void StartUpdater() override { opened.push_back("updater"); }
    void OpenOptions() override { opened.push_back("options"); }
    void OpenRenderOptions() override { opened.push_back("render options"); }
    void OpenStampBrowser() override { opened.push_back("stamps"); }
    void OpenLocalSaveWindow(const SaveFile& file, FileSavedCallback* callback) override
    {
        opened.push_back("local save " + file.GetPath() + " as " + file.GetTitle() +
                         (file.GetGameSave() ? " with the field" : ""));
        localSaveCallback.reset(callback);
    }

    std::vector<std::string> opened;
    std::unique_ptr<ControllerCallback> tagsClosed;
    std::unique_ptr<SaveRecord> uploadRecord;
    std::function<void(SaveRecord)> uploadDone;
    std::unique_ptr<FileSavedCallback> localSaveCallback;
};
