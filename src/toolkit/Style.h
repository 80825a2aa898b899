#pragma once

#include "toolkit/Colour.h"

class PixelBuffer;

namespace ui
{
// The look of a component: colours for each state, text placement, text insets, which border sides are
// drawn, an icon and an optional picture. Screens set the members directly.
class Style
{
public:
    enum VerticalAlign
    {
        VTop = 0,
        VMiddle = 1,
        VBottom = 2
    };
    enum HorizontalAlign
    {
        HLeft = 0,
        HCentre = 1,
        HRight = 2
    };

    // Four values for the sides of a box, in the order top, right, bottom, left.
    struct Sides
    {
        int Top;
        int Right;
        int Bottom;
        int Left;
    };

    int VerticalPlacement = VMiddle;
    int HorizontalPlacement = HCentre;

    Colour FillHover{20, 20, 20, 255};
    Colour FillNormal{0, 0, 0, 255};
    Colour FillPressed{255, 255, 255, 255};
    Colour FillDisabled{10, 10, 10, 255};

    Colour TextHover{255, 255, 255, 255};
    Colour TextNormal{255, 255, 255, 255};
    Colour TextPressed{0, 0, 0, 255};
    Colour TextDisabled{100, 100, 100, 255};

    Colour EdgeHover{255, 255, 255, 255};
    Colour EdgeNormal{200, 200, 200, 255};
    Colour EdgePressed{235, 235, 235, 255};
    // Only the tool buttons of the game screen use it, and they set it before drawing; the default look
    // leaves it transparent black.
    Colour EdgeFavourite{0, 0, 0, 0};
    Colour EdgeDisabled{100, 100, 100, 255};

    // Distance between the border and the text.
    Sides TextInsets{1, 4, 1, 4};
    // All four 1 draws one rectangle outline; otherwise one line for each side that is not 0.
    Sides EdgeWidths{1, 1, 1, 1};

    // An icon number of the canvas's icon table, drawn left of the text; 0 means none.
    int IconId = 0;

    // Keeps a copy of the picture (null clears it); the style owns the copy.
    void SetImage(const PixelBuffer* image) { Image.Reset(image); }
    // The picture held, or null.
    PixelBuffer* GetImage() const { return Image.Get(); }

private:
    // Owns the picture and copies it along with the style, so two styles never share one.
    class OwnedImage
    {
    public:
        OwnedImage() = default;
        OwnedImage(const OwnedImage& other);
        OwnedImage& operator=(const OwnedImage& other);
        ~OwnedImage();
        void Reset(const PixelBuffer* image);
        PixelBuffer* Get() const { return pointer; }

    private:
        PixelBuffer* pointer = nullptr;
    };

    OwnedImage Image;
};
} // namespace ui
