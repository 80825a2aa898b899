#include "screens/dialogs/ColourPickedCallback.h"
#include "screens/dialogs/ColourPickerActivity.h"
#include "screens/game/ElementSearchActivity.h"
#include "screens/game/GameController.h"
#include "screens/game/GameModel.h"
#include "screens/game/Menu.h"

void GameController::OpenElementSearch()
{
    std::vector<Tool*> tools;
    for (Menu* menu : gameModel->GetMenus())
    {
        const std::vector<Tool*> menuTools = menu->GetToolList();
        tools.insert(tools.end(), menuTools.begin(), menuTools.end());
    }
    new ElementSearchActivity(this, tools);
}

void GameController::OpenColourPicker()
{
    class ColourPicked : public ColourPickedCallback
    {
    public:
        explicit ColourPicked(GameController* controller) : controller(controller) {}
        void ColourChosen(ui::Colour colour) override { controller->SetDecorationColour(colour); }

    private:
        GameController* controller;
    };
    new ColourPickerActivity(gameModel->GetDecorationColour(), new ColourPicked(this));
}
