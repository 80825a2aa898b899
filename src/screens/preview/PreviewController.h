#pragma once

#include <cstdint>
#include <string>

#include "client/ClientListener.h"

class ControllerCallback;
class LoginController;
class PreviewModel;
class PreviewView;
class SaveRecord;

// Runs the save preview of one online save: turns the window's actions into model calls and client
// requests, follows the signed-in user so that the comment box appears once the player signs in, and
// tells the opener through the callback when the screen closes. The opener then reads WantsOpen and
// CurrentSave, and deletes the controller once it has exited.
class PreviewController : public ClientListener
{
public:
    // Owns the callback (null allowed). Date 0 previews the latest version.
    PreviewController(int32_t saveId, int32_t saveDate, bool instantOpen, ControllerCallback* callback);
    PreviewController(int32_t saveId, bool instantOpen, ControllerCallback* callback);
    PreviewController(const PreviewController&) = delete;
    PreviewController& operator=(const PreviewController&) = delete;
    // Pops the view when it is on top and deletes the model, the view, the callback and any sign-in.
    ~PreviewController() override;

    void NotifySessionUserChanged(Client* client) override;

    PreviewView* GetView() const { return view; }
    int32_t SaveId() const { return saveId; }
    // True when posted; a short or refused comment is reported in a message box.
    bool SendComment(const std::string& text);
    void OpenSignIn();
    // The model's record, with its save once decoded; null while none has arrived.
    SaveRecord* CurrentSave() const;
    bool WantsOpen() const;
    void RequestOpen();
    void ToggleFavourite();
    void OpenInWebBrowser();
    // True when a new page was asked for.
    bool TurnCommentPageForward();
    bool TurnCommentPageBack();
    void FileReport(const std::string& reason);
    void Close();
    // Once a frame, from the window's tick.
    void Poll();

    bool HasExited = false;

private:
    int32_t saveId;
    PreviewModel* model;
    PreviewView* view;
    LoginController* signIn = nullptr;
    ControllerCallback* callback = nullptr;

    bool MayTurnPage() const;
};
