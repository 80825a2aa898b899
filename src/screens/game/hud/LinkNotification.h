#pragma once

#include "screens/game/hud/Notification.h"

#include <string>

class ScreenOpener;

// A server's news on the game screen: a click opens its link in the desktop's browser.
class LinkNotification : public Notification
{
public:
    // The opener is borrowed and outlives the notification.
    LinkNotification(std::string message, std::string link, ScreenOpener& opener);

    void OnClicked() override;

    std::string link;

private:
    ScreenOpener& opener;
};
