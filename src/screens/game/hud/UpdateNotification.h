#pragma once

#include "screens/game/hud/Notification.h"

#include <string>

class GameController;
class UpdateOffer;

// The offer of a newer version on the game screen: a click asks whether to run the updater.
class UpdateNotification : public Notification
{
public:
    // The controller is borrowed; it deletes its notifications before it goes.
    UpdateNotification(std::string message, GameController* controller);

    void OnClicked() override;

    // The notification's text for the offer's type; empty for a type that is offered by no notification.
    static std::string MessageFor(const UpdateOffer& offer);
    // What the updater's prompt says about the running version and the offered one.
    static std::string PromptText(const UpdateOffer& offer);

private:
    GameController* controller;
};
