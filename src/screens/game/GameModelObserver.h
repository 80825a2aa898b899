#pragma once

#include <string>

class GameModel;

// A view of the game model (the game window). The model calls one operation per changed item on every
// attached observer, in the order they were attached, with itself as the argument; the observer reads
// what it needs from it.
class GameModelObserver
{
public:
    virtual ~GameModelObserver() = default;

    virtual void NotifySimulationChanged(GameModel* model) = 0;
    virtual void NotifyRendererChanged(GameModel* model) = 0;
    virtual void NotifyPausedChanged(GameModel* model) = 0;
    virtual void NotifySaveChanged(GameModel* model) = 0;
    virtual void NotifyBrushChanged(GameModel* model) = 0;
    virtual void NotifyMenuListChanged(GameModel* model) = 0;
    virtual void NotifyToolListChanged(GameModel* model) = 0;
    virtual void NotifyUserChanged(GameModel* model) = 0;
    virtual void NotifyZoomChanged(GameModel* model) = 0;
    virtual void NotifyColourBarShownChanged(GameModel* model) = 0;
    virtual void NotifyDecorationColourChanged(GameModel* model) = 0;
    virtual void NotifyColourPresetsChanged(GameModel* model) = 0;
    virtual void NotifySelectedColourPresetChanged(GameModel* model) = 0;
    virtual void NotifyQuickOptionsChanged(GameModel* model) = 0;
    virtual void NotifyLastToolChanged(GameModel* model) = 0;
    virtual void NotifyActiveToolsChanged(GameModel* model) = 0;
    virtual void NotifyNotificationsChanged(GameModel* model) = 0;
    virtual void NotifyLogChanged(GameModel* model, const std::string& line) = 0;
    virtual void NotifyStatusBannerChanged(GameModel* model) = 0;
    virtual void NotifyToolTipChanged(GameModel* model) = 0;
    virtual void NotifyPlacedSaveChanged(GameModel* model) = 0;
};
