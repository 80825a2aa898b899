/*
 * Turns a mouse click into a tool slot and paints the button with a border that tells its state. A
 * press sets a flag, and a release over the button with the flag set stores the slot and then
 * triggers the action. SetSelection also keeps the normal border colour in step, and Draw replaces
 * that colour for hovered or favourite buttons without a slot.
 */
#include "screens/game/widgets/ToolButton.h"

#include "render/Canvas.h"
#include "render/PixelBuffer.h"
#include "screens/game/tools/FavouriteToolSet.h"
#include "toolkit/WidgetDrawing.h"

#include <array>

namespace
{
constexpr unsigned kLeftButton = 1;
constexpr unsigned kMiddleButton = 2;
constexpr unsigned kRightButton = 3;
constexpr ui::Colour kUnselectedEdge{0, 0, 0, 255};
constexpr ui::Colour kHoverEdge{255, 0, 0, 255};
constexpr ui::Colour kFavouriteEdge{255, 255, 0, 255};
// Border colour of each tool slot: left, right, middle button, replace mode.
constexpr std::array<ui::Colour, 4> kSlotEdges{{
    {255, 0, 0, 255},
    {0, 0, 255, 255},
    {0, 255, 0, 255},
    {0, 255, 255, 255},
}};
// Texts on fills brighter than this (weighted 2 R + 3 G + B) are drawn black.
constexpr int kDarkTextThreshold = 544;

// Mouse buttons and slots are numbered differently: button 3 (right) is slot 1 and button 2
// (middle) is slot 2.
int SlotOfMouseButton(unsigned button)
{
    switch (button)
    {
    case kLeftButton:
        return 0;
    case kRightButton:
        return 1;
    case kMiddleButton:
        return 2;
    default:
        return ToolButton::kNoSelection;
    }
}
} // namespace

ToolButton::ToolButton(ui::Vec2i position, ui::Vec2i size, std::string text, std::string identifier,
                       std::string toolTip)
    : ui::Button(position, size, std::move(text), std::move(toolTip)), identifier(std::move(identifier))
{
    Look.EdgeNormal = kUnselectedEdge;
    Look.EdgePressed = kHoverEdge;
    Look.EdgeFavourite = kFavouriteEdge;
    UpdateDisplayText();
}

void ToolButton::UpdateDisplayText()
{
    displayText = text.substr(0, kShownCharacters);
    LayoutText(displayText);
}

void ToolButton::SetSelection(int slot)
{
    // A slot outside 0 to 3 is stored as given but gets the unselected border.
    selection = slot;
    Look.EdgeNormal =
        slot >= 0 && slot < static_cast<int>(kSlotEdges.size()) ? kSlotEdges[slot] : kUnselectedEdge;
}

void ToolButton::OnMouseDownOver(int, int, unsigned)
{
    pressed = true;
}

void ToolButton::OnMouseUpAnywhere(int, int, unsigned)
{
    pressed = false;
}

void ToolButton::OnMouseUpOver(int, int, unsigned button)
{
    if (!pressed)
        return;
    // Both release handlers clear the flag, so a click counts only if this one runs before
    // OnMouseUpAnywhere.
    pressed = false;
    int slot = SlotOfMouseButton(button);
    // The slot is stored before the action runs, because the action reads it back; a mouse button
    // without a slot leaves the earlier selection in place.
    if (slot != kNoSelection)
        SetSelection(slot);
    TriggerAction();
}

void ToolButton::Draw(const ui::Vec2i& screenPos)
{
    if (!drawn)
        UpdateDisplayText();
    Component::Draw(screenPos);
    Canvas& canvas = ui::ScreenCanvas();
    const int x = screenPos.X;
    const int y = screenPos.Y;
    if (const PixelBuffer* image = Look.GetImage())
        canvas.BlitBuffer(image, x + 2, y + 2, 255);
    else
        ui::FillBox(canvas, x + 2, y + 2, Size.X - 4, Size.Y - 4, Look.FillNormal);

    // A slot colour wins over the others, then the hover colour, then the favourite mark.
    ui::Colour edge = Look.EdgeNormal;
    if (hovered && selection == kNoSelection)
        edge = Look.EdgePressed;
    else if (selection == kNoSelection && FavouriteToolSet::Instance().Contains(identifier))
        edge = Look.EdgeFavourite;
    ui::OutlineBox(canvas, x, y, Size.X, Size.Y, edge);

    const ui::Colour fill = Look.FillNormal;
    // The sum runs from 0 to 1530: a grey of 90 gives 540 and white text, a grey of 91 gives 546
    // and black text.
    const bool darkFill = 2 * fill.Red + 3 * fill.Green + fill.Blue < kDarkTextThreshold;
    ui::PrintColoured(canvas, screenPos + TextPosition, displayText,
                      darkFill ? ui::Colour(255, 255, 255, 255) : ui::Colour(0, 0, 0, 255));
}
