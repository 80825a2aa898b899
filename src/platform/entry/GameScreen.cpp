#include "platform/entry/GameScreen.h"

#include "screens/game/GameController.h"
#include "screens/game/GameModel.h"
#include "screens/game/PendingGameView.h"

GameScreen::GameScreen(Canvas* canvas, Client& client)
    : view(std::make_unique<PendingGameView>()),
      controller(std::make_unique<GameController>(canvas, client, view.get(), this))
{
}

GameScreen::~GameScreen()
{
    controller.reset();
}

void GameScreen::StoreGamePreferences() const
{
    controller->Model()->StorePreferences();
}
