/*
 * Gives widgets their shared base: text and icon placement, screen position, parent links and
 * empty event handlers to override. LayoutText leaves its result in fields that drawing code later
 * adds to the screen position, so a change of text, size or style shows its effect on placement
 * only after a new layout.
 */
#include "toolkit/Component.h"

#include "render/Canvas.h"
#include "toolkit/ContextMenu.h"
#include "toolkit/Panel.h"
#include "toolkit/Window.h"

namespace ui
{
namespace
{
// Space that an icon takes in front of the text when the text is placed, and how far the text then
// starts right of the icon.
constexpr int kIconLayoutWidth = 12;
constexpr int kIconTextGap = 15;
// Text blocks are measured to the bottom of their last glyph row; placement leaves out the 3 blank rows
// under the glyphs' baseline so that centred text sits in the visual middle.
constexpr int kBlankRowsBelowText = 3;
constexpr int kTopPlacementMargin = 2;
} // namespace

Component::Component(Vec2i position, Vec2i size) : Position(position), Size(size) {}

Component::~Component()
{
    // The menu may be open or inside its own dispatch, so it decides itself whether to go now or
    // later.
    if (Menu)
        Menu->ReleaseWithSource();
}

void Component::LayoutText(std::string text)
{
    int width = 0;
    int height = 0;
    Canvas::MeasureTextBlock(text.c_str(), &width, &height);
    TextSize = Vec2i(width, height);
    TextPosition = Vec2i(0, 0);

    const Style::Sides& insets = Look.TextInsets;
    const int textHeight = height - kBlankRowsBelowText;
    switch (Look.VerticalPlacement)
    {
    case Style::VTop:
        TextPosition.Y = insets.Top + kTopPlacementMargin;
        break;
    case Style::VMiddle:
        // Without insets, a block measured 15 high counts as 12 in a component 20 high, so its
        // text starts at (20 - 12) / 2 = 4.
        TextPosition.Y = insets.Top + (Size.Y - insets.Top - insets.Bottom - textHeight) / 2;
        break;
    case Style::VBottom:
        TextPosition.Y = Size.Y - textHeight - insets.Bottom;
        break;
    }

    // A text 41 wide without an icon counts as 40 and, centred in a width of 100 without insets,
    // starts at 30. With an icon it counts as 53: the icon goes to 23 and the text to 38.
    const int placedWidth = Look.IconId ? width + kIconLayoutWidth : width - 1;
    switch (Look.HorizontalPlacement)
    {
    case Style::HLeft:
        TextPosition.X = insets.Left;
        break;
    case Style::HCentre:
        TextPosition.X = insets.Left + (Size.X - insets.Right - insets.Left - placedWidth) / 2;
        break;
    case Style::HRight:
        TextPosition.X = Size.X - placedWidth - insets.Right;
        break;
    }

    // Has to follow the horizontal placement: the icon takes over the start found for the text,
    // which then moves right.
    if (Look.IconId)
    {
        IconPosition = Vec2i(TextPosition.X, TextPosition.Y - 1);
        TextPosition.X += kIconTextGap;
    }
}

void Component::OnMenuItemChosen(int) {}
void Component::Tick(float) {}

void Component::Draw(const Vec2i&)
{
    // An override has to call this, or its first-draw preparation would run again on every draw.
    drawn = true;
}

void Component::OnHover(int, int) {}
void Component::OnMouseMoveAnywhere(int, int, int, int) {}
void Component::OnMouseMoveOver(int, int, int, int) {}
void Component::OnMouseEnter(int, int) {}
void Component::OnMouseLeave(int, int) {}
void Component::OnMouseDownAnywhere(int, int, unsigned) {}
void Component::OnMouseUpAnywhere(int, int, unsigned) {}
void Component::OnMouseDownOver(int, int, unsigned) {}
void Component::OnMouseUpOver(int, int, unsigned) {}
void Component::OnMouseWheelAnywhere(int, int, int) {}
void Component::OnMouseWheelOver(int, int, int) {}
void Component::OnKeyDown(int, uint16_t, bool, bool, bool) {}
void Component::OnKeyUp(int, uint16_t, bool, bool, bool) {}

Vec2i Component::ScreenPosition() const
{
    Vec2i position = Position;
    if (parentWindow)
        position += parentWindow->Position;
    if (parentPanel)
        position += parentPanel->Position + parentPanel->ScrollOffset;
    return position;
}

void Component::SetParentPanel(Panel* panel)
{
    // Leaves the window's list before joining the panel's, so the two do not both hold the
    // component.
    if (parentWindow)
        parentWindow->RemoveComponent(this);
    panel->AppendChild(this);
    parentPanel = panel;
}

bool Component::IsFocused() const
{
    return parentWindow && parentWindow->IsFocused(this);
}
} // namespace ui
