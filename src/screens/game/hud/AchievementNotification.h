#pragma once

#include "screens/game/hud/Notification.h"

#include <string>

class GameModel;

// The game screen's news of an awarded achievement: a click shows its description and takes the
// notification off the screen.
class AchievementNotification : public Notification
{
public:
    AchievementNotification(std::string message, std::string description, std::string title,
                            GameModel* model);
    ~AchievementNotification() override;

    void OnClicked() override;

    std::string description;
    std::string title;
    GameModel* model; // not owned
};
