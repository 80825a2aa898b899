#pragma once

#include <cstdint>

#include "toolkit/Colour.h"
#include "toolkit/WindowActivity.h"

class ColourPickedCallback;
namespace ui
{
class Label;
class Textbox;
} // namespace ui

// The decoration colour picker: a hue/saturation field and a value strip to drag in, four boxes for red,
// green, blue and alpha, the colour in hexadecimal and "Done". The colour is edited in HSV form while
// dragging and in RGB form in the boxes; each rewrites the other. The alpha also sets how opaque the
// window paints itself. Only "Done" and Return report the colour.
class ColourPickerActivity : public WindowActivity
{
public:
    // Shows the picker with the colour; takes the callback over (null allowed).
    ColourPickerActivity(ui::Colour initial, ColourPickedCallback* callback);
    ~ColourPickerActivity() override;

    // Writes the numbers into the four boxes and the hexadecimal label ("0xAARRGGBB").
    virtual void UpdateTextboxes(int red, int green, int blue, int alpha);

    int GetHue() const { return hue; }
    int GetSaturation() const { return saturation; }
    int GetValue() const { return value; }
    int GetAlpha() const { return alpha; }

protected:
    void OnDraw() override;
    void OnCancelRequested(int method) override;
    void OnMouseMove(int x, int y, int dx, int dy) override;
    void OnMouseDown(int x, int y, unsigned button) override;
    void OnMouseUp(int x, int y, unsigned button) override;
    void OnKeyDown(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;

private:
    class OkayAction;
    class ColourChange;

    int hue = 0;
    int saturation = 0;
    int value = 0;
    int alpha = 0;
    bool draggingField = false;
    bool draggingStrip = false;
    ui::Textbox* redBox = nullptr;
    ui::Textbox* greenBox = nullptr;
    ui::Textbox* blueBox = nullptr;
    ui::Textbox* alphaBox = nullptr;
    ui::Label* hexLabel = nullptr;
    ColourPickedCallback* callback;

    ui::Textbox* AddChannelBox(int x);
    // Reads the boxes back after an edit, limited to 255 each, and rewrites them.
    void TakeTypedColour();
    void PickColour();
    // The hue and saturation of a field point, and the value of a strip column, limited to their ranges.
    void TakeFieldPoint(int x, int y);
    void TakeStripPoint(int x);
    // The boxes from the HSV colour being dragged.
    void ShowDraggedColour();
};
