/*
 * Turns events from the client and clicks on notifications into model changes and prompts. Client
 * events arrive in the Notify methods, which update the user or add a notification to the model.
 * The update and install prompts do nothing themselves: the work starts in a callback object once
 * the user answers Okay.
 */
#include "client/Client.h"
#include "screens/dialogs/ConfirmDialogueCallback.h"
#include "screens/dialogs/ConfirmPrompt.h"
#include "screens/dialogs/ErrorMessage.h"
#include "screens/dialogs/InformationMessage.h"
#include "screens/game/GameController.h"
#include "screens/game/GameModel.h"
#include "screens/game/ScreenOpener.h"
#include "screens/game/hud/LinkNotification.h"
#include "screens/game/hud/UpdateNotification.h"

#include <utility>

void GameController::ClickNotification(Notification* notification)
{
    gameModel->ClickNotification(notification);
}

void GameController::NotifySessionUserChanged(Client* sender)
{
    gameModel->SetUser(sender->CurrentUser());
}

void GameController::NotifyNewNotification(Client*, std::pair<std::string, std::string> notification)
{
    // The pair arrives by value, so both strings can be moved out without touching the sender's
    // copy. The model frees the notification when it is removed.
    gameModel->AddNotification(
        new LinkNotification(std::move(notification.first), std::move(notification.second), *opener));
}

void GameController::NotifyUpdateAvailable(Client* sender)
{
    const std::string message = UpdateNotification::MessageFor(sender->PendingUpdate());
    // An empty message means there is nothing to announce, so no notification is created.
    if (!message.empty())
        gameModel->AddNotification(new UpdateNotification(message, this));
}

void GameController::ShowUpdatePrompt()
{
    class UpdateConfirmation : public ConfirmDialogueCallback
    {
    public:
        // The callback keeps a bare pointer, so the controller has to live until the prompt is
        // answered.
        explicit UpdateConfirmation(GameController* controller) : controller(controller) {}
        void DialogueClosed(PromptResult result) override
        {
            if (result == PromptResult::Okay)
                controller->StartUpdater();
        }

    private:
        GameController* controller;
    };
    new ConfirmPrompt("Run Updater", UpdateNotification::PromptText(client.PendingUpdate()),
                      new UpdateConfirmation(this));
}

void GameController::StartUpdater()
{
    opener->StartUpdater();
}

void GameController::Install()
{
    class InstallConfirmation : public ConfirmDialogueCallback
    {
    public:
        // Unlike the update callback this one needs no controller, because the registration is a
        // static call on Client. Its result decides between the success and the error window.
        void DialogueClosed(PromptResult result) override
        {
            if (result != PromptResult::Okay)
                return;
            if (Client::RegisterDesktopIntegration())
                new InformationMessage("Install Success", "The installation completed!", false);
            else
                new ErrorMessage("Could not install", "The installation did not complete due to an error",
                                 nullptr);
        }
    };
    new ConfirmPrompt("Install The Gritbox",
                      "Do you wish to install The Gritbox on this computer?\n"
                      "This allows you to open save files and saves directly from the website.",
                      new InstallConfirmation());
}
