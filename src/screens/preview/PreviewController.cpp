/*
 * Connects the preview window, its model and the client for one online save. User actions arrive
 * as method calls and become model loads or client requests, with failures shown in message boxes.
 * Poll drives the rest: it lets the model take in finished downloads, clears away a finished
 * sign-in, and closes the screen once a requested save is decoded. Closing sets HasExited and then
 * calls the callback.
 */
#include "screens/preview/PreviewController.h"

#include "client/Client.h"
#include "client/SaveRecord.h"
#include "platform/SystemServices.h"
#include "screens/dialogs/ErrorMessage.h"
#include "screens/login/LoginController.h"
#include "screens/login/LoginView.h"
#include "screens/preview/PreviewModel.h"
#include "screens/preview/PreviewModelException.h"
#include "screens/preview/PreviewView.h"
#include "toolkit/ControllerCallback.h"
#include "toolkit/WindowManager.h"

namespace
{
// Comments this long or shorter are refused before anything is sent.
constexpr size_t kShortestRefusedComment = 3;

bool SomeoneSignedIn()
{
    return Client::Instance().CurrentUser().ID != 0;
}
} // namespace

PreviewController::PreviewController(int32_t saveId, int32_t saveDate, bool instantOpen,
                                     ControllerCallback* callback)
    : saveId(saveId), model(new PreviewModel()), view(new PreviewView())
{
    // The view is attached before loading so that it receives the model's notifications. The open
    // request is also set first, because LoadSave skips the comments download when the save is to
    // be opened at once.
    model->AttachView(view);
    view->BindController(this);
    model->SetOpenRequested(instantOpen);
    model->LoadSave(saveId, saveDate);
    if (SomeoneSignedIn())
        model->SetCommentingAllowed(true);
    Client::Instance().Subscribe(this);
    this->callback = callback;
}

PreviewController::PreviewController(int32_t saveId, bool instantOpen, ControllerCallback* callback)
    : PreviewController(saveId, 0, instantOpen, callback)
{
}

PreviewController::~PreviewController()
{
    // The window manager must let go of the view before it is deleted below.
    ui::WindowManager& manager = ui::WindowManager::Instance();
    if (manager.GetWindow() == view)
        manager.PopWindow();
    Client::Instance().Unsubscribe(this);
    delete signIn;
    delete model;
    delete view;
    delete callback;
}

void PreviewController::NotifySessionUserChanged(Client* client)
{
    model->SetCommentingAllowed(client->CurrentUser().ID != 0);
}

// The length is counted in bytes and includes spaces: "abc" is refused, "abcd" is sent.
bool PreviewController::SendComment(const std::string& text)
{
    if (text.size() <= kShortestRefusedComment)
    {
        new ErrorMessage("Error", "Comment is too short", nullptr);
        return false;
    }
    Client& client = Client::Instance();
    if (client.PostComment(saveId, text) != ApiOk)
    {
        new ErrorMessage("Error Submitting comment", client.LastError(), nullptr);
        return false;
    }
    // Counted before the reload, so that the paging notification sent by LoadCommentPage already
    // includes the new comment. Page 1 is then fetched afresh.
    model->CountNewComment();
    model->LoadCommentPage(1);
    return true;
}

void PreviewController::OpenSignIn()
{
    // Only one sign-in is kept; an earlier one is deleted before its replacement is made.
    delete signIn;
    signIn = new LoginController();
    ui::WindowManager::Instance().PushWindow(signIn->GetView());
}

SaveRecord* PreviewController::CurrentSave() const
{
    return model->CurrentRecord();
}

bool PreviewController::WantsOpen() const
{
    return model->OpenRequested();
}

void PreviewController::RequestOpen()
{
    model->SetOpenRequested(true);
}

void PreviewController::ToggleFavourite()
{
    SaveRecord* record = model->CurrentRecord();
    // Does nothing without a record or a signed-in user. The model throws when the server refuses,
    // and the record then keeps its old flag.
    if (!record || !SomeoneSignedIn())
        return;
    try
    {
        model->ChangeFavourite(!record->favourite);
    }
    catch (const PreviewModelException& exception)
    {
        new ErrorMessage("Error", exception.what(), nullptr);
    }
}

void PreviewController::OpenInWebBrowser()
{
    sys::OpenUrl("http://" + Client::Instance().MainServer() + "/Browse/View.html?ID=" + FormatInt(saveId));
}

// Pages stay put while one is loading. They also stay put once opening is requested, because the
// model would then drop the current comments without fetching others.
bool PreviewController::MayTurnPage() const
{
    return model->CommentsReady() && !model->OpenRequested();
}

bool PreviewController::TurnCommentPageForward()
{
    if (!MayTurnPage() || model->CommentPage() >= model->CommentPageCount())
        return false;
    model->LoadCommentPage(model->CommentPage() + 1);
    return true;
}

bool PreviewController::TurnCommentPageBack()
{
    if (!MayTurnPage() || model->CommentPage() <= 1)
        return false;
    model->LoadCommentPage(model->CommentPage() - 1);
    return true;
}

void PreviewController::FileReport(const std::string& reason)
{
    Client& client = Client::Instance();
    if (client.SendReport(saveId, reason) != ApiOk)
    {
        new ErrorMessage("Error", "Unable file report: " + client.LastError(), nullptr);
        return;
    }
    // Close pops the view only while it is the top window, so it runs before the message box is
    // created.
    Close();
    new ErrorMessage("Information", "Report submitted", nullptr);
}

void PreviewController::Close()
{
    ui::WindowManager& manager = ui::WindowManager::Instance();
    if (manager.GetWindow() == view)
        manager.PopWindow();
    // Set before the callback, so the opener already finds the controller exited when it is
    // called.
    HasExited = true;
    if (callback)
        callback->ControllerClosed();
}

void PreviewController::Poll()
{
    // Downloads are taken in first, so a save completed in this frame can be opened in the same
    // call.
    model->PollDownloads();
    if (signIn && signIn->HasExited)
    {
        delete signIn;
        signIn = nullptr;
    }
    // An open request waits here, frame after frame, until the record has arrived and holds its
    // decoded save.
    SaveRecord* record = model->CurrentRecord();
    if (!model->OpenRequested() || !record)
        return;
    // A save that cannot be decoded cannot be opened: the request is dropped rather than handing the
    // opener a record without its save.
    if (!model->Openable())
        model->SetOpenRequested(false);
    else if (record->GetGameSave())
        Close();
}
