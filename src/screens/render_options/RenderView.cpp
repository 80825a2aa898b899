/*
 * Builds the render options window from two tables, one of mode check boxes and one of preset
 * buttons, and draws the live field above them. A click or key goes to the controller and on to
 * the model, whose notifications then set the ticks, so the boxes show the renderer's state and
 * not merely the last click. The tooltip has a level of its own, raised and lowered in OnTick and
 * used as the text's alpha in OnDraw. The controller must set c before any input arrives.
 */
#include "screens/render_options/RenderView.h"

#include <algorithm>

#include "physics/SimulationConstants.h"
#include "physics/tables/PixelMode.h"
#include "render/Canvas.h"
#include "render/IconId.h"
#include "render/field/RenderModes.h"
#include "render/field/Renderer.h"
#include "screens/render_options/RenderController.h"
#include "screens/render_options/RenderModel.h"
#include "toolkit/Button.h"
#include "toolkit/ButtonAction.h"
#include "toolkit/Checkbox.h"
#include "toolkit/CheckboxAction.h"
#include "toolkit/WindowManager.h"

namespace
{
// The field's width and the screen's height; presses above the strip or right of the window close it.
constexpr int kWidth = kFieldWidth;
constexpr int kHeight = kScreenHeight;
// Each line falls in a gap between box columns: boxes at x 97 are 30 wide and end at 127, the line
// is at 130, and the next column starts at 135.
constexpr int kSeparators[] = {130, 200, 270, 340};
// The tooltip's line, counted up from the window's bottom edge.
constexpr int kToolTipRise = 52;
// Below this level the tooltip is drawn with alpha five times the level.
constexpr int kToolTipOpaqueLevel = 52;

// Selects both the controller calls a box makes and the list through which its tick is refreshed.
enum class Group
{
    Render,
    Display,
    Colour
};

struct ModeRow
{
    Group group;
    int x;
    int y;
    const char* text;
    IconId icon;
    // May hold several bits; a render or display box is ticked only when all of them are set.
    uint32_t value;
    const char* toolTip;
};

// Position, group and value are all given in the row, so a new mode needs only a new entry here,
// and the order of entries does not affect the layout.
const ModeRow kModeRows[] = {
    {Group::Render, 1, 388, "Effects", IconId::Effects, RenderLayer::Effects,
     "Adds Special flare effects to some elements"},
    {Group::Render, 1, 406, "Fire", IconId::Fire, RenderLayer::Fire, "Fire effect for gasses"},
    {Group::Render, 33, 388, "Glow", IconId::Glow, RenderLayer::Glow, "Glow effect on some elements"},
    {Group::Render, 33, 406, "Blur", IconId::Blur, RenderLayer::Blur, "Blur effect for liquids"},
    {Group::Render, 65, 388, "Blob", IconId::Blob, RenderLayer::Blob,
     "Makes everything be drawn like a blob"},
    {Group::Render, 65, 406, "Point", IconId::Basic, RenderLayer::Point,
     "Basic rendering, without this, most things will be invisible"},
    {Group::Render, 97, 388, "Spark", IconId::Effects, RenderLayer::Spark, "Glow effect on sparks"},
    {Group::Display, 135, 388, "Alt. Air", IconId::AltAir, DisplayLayer::AltAir,
     "Displays pressure as red and blue, and velocity as white"},
    {Group::Display, 135, 406, "Pressure", IconId::Pressure, DisplayLayer::Pressure,
     "Displays pressure, red is positive and blue is negative"},
    {Group::Display, 167, 388, "Velocity", IconId::Velocity, DisplayLayer::Velocity,
     "Displays velocity and positive pressure: up/down adds blue, right/left adds red, still pressure adds "
     "green"},
    {Group::Display, 167, 406, "Air-heat", IconId::Heat, DisplayLayer::AirHeat,
     "Displays the temperature of the air like heat display does"},
    {Group::Display, 205, 406, "Warp", IconId::Warp, DisplayLayer::Warp,
     "Gravity lensing, Newtonian Gravity bends light with this on"},
    {Group::Display, 205, 388, "Effect", IconId::Effects, DisplayLayer::Effect,
     "Enables moving solids, stickmen guns, and premium(tm) graphics"},
    {Group::Display, 237, 388, "Persistent", IconId::Persistent, DisplayLayer::Persistent,
     "Element paths persist on the screen for a while"},
    {Group::Colour, 275, 388, "Heat", IconId::Heat, ColourMode::Heat,
     "Displays temperatures of the elements, dark blue is coldest, pink is hottest"},
    {Group::Colour, 275, 406, "Life", IconId::Life, ColourMode::Life,
     "Displays the life value of elements in greyscale gradients"},
    {Group::Colour, 307, 406, "H-Gradient", IconId::HeatGradient, ColourMode::HeatGradient,
     "Changes colors of elements slightly to show heat diffusing through them"},
    {Group::Colour, 307, 388, "Basic", IconId::Basic, ColourMode::Basic,
     "No special effects at all for anything, overrides all other options and deco"},
};

struct PresetRow
{
    int x;
    int y;
    IconId icon;
    const char* toolTip;
    // Index into the renderer's presets. For 0 to 9 it is also the digit key that loads the
    // preset.
    int preset;
};

// Columns run from right to left, 39 pixels apart, from 575 down to 380. Preset 0 comes after 9,
// as the 0 key does on a keyboard.
const PresetRow kPresetRows[] = {
    {575, 390, IconId::Velocity, "Velocity display mode preset", 1},
    {575, 408, IconId::Pressure, "Pressure display mode preset", 2},
    {536, 390, IconId::Persistent, "Persistent display mode preset", 3},
    {536, 408, IconId::Fire, "Fire display mode preset", 4},
    {497, 390, IconId::Blob, "Blob display mode preset", 5},
    {497, 408, IconId::Heat, "Heat display mode preset", 6},
    {458, 390, IconId::Blur, "Fancy display mode preset", 7},
    {458, 408, IconId::Basic, "Nothing display mode preset", 8},
    {419, 390, IconId::HeatGradient, "Heat gradient display mode preset", 9},
    {419, 408, IconId::AltAir, "Alternative Velocity display mode preset", 0},
    {380, 390, IconId::Life, "Life display mode preset", 10},
};
// With Shift, the 1 key loads the preset that has no digit of its own.
constexpr int kShiftOnePreset = 10;

class ModeAction : public ui::CheckboxAction
{
public:
    ModeAction(RenderView* view, Group group, uint32_t value) : view(view), group(group), value(value) {}
    void OnToggled(ui::Checkbox* box) override
    {
        // The controller is looked up at click time, because c is still null while the view's
        // constructor creates these actions.
        RenderController& controller = *view->c;
        switch (group)
        {
        case Group::Render:
            box->Checked ? controller.SetRenderMode(value) : controller.UnsetRenderMode(value);
            break;
        case Group::Display:
            box->Checked ? controller.SetDisplayMode(value) : controller.UnsetDisplayMode(value);
            break;
        case Group::Colour:
            // Colour is a single choice, not a set of bits: ticking a box replaces the mode, and
            // unticking the current one goes back to None.
            controller.SetColourMode(box->Checked ? value : ColourMode::None);
            break;
        }
    }

private:
    RenderView* view;
    Group group;
    uint32_t value;
};

class RenderPresetAction : public ui::ButtonAction
{
public:
    RenderPresetAction(RenderView* view, int preset) : view(view), preset(preset) {}
    void OnClicked(ui::Button*) override { view->c->LoadRenderPreset(preset); }

private:
    RenderView* view;
    int preset;
};
} // namespace

RenderView::RenderView() : ui::Window(ui::Vec2i(0, 0), ui::Vec2i(kWidth, kHeight))
{
    for (const PresetRow& row : kPresetRows)
    {
        auto* button = new ui::Button(ui::Vec2i(row.x, row.y), ui::Vec2i(30, 13), "", row.toolTip);
        button->SetIcon(static_cast<int>(row.icon));
        button->SetAction(new RenderPresetAction(this, row.preset));
        AddComponent(button);
    }
    for (const ModeRow& row : kModeRows)
    {
        auto* box = new ui::Checkbox(ui::Vec2i(row.x, row.y), ui::Vec2i(30, 16), row.text, row.toolTip);
        box->SetIcon(static_cast<int>(row.icon));
        box->SetAction(new ModeAction(this, row.group, row.value));
        AddComponent(box);
        // The box is also remembered under its group, with its value, so that the matching Notify
        // method can set its tick later.
        std::vector<ModeBox>& list = row.group == Group::Render    ? renderModes
                                     : row.group == Group::Display ? displayModes
                                                                   : colourModes;
        list.push_back({box, row.value});
    }
}

RenderView::~RenderView() = default;

void RenderView::NotifyRendererChanged(RenderModel* model)
{
    // Kept for OnDraw, which needs the renderer on every frame; it may be null.
    ren = model->GetRenderer();
}

void RenderView::NotifyRenderChanged(RenderModel* model)
{
    const uint32_t mode = model->GetRenderMode();
    // Comparing with the whole value matters for values of several bits: for a value of 6, mode 4
    // leaves the box off and mode 7 turns it on. Checked is written directly, so no action runs
    // and the refresh does not loop back to the controller.
    for (const ModeBox& entry : renderModes)
        entry.box->Checked = (entry.value & mode) == entry.value;
}

void RenderView::NotifyDisplayChanged(RenderModel* model)
{
    const uint32_t mode = model->GetDisplayMode();
    for (const ModeBox& entry : displayModes)
        entry.box->Checked = (entry.value & mode) == entry.value;
}

void RenderView::NotifyColourChanged(RenderModel* model)
{
    const uint32_t mode = model->GetColourMode();
    // Equality instead of a bit test, so a mode that merely shares bits with another does not tick
    // that one's box. This is also what unticks the previous choice.
    for (const ModeBox& entry : colourModes)
        entry.box->Checked = entry.value == mode;
}

// The origin is ignored because the text has a fixed place in the window. OnTick uses up the flag,
// so the level keeps rising only while this is called again and again.
void RenderView::ShowToolTip(ui::Vec2i, std::string text)
{
    toolTip = std::move(text);
    isToolTipFadingIn = true;
}

void RenderView::OnTick(float dt)
{
    // Rise and fall both apply in the same tick. With dt 1 a shown tooltip gains 2 and loses 1, a
    // net 1 per tick, and settles at 119; once the calls stop it loses 1 per tick. The minimum
    // steps of 2 and 1 keep the fade moving when dt is below 1.
    if (isToolTipFadingIn)
    {
        isToolTipFadingIn = false;
        if (toolTipPresence < kMaxToolTipLevel)
            toolTipPresence =
                std::min(kMaxToolTipLevel, toolTipPresence + std::max(2, static_cast<int>(2 * dt)));
    }
    if (toolTipPresence > 0)
        toolTipPresence = std::max(0, toolTipPresence - std::max(1, static_cast<int>(dt)));
}

void RenderView::OnDraw()
{
    Canvas& canvas = *ui::WindowManager::Instance().Screen;
    canvas.EraseRectangle(-1, -1, kScreenWidth + 1, kScreenHeight + 1);
    // The field is drawn before the lines and the tooltip, which must stay on top. Without a
    // renderer the area stays blank, but the controls still work.
    if (ren)
    {
        ren->WipeScreen(0.0f);
        ren->RenderFrame();
        ren->FinishFrame();
    }
    canvas.StrokeLine(0, kFieldHeight, kFieldWidth - 1, kFieldHeight, 200, 200, 200, 255);
    for (int x : kSeparators)
        canvas.StrokeLine(x, kFieldHeight, x, kHeight, 200, 200, 200, 255);
    canvas.StrokeLine(kFieldWidth, 0, kFieldWidth, kHeight, 255, 255, 255, 255);
    // The text stays stored while it fades out. Level 10 gives alpha 50 and level 51 gives 255, so
    // the switch to a constant 255 at level 52 causes no jump.
    if (toolTipPresence > 0 && !toolTip.empty())
        canvas.PrintText(6, Size.Y - kToolTipRise, toolTip, 255, 255, 255,
                         toolTipPresence < kToolTipOpaqueLevel ? toolTipPresence * 5 : 255);
}

void RenderView::OnCancelRequested(int)
{
    c->Close();
}

void RenderView::OnMouseDown(int x, int y, unsigned)
{
    // With a field 384 high, a press at y 383 closes the screen and one at y 384 falls on the
    // control strip and does not.
    if (x > kFieldWidth || y < kFieldHeight)
        c->Close();
}

void RenderView::OnKeyDown(int key, uint16_t, bool shift, bool, bool)
{
    // Shift with 1 has to be tested first, or the digit branch would load preset 1 instead of 10.
    // Other digits ignore Shift: '7' - '0' gives preset 7. The model drops an index it has no
    // preset for.
    if (shift && key == '1')
        c->LoadRenderPreset(kShiftOnePreset);
    else if (key >= '0' && key <= '9')
        c->LoadRenderPreset(key - '0');
}
