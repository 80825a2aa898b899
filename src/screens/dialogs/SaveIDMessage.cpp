/*
 * Lays out a fixed-size box from top to bottom: title, success line, hint, copy box and closing
 * button. Widths come from measuring the text, so the hint and the copy box stay centred whatever
 * the id's length. The button and a cancel request both end in Close, which drops a repeated
 * request.
 */
#include "screens/dialogs/SaveIDMessage.h"

#include <string>

#include "render/Canvas.h"
#include "screens/dialogs/MessageBoxParts.h"
#include "toolkit/Button.h"
#include "toolkit/CopyTextButton.h"
#include "toolkit/Label.h"
#include "toolkit/Palette.h"
#include "toolkit/WindowManager.h"

namespace
{
// Centred over the 612 × 384 field rather than the whole screen.
const ui::Vec2i kPosition(184, 147);
// Half of this size added to the position gives (306, 192), the middle of the field.
const ui::Vec2i kSize(244, 90);
constexpr int kLabelHeight = 16;
// Labels are this much wider than their text; the copy box is kCopyBoxMargin wider than the id.
constexpr int kLabelMargin = 20;
constexpr int kCopyBoxMargin = 10;
constexpr int kHintY = 35;
constexpr int kCopyBoxY = 50;
constexpr int kCopyBoxHeight = 18;
const ui::Colour kHintGrey(150, 150, 150, 255);
const char* const kTitle = "Save ID";
const char* const kSaved = "Saved Successfully!";
const char* const kHint = "Click the box below to copy the save id";

ui::Label* MakeLabel(ui::Vec2i position, const std::string& text, int horizontalPlacement,
                     int verticalPlacement)
{
    // The width is measured from the text, so a caller that centres a label has to count
    // kLabelMargin as well.
    auto* label =
        new ui::Label(position, ui::Vec2i(Canvas::MeasureText(text) + kLabelMargin, kLabelHeight), text);
    label->Look.HorizontalPlacement = horizontalPlacement;
    label->Look.VerticalPlacement = verticalPlacement;
    return label;
}
} // namespace

SaveIDMessage::SaveIDMessage(int saveId) : MessageWindow(kPosition, kSize)
{
    using namespace message_box;
    ui::Label* title = MakeLabel(ui::Vec2i(kInset, 5), kTitle, ui::Style::HLeft, ui::Style::VMiddle);
    title->TextColour = ui::Palette::Lavender;
    AddComponent(title);
    AddComponent(MakeLabel(ui::Vec2i(kInset, kMessageY), kSaved, ui::Style::HLeft, ui::Style::VTop));
    // A hint measuring 200 pixels makes a 220-pixel label, placed at x = (244 - 200 - 20) / 2 =
    // 12.
    ui::Label* hint = MakeLabel(ui::Vec2i((kSize.X - Canvas::MeasureText(kHint) - kLabelMargin) / 2, kHintY),
                                kHint, ui::Style::HCentre, ui::Style::VMiddle);
    hint->TextColour = kHintGrey;
    AddComponent(hint);

    const std::string id = std::to_string(saveId);
    const int idWidth = Canvas::MeasureText(id);
    // An id 40 pixels wide gets a 50-pixel box at x = 97, leaving 97 pixels on either side.
    AddComponent(new ui::CopyTextButton(ui::Vec2i((kSize.X - idWidth - kCopyBoxMargin) / 2, kCopyBoxY),
                                        ui::Vec2i(idWidth + kCopyBoxMargin, kCopyBoxHeight), id, hint));
    ui::Button* ok = MakeButton(ui::Vec2i(0, kSize.Y - kButtonHeight), ui::Vec2i(kSize.X, kButtonHeight),
                                "OK", [this] { Close(); });
    AddComponent(ok);
    // ConfirmButton is left unset here, which is why Return does not close the box.
    CancelButton = ok;

    ui::WindowManager::Instance().PushWindow(this);
}

SaveIDMessage::~SaveIDMessage() = default;

void SaveIDMessage::OnCancelRequested(int)
{
    // The method is ignored, so Escape and an outside click behave alike.
    Close();
}
