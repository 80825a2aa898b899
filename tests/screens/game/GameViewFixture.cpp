/*
 * Puts the game window together from its parts, takes it apart again, and turns a test's clicks
 * and moves into harness events. The list of favourites is shared by the whole process, so it is
 * emptied before and after a test to keep one test's tools out of the next.
 */
#include "GameViewFixture.h"

#include "screens/game/tools/FavouriteToolSet.h"
#include "screens/game/tools/Menu.h"
#include "screens/game/tools/Tool.h"

void GameViewFixture::SetUp()
{
    ScratchWorkingFolder::SetUp();
    harness = std::make_unique<ui_test::UiHarness>();
    client = std::make_unique<Client>();
    FavouriteToolSet::Instance().SetList({});
    view = new GameView(*client);
    controller = std::make_unique<GameController>(&harness->Screen(), *client, view, &opener);
    view->ShowAsBottomWindow();
}

void GameViewFixture::TearDown()
{
    // Taken down in the opposite order to the building: the controller goes before the view it was
    // given, and the client goes last.
    controller.reset();
    delete view;
    harness.reset();
    client.reset();
    FavouriteToolSet::Instance().SetList({});
    ScratchWorkingFolder::TearDown();
}

void GameViewFixture::SignIn(int id, const std::string& name)
{
    SessionUser user(id, name);
    client->ChangeUser(user);
    Model().SetUser(user);
}

void GameViewFixture::ShowFavourites(int count)
{
    std::vector<std::string> identifiers;
    for (Menu* menu : Model().GetMenus())
    {
        for (Tool* tool : menu->GetToolList())
        {
            // Collects in menu order and stops adding at count; if there are fewer tools, the list
            // is just shorter.
            if (static_cast<int>(identifiers.size()) < count)
                identifiers.push_back(tool->GetIdentifier());
        }
    }
    FavouriteToolSet::Instance().SetList(identifiers);
    controller->RebuildFavouritesMenu();
    controller->SelectMenu(GameModel::kFavouritesMenu);
}

void GameViewFixture::Click(int x, int y, unsigned button)
{
    harness->Tick();
    harness->Click(x, y, button);
}

void GameViewFixture::Click(const ui::Component& component, unsigned button)
{
    const ui::Vec2i centre = ui_test::UiHarness::CentreOf(component);
    Click(centre.X, centre.Y, button);
}

void GameViewFixture::MoveTo(int x, int y)
{
    harness->Tick();
    harness->MoveMouse(x, y);
}
