#pragma once

#include "client/Client.h"
#include "client/ScratchWorkingFolder.h"
#include "render/Canvas.h"
#include "screens/game/GameModel.h"
#include "screens/game/GameModelObserver.h"

#include <memory>
#include <string>
#include <vector>

// Writes down the name of every notification it gets, in order ("Log:" with the line for the log).
class RecordingObserver : public GameModelObserver
{
public:
    std::vector<std::string> TakeRecord();

    void NotifySimulationChanged(GameModel*) override { record.push_back("Simulation"); }
    void NotifyRendererChanged(GameModel*) override { record.push_back("Renderer"); }
    void NotifyPausedChanged(GameModel*) override { record.push_back("Paused"); }
    void NotifySaveChanged(GameModel*) override { record.push_back("Save"); }
    void NotifyBrushChanged(GameModel*) override { record.push_back("Brush"); }
    void NotifyMenuListChanged(GameModel*) override { record.push_back("MenuList"); }
    void NotifyToolListChanged(GameModel*) override { record.push_back("ToolList"); }
    void NotifyUserChanged(GameModel*) override { record.push_back("User"); }
    void NotifyZoomChanged(GameModel*) override { record.push_back("Zoom"); }
    void NotifyColourBarShownChanged(GameModel*) override { record.push_back("ColourBarShown"); }
    void NotifyDecorationColourChanged(GameModel*) override { record.push_back("DecorationColour"); }
    void NotifyColourPresetsChanged(GameModel*) override { record.push_back("ColourPresets"); }
    void NotifySelectedColourPresetChanged(GameModel*) override { record.push_back("SelectedColourPreset"); }
    void NotifyQuickOptionsChanged(GameModel*) override { record.push_back("QuickOptions"); }
    void NotifyLastToolChanged(GameModel*) override { record.push_back("LastTool"); }
    void NotifyActiveToolsChanged(GameModel*) override { record.push_back("ActiveTools"); }
    void NotifyNotificationsChanged(GameModel*) override { record.push_back("Notifications"); }
    void NotifyLogChanged(GameModel*, const std::string& line) override { record.push_back("Log:" + line); }
    void NotifyStatusBannerChanged(GameModel*) override { record.push_back("StatusBanner"); }
    void NotifyToolTipChanged(GameModel*) override { record.push_back("ToolTip"); }
    void NotifyPlacedSaveChanged(GameModel*) override { record.push_back("PlacedSave"); }

    std::vector<std::string> record;
};

// A game model in a scratch working folder of its own, with a client whose preferences start empty
// (a first run) unless a test loads some before building the model.
class GameModelFixture : public ScratchWorkingFolder
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Destroys the model, then replaces the client's preferences with the JSON text.
    void LoadPreferences(const std::string& json);
    // Builds the model (deleting a previous one first, which stores its preferences) and attaches the
    // recording observer.
    void BuildModel();
    void DestroyModel();
    Simulation& Sim() { return *model->GetSimulation(); }
    std::string IdentifierInSlot(int slot) const;

    Canvas canvas;
    std::unique_ptr<Client> client;
    std::unique_ptr<GameModel> model;
    RecordingObserver observer;
};
