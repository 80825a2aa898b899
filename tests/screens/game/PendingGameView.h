#pragma once

#include "screens/game/GameViewPort.h"

// A view of the game that shows nothing: it ignores every notification and reports a pointer outside
// the field, no hud and no mode in progress. It stands in for the game window until that is built, and
// views that only watch a few of the controller's calls start from it.
class PendingGameView : public GameViewPort
{
public:
    void NotifySimulationChanged(GameModel*) override {}
    void NotifyRendererChanged(GameModel*) override {}
    void NotifyPausedChanged(GameModel*) override {}
    void NotifySaveChanged(GameModel*) override {}
    void NotifyBrushChanged(GameModel*) override {}
    void NotifyMenuListChanged(GameModel*) override {}
    void NotifyToolListChanged(GameModel*) override {}
    void NotifyUserChanged(GameModel*) override {}
    void NotifyZoomChanged(GameModel*) override {}
    void NotifyColourBarShownChanged(GameModel*) override {}
    void NotifyDecorationColourChanged(GameModel*) override {}
    void NotifyColourPresetsChanged(GameModel*) override {}
    void NotifySelectedColourPresetChanged(GameModel*) override {}
    void NotifyQuickOptionsChanged(GameModel*) override {}
    void NotifyLastToolChanged(GameModel*) override {}
    void NotifyActiveToolsChanged(GameModel*) override {}
    void NotifyNotificationsChanged(GameModel*) override {}
    void NotifyLogChanged(GameModel*, const std::string&) override {}
    void NotifyStatusBannerChanged(GameModel*) override {}
    void NotifyToolTipChanged(GameModel*) override {}
    void NotifyPlacedSaveChanged(GameModel*) override {}

    ui::Vec2i GetMousePosition() const override { return {-1, -1}; }
    void SetHoverSample(const CellSample&) override {}
    void SetHudShown(bool) override {}
    bool GetHudShown() const override { return false; }
    void SetDebugHudShown(bool) override {}
    bool GetDebugHudShown() const override { return false; }
    bool IsPlacingSave() const override { return false; }
    bool IsZoomFollowingMouse() const override { return false; }
    void EnterStampSelectMode() override {}
    bool IsDrawingLine() const override { return false; }
    ui::Vec2i GetLineStart() const override { return {0, 0}; }
    bool IsSnapping() const override { return false; }
    ui::Vec2i SnapLineEnd(ui::Vec2i, ui::Vec2i end) const override { return end; }
};
