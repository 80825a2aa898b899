#include "platform/entry/GameScreen.h"

#include "screens/game/GameController.h"
#include "screens/game/GameModel.h"
#include "screens/game/GameView.h"

GameScreen::GameScreen(Canvas* canvas, Client& client)
    : view(std::make_unique<GameView>(client)),
      controller(std::make_unique<GameController>(canvas, client, view.get(), this))
{
}

GameScreen::~GameScreen()
{
    controller.reset();
}

ui::Window* GameScreen::Window() const
{
    return view.get();
}

void GameScreen::StoreGamePreferences() const
{
    controller->Model()->StorePreferences();
}
