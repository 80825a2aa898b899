#include "screens/game/hud/AchievementNotification.h"

#include "screens/dialogs/InformationMessage.h"
#include "screens/game/GameModel.h"

AchievementNotification::AchievementNotification(std::string message, std::string description,
                                                 std::string title, GameModel* model)
    : Notification(std::move(message)), description(std::move(description)), title(std::move(title)),
      model(model)
{
}

AchievementNotification::~AchievementNotification() = default;

void AchievementNotification::OnClicked()
{
    new InformationMessage(title, description, false);
    // The removal deletes this notification, so it is the last thing done here.
    model->RemoveNotification(this);
}
