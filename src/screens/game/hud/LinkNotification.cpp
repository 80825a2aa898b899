/*
 * Hands the stored link to the borrowed opener on a click; the notification itself stays in place.
 */
#include "screens/game/hud/LinkNotification.h"

#include "screens/game/ScreenOpener.h"

#include <utility>

LinkNotification::LinkNotification(std::string message, std::string link, ScreenOpener& opener)
    : Notification(std::move(message)), link(std::move(link)), opener(opener)
{
}

void LinkNotification::OnClicked()
{
    opener.OpenUrl(link);
}
