/*
 * Opens the element search, the colour picker and the local file browser from the game screen. The
 * picker and the browser each get a small callback object holding a bare controller pointer, and
 * the user's choice comes back through it into a controller method. The controller must therefore
 * outlive those callbacks.
 */
#include <memory>

#include "client/SaveFile.h"
#include "screens/dialogs/ColourPickedCallback.h"
#include "screens/dialogs/ColourPickerActivity.h"
#include "screens/dialogs/FileBrowserActivity.h"
#include "screens/dialogs/FileSelectedCallback.h"
#include "screens/dialogs/LocalSaveNames.h"
#include "screens/game/GameController.h"
#include "screens/game/GameModel.h"
#include "screens/game/tools/Menu.h"
#include "screens/game/windows/ElementSearchActivity.h"

void GameController::OpenElementSearch()
{
    std::vector<Tool*> tools;
    for (Menu* menu : gameModel->GetMenus())
    {
        // The local vector makes sure begin and end below belong to the same list. Tools end up in
        // menu order, and only their pointers are copied.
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

void GameController::OpenLocalBrowse()
{
    class FileSelected : public FileSelectedCallback
    {
    public:
        explicit FileSelected(GameController* controller) : controller(controller) {}
        void FileChosen(SaveFile* file) override
        {
            // The callback owns the picked file and frees it on return, even if opening throws, so
            // nothing may hold on to this pointer after OpenSaveFile.
            std::unique_ptr<SaveFile> chosen(file);
            controller->OpenSaveFile(chosen.get());
        }

    private:
        GameController* controller;
    };
    new FileBrowserActivity(local_saves::kSavesFolder + std::string("/"), new FileSelected(this), &client);
}
