/*
 * Edits one colour in two forms that are kept in step: hue, saturation and value fields, which
 * mouse drags change, and red, green and blue texts, which typing changes. A drag goes from the
 * mouse handlers through TakeFieldPoint or TakeStripPoint into the fields, then through
 * ShowDraggedColour into the boxes. An edit goes the other way through TakeTypedColour, which also
 * rewrites the boxes. Alpha stands outside this conversion and, once the window is built, changes
 * only through its own box. OnDraw paints the field, the strip and the markers afresh from the
 * current fields.
 */
#include "screens/dialogs/ColourPickerActivity.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/ColourHelpers.h"
#include "platform/MathHelpers.h"
#include "platform/TextHelpers.h"
#include "render/Canvas.h"
#include "screens/dialogs/ColourPickedCallback.h"
#include "toolkit/Button.h"
#include "toolkit/ButtonAction.h"
#include "toolkit/KeyCodes.h"
#include "toolkit/Label.h"
#include "toolkit/Textbox.h"
#include "toolkit/TextboxAction.h"
#include "toolkit/WidgetDrawing.h"

namespace
{
constexpr int kWidth = 266;
constexpr int kHeight = 175;
// The row of boxes, label and button, from the bottom edge, and its height.
constexpr int kRowFromBottom = 23;
constexpr int kRowHeight = 17;
constexpr int kChannelBoxWidth = 30;
constexpr int kChannelDigits = 3;

// The field and the strip, relative to the window: their first pixel and their extent.
constexpr int kAreaLeft = 5;
constexpr int kFieldTop = 5;
// Each row stands for two saturation steps, so 128 rows cover the 256 levels.
constexpr int kFieldRows = 128;
constexpr int kStripTop = 137;
constexpr int kStripBottom = 146;
// Where a press starts a drag, in the rows and columns from (kAreaLeft, kFieldTop).
constexpr int kColumns = 255;
// Counted from kFieldTop, so 132 to 142 are the window rows 137 to 147; the strip is painted from
// row 137.
constexpr int kStripFirstRow = 132;
constexpr int kStripLastRow = 142;
constexpr int kMaxHue = 359;
constexpr int kMaxByte = 255;
// The single-precision hue of one field column.
constexpr float kHuePerColumn = 359.0f / 255.0f;
constexpr int kMarkerArm = 5;
const ui::Colour kFrameGrey{180, 180, 180, 255};

int ClampInt(int number, int lowest, int highest)
{
    return std::min(std::max(number, lowest), highest);
}
} // namespace

class ColourPickerActivity::OkayAction : public ui::ButtonAction
{
public:
    explicit OkayAction(ColourPickerActivity* window) : window(window) {}
    void OnClicked(ui::Button*) override { window->PickColour(); }

private:
    ColourPickerActivity* window;
};

class ColourPickerActivity::ColourChange : public ui::TextboxAction
{
public:
    explicit ColourChange(ColourPickerActivity* window) : window(window) {}
    void OnTextChanged(ui::Textbox*) override { window->TakeTypedColour(); }

private:
    ColourPickerActivity* window;
};

ColourPickerActivity::ColourPickerActivity(ui::Colour initial, ColourPickedCallback* callback)
    : WindowActivity(ui::Vec2i(-1, -1), ui::Vec2i(kWidth, kHeight)), callback(callback)
{
    Show();
    // Boxes 30 pixels wide placed 35 apart leave gaps of five.
    redBox = AddChannelBox(5);
    greenBox = AddChannelBox(40);
    blueBox = AddChannelBox(75);
    alphaBox = AddChannelBox(110);
    hexLabel =
        new ui::Label(ui::Vec2i(150, kHeight - kRowFromBottom), ui::Vec2i(53, kRowHeight), "0xFFFFFFFF");
    AddComponent(hexLabel);
    auto* done = new ui::Button(ui::Vec2i(kWidth - 45, kHeight - kRowFromBottom), ui::Vec2i(40, kRowHeight),
                                "Done", "");
    done->SetAction(new OkayAction(this));
    AddComponent(done);
    ConfirmButton = done;

    // All four boxes and the label must exist by now, because UpdateTextboxes writes to them
    // without a null check. It replaces the texts they were created with.
    RgbToHsv(initial.Red, initial.Green, initial.Blue, &hue, &saturation, &value);
    alpha = initial.Alpha;
    UpdateTextboxes(initial.Red, initial.Green, initial.Blue, initial.Alpha);
}

ColourPickerActivity::~ColourPickerActivity()
{
    // Deleting null does nothing, so a picker without a callback needs no check here.
    delete callback;
}

ui::Textbox* ColourPickerActivity::AddChannelBox(int x)
{
    auto* box = new ui::Textbox(ui::Vec2i(x, kHeight - kRowFromBottom),
                                ui::Vec2i(kChannelBoxWidth, kRowHeight), "255", "");
    // Three digits still allow 999, which is why TakeTypedColour limits what it reads.
    box->SetMaxLength(kChannelDigits);
    box->SetInputKind(ui::Textbox::InputDigits);
    box->SetAction(new ColourChange(this));
    AddComponent(box);
    return box;
}

void ColourPickerActivity::UpdateTextboxes(int red, int green, int blue, int alpha)
{
    redBox->SetText(std::to_string(red));
    greenBox->SetText(std::to_string(green));
    blueBox->SetText(std::to_string(blue));
    alphaBox->SetText(std::to_string(alpha));
    char hex[16];
    // Alpha comes first: alpha 255 with red 16, green 32 and blue 48 gives 0xFF102030. The masks
    // hold each part to two digits, so the ten characters and the terminator fit the buffer.
    std::snprintf(hex, sizeof hex, "0x%02X%02X%02X%02X", alpha & 0xFF, red & 0xFF, green & 0xFF, blue & 0xFF);
    hexLabel->SetText(hex);
}

void ColourPickerActivity::TakeTypedColour()
{
    // A typed 300 counts as 255, and the box is rewritten to show that.
    const int red = ClampInt(ParseInt(redBox->GetText()), 0, kMaxByte);
    const int green = ClampInt(ParseInt(greenBox->GetText()), 0, kMaxByte);
    const int blue = ClampInt(ParseInt(blueBox->GetText()), 0, kMaxByte);
    alpha = ClampInt(ParseInt(alphaBox->GetText()), 0, kMaxByte);
    RgbToHsv(red, green, blue, &hue, &saturation, &value);
    // The boxes get the limited numbers themselves, not a conversion back from HSV, so rounding
    // cannot alter what was typed.
    UpdateTextboxes(red, green, blue, alpha);
}

void ColourPickerActivity::PickColour()
{
    // Read from the boxes because the whole-number HSV fields need not convert back to exactly the
    // same colour. Alpha has no such second form and comes from its field.
    const ui::Colour picked(ParseInt(redBox->GetText()) & 0xFF, ParseInt(greenBox->GetText()) & 0xFF,
                            ParseInt(blueBox->GetText()) & 0xFF, alpha);
    if (callback)
        callback->ColourChosen(picked);
    Dismiss();
}

void ColourPickerActivity::OnCancelRequested(int)
{
    // The callback is not called, so the owner receives no colour.
    Dismiss();
}

void ColourPickerActivity::OnKeyDown(int key, uint16_t, bool, bool, bool)
{
    if (key != ui::Key::Tab)
        return;
    ui::Textbox* const cycle[] = {redBox, greenBox, blueBox, alphaBox};
    for (int i = 0; i < 4; ++i)
        if (cycle[i]->IsFocused())
        {
            // The remainder wraps from the alpha box, index 3, back to the red box, index 0. With
            // no box focused, Tab changes nothing here.
            cycle[(i + 1) % 4]->FocusAndSelectAll();
            return;
        }
}

void ColourPickerActivity::TakeFieldPoint(int x, int y)
{
    const int column = x - Position.X - kAreaLeft;
    const int row = y - Position.Y - kFieldTop;
    // Column 100 gives 140.78, cut to hue 140. A column left of the field is negative and becomes
    // hue 0.
    hue = ClampInt(static_cast<int>(column * kHuePerColumn), 0, kMaxHue);
    // Row 0 is full saturation 255 and row 127 gives 1; row 128, which OnMouseDown still accepts,
    // gives -1 and is raised to 0.
    saturation = ClampInt(kMaxByte - 2 * row, 0, kMaxByte);
}

void ColourPickerActivity::TakeStripPoint(int x)
{
    value = ClampInt(x - Position.X - kAreaLeft, 0, kMaxByte);
}

void ColourPickerActivity::ShowDraggedColour()
{
    int red, green, blue;
    HsvToRgb(hue, saturation, value, &red, &green, &blue);
    UpdateTextboxes(red, green, blue, alpha);
}

void ColourPickerActivity::OnMouseDown(int x, int y, unsigned)
{
    const int column = x - Position.X - kAreaLeft;
    const int row = y - Position.Y - kFieldTop;
    // The field and the strip share the same columns, so one test rules out both.
    if (column < 0 || column > kColumns)
        return;
    // The two row ranges do not meet, so a single press starts at most one kind of drag. Rows 129
    // to 131 between them start none.
    if (row >= 0 && row <= kFieldRows)
    {
        draggingField = true;
        TakeFieldPoint(x, y);
    }
    if (row >= kStripFirstRow && row <= kStripLastRow)
    {
        draggingStrip = true;
        TakeStripPoint(x);
    }
    if (draggingField || draggingStrip)
        ShowDraggedColour();
}

void ColourPickerActivity::OnMouseMove(int x, int y, int, int)
{
    // There is no area test here: once started, a drag may leave its area, and the limits in the
    // Take methods hold the colour at the nearest edge.
    if (draggingField)
        TakeFieldPoint(x, y);
    if (draggingStrip)
        TakeStripPoint(x);
    if (draggingField || draggingStrip)
        ShowDraggedColour();
}

void ColourPickerActivity::OnMouseUp(int x, int y, unsigned)
{
    if (!draggingField && !draggingStrip)
        return;
    ShowDraggedColour();
    // The release position still moves the markers, but the boxes keep the colour of the last move.
    if (draggingField)
        TakeFieldPoint(x, y);
    if (draggingStrip)
        TakeStripPoint(x);
    draggingField = false;
    draggingStrip = false;
}

void ColourPickerActivity::OnDraw()
{
    Canvas& canvas = ui::ScreenCanvas();
    const int x = Position.X;
    const int y = Position.Y;
    canvas.FillRectangle(x - 2, y - 2, Size.X + 3, Size.Y + 3, 0, 0, 0, alpha);
    canvas.StrokeRectangle(x, y, Size.X, Size.Y, 255, 255, 255, 255);
    // The frames lie one pixel outside the painted areas: 258 by 130 surrounds 256 columns and 128
    // rows, and 12 rows surround the ten of the strip.
    ui::OutlineBox(canvas, x + 4, y + 4, 258, 130, kFrameGrey);
    ui::OutlineBox(canvas, x + 4, y + 136, 258, 12, kFrameGrey);

    int red, green, blue;
    // Here i is the saturation lost, going up by two for each painted row, which mirrors the
    // formula in TakeFieldPoint.
    for (int i = 0; i < 2 * kFieldRows; i += 2)
    {
        int lastColumn = -1;
        for (int h = 0; h <= kMaxHue; ++h)
        {
            const int column = RampToByte(h, 0, kMaxHue);
            // Neighbouring hues can fall on the same column. Only the first is painted, so that no
            // pixel is mixed with alpha twice.
            if (column == lastColumn)
                continue;
            lastColumn = column;
            HsvToRgb(h, kMaxByte - i, value, &red, &green, &blue);
            canvas.MixPixel(x + kAreaLeft + column, y + kFieldTop + i / 2, red, green, blue, alpha);
        }
    }
    // The strip shows the current hue and saturation at each value, while the field above shows
    // each hue and saturation at the current value; dragging in one therefore recolours the other.
    for (int v = 0; v <= kMaxByte; ++v)
    {
        HsvToRgb(hue, saturation, v, &red, &green, &blue);
        for (int row = kStripTop; row <= kStripBottom; ++row)
            canvas.MixPixel(x + kAreaLeft + v, y + row, red, green, blue, alpha);
    }

    const int cx = x + kAreaLeft + RampToByte(hue, 0, kMaxHue);
    // Saturation 255 puts the marker on row 0, and 0 puts it on row 127, the last painted row.
    const int cy = y + kFieldTop + (kMaxByte - saturation) / 2;
    // Four separate arms leave the centre pixel uncovered, so the chosen colour stays visible.
    canvas.ContrastLine(cx, cy - kMarkerArm, cx, cy - 1);
    canvas.ContrastLine(cx, cy + 1, cx, cy + kMarkerArm);
    canvas.ContrastLine(cx - kMarkerArm, cy, cx - 1, cy);
    canvas.ContrastLine(cx + 1, cy, cx + kMarkerArm, cy);
    // Limited to 254 because the marker is two columns wide; at value 255 it covers columns 254
    // and 255 and stays inside the strip.
    const int vx = x + kAreaLeft + static_cast<int>(ClampFloat(value, 0, kMaxByte - 1));
    canvas.ContrastLine(vx, y + kStripTop, vx, y + kStripBottom);
    canvas.ContrastLine(vx + 1, y + kStripTop, vx + 1, y + kStripBottom);
}
