#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/Window.h"

class RenderController;
class RenderModel;
class Renderer;
namespace ui
{
class Checkbox;
}

// The render options window: the field drawn by the game's renderer in its top 612 x 384 pixels, and
// below it one check box per render, display and colour mode and the eleven preset buttons, with the
// tooltip of the control under the pointer fading in and out. A press on the field or right of it
// closes the screen; the field does not advance meanwhile.
class RenderView : public ui::Window
{
public:
    static constexpr int kMaxToolTipLevel = 120;

    RenderView();
    ~RenderView() override;

    void NotifyRendererChanged(RenderModel* model);
    // Each box of the group is on when all bits of its value are set in the mode.
    void NotifyRenderChanged(RenderModel* model);
    void NotifyDisplayChanged(RenderModel* model);
    // A colour box is on when its value is the colour mode exactly.
    void NotifyColourChanged(RenderModel* model);

    void ShowToolTip(ui::Vec2i origin, std::string text) override;
    // 0 .. 120: how far the tooltip has faded in.
    int ToolTipLevel() const { return toolTipPresence; }

    RenderController* c = nullptr;

protected:
    void OnTick(float dt) override;
    void OnDraw() override;
    void OnCancelRequested(int method) override;
    void OnMouseDown(int x, int y, unsigned button) override;
    void OnKeyDown(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;

private:
    struct ModeBox
    {
        ui::Checkbox* box;
        uint32_t value;
    };

    Renderer* ren = nullptr;
    std::vector<ModeBox> renderModes;
    std::vector<ModeBox> displayModes;
    std::vector<ModeBox> colourModes;
    std::string toolTip;
    int toolTipPresence = 0;
    bool isToolTipFadingIn = false;
};
