/*
 * Builds on Button to copy its own text on a press and to use a separate label for feedback. The
 * press handler lets Button react first, then fills the clipboard and recolours the look; the
 * enter and leave handlers only switch the label's colour. The label is used without a null check
 * and must live as long as the button gets events.
 */
#include "toolkit/CopyTextButton.h"

#include <utility>

#include "toolkit/Clipboard.h"
#include "toolkit/Label.h"
#include "toolkit/Palette.h"

namespace ui
{
namespace
{
constexpr Colour kRestingText(150, 150, 150, 255);
constexpr Colour kPressedLook(230, 255, 230, 255);
constexpr Colour kCopiedLook(180, 230, 180, 255);
constexpr Colour kLitStatus(230, 230, 230, 255);
} // namespace

CopyTextButton::CopyTextButton(Vec2i position, Vec2i size, std::string text, Label* statusLabel)
    : Button(position, size, std::move(text), ""), statusLabel(statusLabel)
{
    Look.HorizontalPlacement = Style::HCentre;
    Look.VerticalPlacement = Style::VMiddle;
    Look.TextNormal = kRestingText;
    Look.TextPressed = kPressedLook;
    Look.EdgePressed = kPressedLook;
    Look.FillPressed = Palette::Black;
    UpdateDisplayText();
}

void CopyTextButton::OnMouseDownOver(int localX, int localY, unsigned button)
{
    Button::OnMouseDownOver(localX, localY, button);
    // Any mouse button copies, since the button number is not tested.
    SetClipboardText(text);
    statusLabel->SetText("Copied!");
    Look.TextNormal = kCopiedLook;
    Look.TextHover = kCopiedLook;
    Look.EdgeNormal = kCopiedLook;
    Look.EdgeHover = kCopiedLook;
}

void CopyTextButton::OnMouseEnter(int localX, int localY)
{
    Button::OnMouseEnter(localX, localY);
    statusLabel->TextColour = kLitStatus;
}

void CopyTextButton::OnMouseLeave(int localX, int localY)
{
    Button::OnMouseLeave(localX, localY);
    // Goes back to this fixed grey, not to the colour the label had before the pointer came.
    statusLabel->TextColour = kRestingText;
}
} // namespace ui
