/*
 * Stores the message and gives clicks an empty default action.
 */
#include "screens/game/hud/Notification.h"

#include <utility>

Notification::Notification(std::string message) : message(std::move(message)) {}

void Notification::OnClicked() {}
