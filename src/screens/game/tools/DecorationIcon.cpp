/*
 * Paints the small button picture for a decoration tool. FillColumns lays down the background for
 * the tool's id, then a blend tool gets its sign and the clear tool a cross. The background must
 * come first, as it overwrites the whole icon.
 */
#include "screens/game/tools/DecorationIcon.h"

#include "physics/painting/DecorationMode.h"
#include "render/PixelBuffer.h"
#include "screens/game/tools/DecorationTool.h"

#include <cstdint>

namespace
{
constexpr int kIconWidth = 26;
constexpr int kIconHeight = 14;
constexpr uint32_t kBlendBackground = 0x313131;

// Each channel must fit in 8 bits, or it would spill into its neighbour.
uint32_t Pack(unsigned r, unsigned g, unsigned b)
{
    return (r << 16) | (g << 8) | b;
}

// The colour as it shows over black, alpha applied.
uint32_t PremultipliedColour(ui::Colour colour)
{
    return Pack(colour.Red * colour.Alpha / 256u, colour.Green * colour.Alpha / 256u,
                colour.Blue * colour.Alpha / 256u);
}

// A sweep from green to blue along the width.
uint32_t SmudgeColumn(int column)
{
    const uint32_t c = 65025u - 1275u * static_cast<uint32_t>(column);
    return (c & ~0xFFu) | ((130050u - c) >> 8);
}

// The channel turned half-way round the colour wheel, so the cross stands out on the colour.
unsigned OppositeChannel(unsigned channel)
{
    // Adds about half the range and wraps round: 200 becomes 327, wraps to 71 and is scaled to 70,
    // while 0 becomes 126.
    return ((channel + 127u) % 256u) * 255u >> 8;
}

void FillColumns(PixelBuffer& icon, int toolId, ui::Colour colour)
{
    for (int k = 0; k < kIconWidth; k++)
    {
        // Tools not handled below, such as the blend tools, keep this plain background.
        uint32_t pixel = kBlendBackground;
        if (toolId == DecorSet || toolId == DecorClear)
            pixel = PremultipliedColour(colour);
        else if (toolId == DecorSmudge)
            pixel = SmudgeColumn(k);
        // Rows are addressed with the constant width, so the icon must have been created at
        // exactly this size.
        for (int row = 0; row < kIconHeight; row++)
            icon.pixels[row * kIconWidth + k] = pixel;
    }
}

void PutPixel(PixelBuffer& icon, int x, int y, uint32_t pixel)
{
    // Pixels outside the icon are dropped instead of being written past the buffer.
    if (x >= 0 && x < icon.width && y >= 0 && y < icon.height)
        icon.pixels[y * icon.width + x] = pixel;
}

void DrawCross(PixelBuffer& icon, ui::Colour colour)
{
    const uint32_t pixel =
        Pack(OppositeChannel(colour.Red), OppositeChannel(colour.Green), OppositeChannel(colour.Blue));
    // Draws both diagonals at once, two pixels thick, over rows 3 to 10. At j = 9 it sets columns
    // 9 and 10 and their mirror images 16 and 17; at j = 16 the sides have swapped.
    for (int j = 9; j <= 16; j++)
    {
        const int row = j - 6;
        PutPixel(icon, j, row, pixel);
        PutPixel(icon, j + 1, row, pixel);
        PutPixel(icon, 25 - j, row, pixel);
        PutPixel(icon, 26 - j, row, pixel);
    }
}

struct BlendGlyph
{
    int toolId;
    char glyph;
    int y;
};
// y is the glyph's top offset, set per sign; the multiply sign sits one pixel higher than the
// others.
constexpr BlendGlyph kBlendGlyphs[] = {
    {DecorAdd, '+', 4},
    {DecorSubtract, '-', 4},
    {DecorMultiply, 'x', 3},
    {DecorDivide, '/', 4},
};
constexpr int kGlyphX = 11;
} // namespace

// The icon is allocated with new and passes to the caller, who must delete it.
PixelBuffer* CreateDecorationIcon(const DecorationTool& tool)
{
    auto* icon = new PixelBuffer(kIconWidth, kIconHeight);
    FillColumns(*icon, tool.toolId, tool.colour);
    for (const BlendGlyph& entry : kBlendGlyphs)
    {
        // The sign is drawn fully opaque, whatever the alpha of the tool's colour.
        if (entry.toolId == tool.toolId)
            icon->AddGlyph(kGlyphX, entry.y, entry.glyph, tool.colour.Red, tool.colour.Green,
                           tool.colour.Blue, 255);
    }
    if (tool.toolId == DecorClear)
        DrawCross(*icon, tool.colour);
    return icon;
}
