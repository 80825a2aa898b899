#include "screens/update/UpdateActivity.h"

#include "client/Client.h"
#include "platform/ExecutableSwap.h"
#include "screens/dialogs/ConfirmDialogueCallback.h"
#include "screens/dialogs/ConfirmPrompt.h"
#include "screens/update/UpdatePackage.h"
#include "toolkit/TaskWindow.h"
#include "toolkit/WindowManager.h"

namespace
{
// The address of the offered package on the mod's update server, or empty when the path the server
// offered could change what is requested.
std::string PackageAddress(Client& client, const UpdateOffer& offer)
{
    if (!update_package::IsSafePackagePath(offer.File))
        return "";
    return "http://" + client.ModServer() + "/GBX" + offer.File;
}
} // namespace

UpdateActivity::UpdateActivity(UpdateDownloadTask::Installer installer)
{
    Client& client = Client::Instance();
    const UpdateOffer offer = client.PendingUpdate();
    updateDownloadTask = new UpdateDownloadTask(
        PackageAddress(client, offer), update_package::SignedVersion(offer), this, std::move(installer));
    updateWindow = new TaskWindow("Downloading update...", updateDownloadTask, true);
}

UpdateActivity::~UpdateActivity() = default;

UpdateDownloadTask::Installer UpdateActivity::DefaultInstaller()
{
    return [](const char* program, unsigned length) { return sys::InstallUpdate(program, length); };
}

void UpdateActivity::NotifyDone(Task* task)
{
    // The game's window is gone: a download the player gave up ends the program as a finished one does.
    // A failure that came first has its prompt, whose answer ends the program.
    if (task->Succeeded() || (task->CancelRequested() && task->GetError().empty()))
        Exit();
}

void UpdateActivity::NotifyError(Task* task)
{
    class ErrorMessageCallback : public ConfirmDialogueCallback
    {
    public:
        explicit ErrorMessageCallback(UpdateActivity* activity) : activity(activity) {}
        void DialogueClosed(PromptResult) override { activity->Exit(); }

    private:
        UpdateActivity* activity;
    };
    new ConfirmPrompt("Autoupdate failed",
                      "Please go online to manually download a newer version.\nError: " + task->GetError(),
                      new ErrorMessageCallback(this));
}

void UpdateActivity::Exit()
{
    ui::WindowManager::Instance().Quit();
    TaskWindow* window = updateWindow;
    // Inside the task's poll the window's tick holds a dispatch scope open, and the deletion waits for it;
    // from the prompt's answer this scope is the only one, and the window goes when it closes.
    ui::Window::DispatchScope scope(*window);
    window->Close();
}
