/*
 * Describes the empty type that serves as the eraser in the menu, and draws its icon. It has no
 * step and no transitions, but unlike its neighbours here it supplies an icon function, which
 * builds a new buffer on each call.
 */
#include "physics/element_types/Element_NONE.h"

#include "render/PixelBuffer.h"

Element_NONE::Element_NONE()
{
    InternalName = "DEFAULT_PT_NONE";
    Name = "";
    Colour = 0x000000;
    MenuVisible = 1;
    MenuSection = 11;
    Available = 1;
    Advection = 0.0f;
    AirDrag = 0.0f;
    AirLoss = 1.0f;
    Loss = 0.0f;
    Collision = 0.0f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 1;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 0;
    Description = "Erases particles.";
    Properties = 0;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = nullptr;
    DrawFunc = &Element::BasicDraw;
    IconFunc = &Element_NONE::EraserIcon;
}

PixelBuffer* Element_NONE::EraserIcon(int width, int height)
{
    constexpr uint32_t kCrossColour = 0xFE0000;
    auto* icon = new PixelBuffer(width, height);
    const auto paint = [icon](int column, int row)
    {
        // Clips the columns on both sides. Rows start at 3, so only their upper end needs a test.
        if (column >= 0 && column < icon->width && row < icon->height)
        {
            icon->pixels[row * icon->width + column] = kCrossColour;
        }
    };
    // Width 26 gives 11, so rows 3 to 10 are drawn. Widths up to 11 give 3 or less and return the
    // icon without a cross.
    const int halfWidth = (width - 4) / 2;
    if (halfWidth <= 3)
    {
        return icon;
    }
    for (int row = 3; row < halfWidth; row++)
    {
        // Two strokes, each two pixels wide, run in opposite directions. Row 3 paints columns 9,
        // 10, 16 and 17, and they meet around column 13 in rows 6 and 7. The columns are fixed and
        // do not follow the width.
        paint(row + 6, row);
        paint(row + 7, row);
        paint(19 - row, row);
        paint(20 - row, row);
    }
    return icon;
}
