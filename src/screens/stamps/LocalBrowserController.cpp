/*
 * Turns what the user does in the stamps window into changes of the model, which notifies the
 * view. Page requests are bounded here before they reach UpdateStampsList, which accepts whatever
 * page it is given. Picking and closing are separate steps: PickStamp only stores a copy, and the
 * next Poll finds it and calls Close. Rescanning and deleting are split in two, with one method
 * opening a prompt and its counterpart ending in C doing the work once the answer is Okay.
 */
#include "screens/stamps/LocalBrowserController.h"

#include <string>
#include <vector>

#include "client/Client.h"
#include "screens/dialogs/ConfirmDialogueCallback.h"
#include "screens/dialogs/ConfirmPrompt.h"
#include "screens/stamps/LocalBrowserModel.h"
#include "screens/stamps/LocalBrowserView.h"
#include "toolkit/ControllerCallback.h"
#include "toolkit/Task.h"
#include "toolkit/TaskWindow.h"
#include "toolkit/WindowManager.h"

// The view gets its controller before AttachView makes the first calls into it, and page 1 is
// loaded last, once all is connected.
LocalBrowserController::LocalBrowserController(Client& client, ControllerCallback* callback)
    : client(client), callback(nullptr), browserView(nullptr), browserModel(new LocalBrowserModel(client))
{
    browserView = new LocalBrowserView();
    browserView->c = this;
    browserModel->AttachView(browserView);
    this->callback = callback;
    browserModel->UpdateStampsList(1);
}

// The window leaves the manager before it is deleted, so the manager is not left holding a dead
// top window.
LocalBrowserController::~LocalBrowserController()
{
    ui::WindowManager& manager = ui::WindowManager::Instance();
    if (manager.GetWindow() == browserView)
        manager.PopWindow();
    delete callback;
    delete browserModel;
    delete browserView;
}

void LocalBrowserController::PickStamp(const SaveFile& file)
{
    browserModel->SetStamp(file);
}

SaveFile* LocalBrowserController::PickedStamp() const
{
    return browserModel->GetStamp();
}

bool LocalBrowserController::ShouldPromoteStamp() const
{
    return browserModel->ShouldPromoteStamp();
}

void LocalBrowserController::SetPromoteStamp(bool promote)
{
    browserModel->SetPromoteStamp(promote);
}

// An id that fails the check does not enter the selection, the list whose ids are later handed to
// RemoveStamp.
void LocalBrowserController::Selected(const std::string& id, bool selected)
{
    if (!Client::IsStampId(id))
        return;
    if (selected)
        browserModel->SelectStamp(id);
    else
        browserModel->DeselectStamp(id);
}

void LocalBrowserController::NextPage()
{
    if (browserModel->GetPageNum() < browserModel->GetPageCount())
        browserModel->UpdateStampsList(browserModel->GetPageNum() + 1);
}

void LocalBrowserController::PrevPage()
{
    if (browserModel->GetPageNum() > 1)
        browserModel->UpdateStampsList(browserModel->GetPageNum() - 1);
}

// The lower bound drops the 0 that the view sends for a typed number below 1. The current page is
// refused too, so retyping its number loads nothing.
void LocalBrowserController::SetPage(int page)
{
    if (page != browserModel->GetPageNum() && page > 0 && page <= browserModel->GetPageCount())
        browserModel->UpdateStampsList(page);
}

// The picked stamp stays in the model, so a later poll calls Close again; the HasExited test there
// keeps the callback to one call.
void LocalBrowserController::Poll()
{
    if (browserModel->GetStamp())
        Close();
}

// HasExited is written after the callback returns, so the callback must not delete this controller
// itself.
void LocalBrowserController::Close()
{
    if (HasExited)
        return;
    ui::WindowManager& manager = ui::WindowManager::Instance();
    if (manager.GetWindow() == browserView)
        manager.PopWindow();
    if (callback)
        callback->ControllerClosed();
    HasExited = true;
}

void LocalBrowserController::RescanStamps()
{
    class RescanConfirmation : public ConfirmDialogueCallback
    {
    public:
        explicit RescanConfirmation(LocalBrowserController* controller) : controller(controller) {}
        void DialogueClosed(PromptResult result) override
        {
            if (result == PromptResult::Okay)
                controller->rescanStampsC();
        }

    private:
        LocalBrowserController* controller;
    };
    new ConfirmPrompt(
        "Rescan",
        "Rescanning the stamps folder can find stamps added to the stamps folder or recover stamps "
        "when the stamps.def file has been lost or damaged. However, be warned that this will mess "
        "up the current sorting order",
        new RescanConfirmation(this));
}

void LocalBrowserController::rescanStampsC()
{
    browserModel->RescanStamps();
    browserModel->UpdateStampsList(browserModel->GetPageNum());
}

void LocalBrowserController::RemoveSelected()
{
    class RemoveSelectedConfirmation : public ConfirmDialogueCallback
    {
    public:
        explicit RemoveSelectedConfirmation(LocalBrowserController* controller) : controller(controller) {}
        void DialogueClosed(PromptResult result) override
        {
            if (result == PromptResult::Okay)
                controller->removeSelectedC();
        }

    private:
        LocalBrowserController* controller;
    };
    // One stamp gives "delete 1 stamp?", three give "delete 3 stamps?". The ids themselves are
    // read only once the prompt is accepted.
    const size_t count = browserModel->GetSelected().size();
    const std::string message =
        "Are you sure you want to delete " + std::to_string(count) + " stamp" + (count > 1 ? "s" : "") + "?";
    new ConfirmPrompt("Delete stamps", message, new RemoveSelectedConfirmation(this));
}

void LocalBrowserController::removeSelectedC()
{
    // Runs while its progress window is the top window, so nothing else touches the stamp list; the
    // index is written once, back on the main thread.
    class RemoveSavesTask : public Task
    {
    public:
        RemoveSavesTask(LocalBrowserController* controller, Client& client, std::vector<std::string> ids)
            : controller(controller), client(client), ids(std::move(ids))
        {
        }
        // The wait has to be in this destructor, not left to the base class: ids is destroyed
        // right after this body, and Run may still be reading it.
        ~RemoveSavesTask() override { WaitUntilFinished(); }

    protected:
        bool Run() override
        {
            std::string failed;
            const size_t count = ids.size();
            for (size_t i = 0; i < count; ++i)
            {
                SetStatus("Deleting stamp [" + ids[i] + "] ...");
                // A failure does not stop the loop; the failed ids are gathered into one message,
                // listed as "[a, b]".
                if (!client.RemoveStamp(ids[i]))
                    failed += (failed.empty() ? "" : ", ") + ids[i];
                // Three stamps report 33, 66 and 100. An empty list skips the loop, so count is
                // not zero here.
                SetProgress(static_cast<int>((i + 1) * 100 / count));
            }
            if (failed.empty())
                return true;
            SetError("Could not delete stamp [" + failed + "]");
            return false;
        }
        void AfterFinish() override
        {
            client.WriteStampIndex();
            controller->RefreshSavesList();
        }

    private:
        LocalBrowserController* controller;
        Client& client;
        std::vector<std::string> ids;
    };
    new TaskWindow("Removing stamps", new RemoveSavesTask(this, client, browserModel->GetSelected()), true);
}

// The selection is emptied first, as its ids may belong to stamps just deleted.
void LocalBrowserController::RefreshSavesList()
{
    ClearSelection();
    browserModel->UpdateStampsList(browserModel->GetPageNum());
}

void LocalBrowserController::ClearSelection()
{
    browserModel->ClearSelection();
}
