/*
 * Draws the small picture of a wall type, in any requested size. The pattern for the type's draw
 * style goes down first, then certain wall types paint their own design over it, so the order of
 * the two steps matters. All of the direct pixel writes pass through Preview::Set, which clips
 * them. The finished buffer belongs to the caller.
 */
#include "render/field/Renderer.h"

#include "physics/tables/SimulationTables.h"
#include "render/PixelBuffer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// The value DimmedColour would give for 0xFF0000, so it matches the dimmed table colours although
// it is drawn as it stands.
constexpr uint32_t kRedCross = 0xFE0000;
constexpr uint32_t kPreviewDotGlyph = 0x8D;

// The built-in wall types, read once; they never change afterwards, so previews may be made on any
// thread.
const std::vector<WallType>& WallTable()
{
    static const std::vector<WallType> table = BuildWallTypes();
    return table;
}

// Each channel scaled by 255/256, as the tool buttons have always shown them.
uint32_t DimmedColour(uint32_t colour)
{
    // The channels are handled separately so that none carries into the next: 0xFF becomes 255 *
    // 255 >> 8 = 254 and 0x80 becomes 127, while 0 stays 0. Bits above the low 24 are dropped.
    uint32_t dimmed = 0;
    for (int shift = 0; shift < 24; shift += 8)
        dimmed |= ((((colour >> shift) & 0xFF) * 255) >> 8) << shift;
    return dimmed;
}

// Borrows the buffer without owning it and takes its size once, at construction.
class Preview
{
public:
    explicit Preview(PixelBuffer* buffer) : image(buffer), w(buffer->width), h(buffer->height) {}

    void Set(int x, int y, uint32_t colour)
    {
        // The designs below use fixed coordinates that may fall outside a small picture; this test
        // lets them be cut off at the edge.
        if (x >= 0 && x < w && y >= 0 && y < h)
            image->pixels[y * w + x] = colour;
    }

    void BaseStyle(int drawStyle, uint32_t colour, uint32_t glow)
    {
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
            {
                int column = x % 4, row = y % 4;
                switch (drawStyle)
                {
                // Staggered dots on even rows: row 0 fills columns 0, 2, 4 and row 2 fills columns
                // 1, 3, 5.
                case 1:
                    if (y % 2 == 0 && x >= (y / 2) % 2 && (x - (y / 2) % 2) % 2 == 0)
                        Set(x, y, colour);
                    break;
                case 2:
                    if (y % 2 == 0 && x % 2 == 0)
                        Set(x, y, colour);
                    break;
                case 3:
                    Set(x, y, colour);
                    break;
                // A 4 x 4 tile with a diagonal in colour and the glow just to its right. In row 3
                // that neighbour would be column 4, which is column 0 of the next tile, hence the
                // extra test.
                case 4:
                    if (column == row)
                        Set(x, y, colour);
                    else if (column == row + 1 || (column == 0 && row == 3))
                        Set(x, y, glow);
                    else
                        Set(x, y, 0x1F1F1F);
                    break;
                default:
                    break;
                }
            }
    }

    // The left half gets staggered dots, the right half is solid, and a red cross goes on top.
    void Eraser(uint32_t colour)
    {
        for (int y = 0; y < h; y += 2)
            for (int x = (y / 2) % 2 + 1; x < w / 2; x += 2)
                Set(x, y, colour);
        for (int y = 0; y < h; y++)
            for (int x = w / 2; x < w; x++)
                Set(x, y, colour);
        // Two strokes, each two pixels wide, crossing near the middle. For w = 32, i runs from 17
        // down to 7, which is rows 3 to 13: the strokes start at columns 9 and 16 and end at
        // columns 19 and 6. The number of rows follows the width, not the height.
        if ((w - 4) / 2 > 3)
            for (int i = 17; i >= 21 - (w - 4) / 2; i--)
            {
                Set(26 - i, 20 - i, kRedCross);
                Set(27 - i, 20 - i, kRedCross);
                Set(i - 1, 20 - i, kRedCross);
                Set(i, 20 - i, kRedCross);
            }
    }

    void Checkered(uint32_t colour)
    {
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
                Set(x, y, (x % 2 == 0 && y % 2 == 0) ? colour : 0x7F7F7F);
    }

    // The boundary between the two halves moves one pixel right per row. The left half starts at
    // firstX; oddOnTheLeft picks which half holds the pixels whose coordinates are both odd.
    void SplitGrid(uint32_t colour, int firstX, bool oddOnTheLeft)
    {
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
            {
                bool bothOdd = (x % 2 == 1) && (y % 2 == 1);
                bool left = x < w / 4 + y;
                if (left && x < firstX)
                    continue;
                // One half gets only the both-odd pixels, a quarter of them, and the other half
                // gets the remaining three quarters. With w = 32 the boundary is at column 8 in
                // row 0 and column 13 in row 5.
                if (bothOdd == (left == oddOnTheLeft))
                    Set(x, y, colour);
            }
    }

    void ColourBands()
    {
        int channel[3] = {100, 150, 50};
        int direction[3] = {1, -1, -1};
        const int limit[3] = {150, 200, 200};
        for (int x = 0; x < w; x++)
        {
            uint32_t colour = 0;
            for (int c = 0; c < 3; c++)
            {
                // The limit caps only the colour shown, while the channel itself keeps moving. Red
                // climbs from 100 by 15 a column and shows 150 before scaling while it passes
                // through 160 to 205, giving a flat band before it falls again.
                int value = std::max(0, std::min(channel[c], limit[c]));
                colour |= static_cast<uint32_t>((value * 255) >> 8) << (16 - 8 * c);
                channel[c] += 15 * direction[c];
                if (channel[c] > 200)
                    direction[c] = -1;
                else if (channel[c] < 15)
                    direction[c] = 1;
            }
            for (int y = 0; y < h; y++)
                Set(x, y, colour);
        }
        // Two crosses side by side, the second 11 columns right of the first. In row 3 the first
        // covers columns 3, 4, 10 and 11, and its strokes meet around column 7 in rows 6 and 7.
        for (int i = 3; i < (w - 4) / 2; i++)
            for (int x : {i, i + 1, 13 - i, 14 - i, i + 11, i + 12, 24 - i, 25 - i})
                Set(x, i, kRedCross);
    }

    void Streamline()
    {
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
            {
                bool border = y == 0 || y == h - 1 || x == 0 || x == w - 1;
                Set(x, y, border ? 0x9F9F9F : 0);
            }
        image->PutGlyph(4, 2, kPreviewDotGlyph, 255, 255, 255, 255);
        // Drawn after the glyph, so the curve wins where they overlap. The cast cuts the wave to
        // -3 to 3 before 7 is added, so it stays within rows 4 to 10.
        for (int x = w / 3; x < w; x++)
            Set(x, static_cast<int>(cosf(x * 0.3f) * 3.9f) + 7, 0xFEFEFE);
    }

private:
    PixelBuffer* image;
    int w, h;
};
} // namespace

PixelBuffer* Renderer::WallPreview(int wallType, int width, int height)
{
    const std::vector<WallType>& table = WallTable();
    // Checked before anything is allocated or indexed; a number outside the table gives null.
    if (wallType < 0 || wallType >= static_cast<int>(table.size()))
        return nullptr;
    const WallType& type = table[static_cast<size_t>(wallType)];
    uint32_t colour = DimmedColour(type.colour);
    uint32_t glow = DimmedColour(type.glowColour);
    PixelBuffer* image = new PixelBuffer(width, height);
    Preview preview(image);
    preview.BaseStyle(type.drawStyle, colour, glow);
    switch (wallType)
    {
    case WL_ERASE:
        preview.Eraser(colour);
        break;
    case WL_CNDTW:
        preview.Checkered(colour);
        break;
    case WL_EWALL:
        preview.SplitGrid(colour, 0, false);
        break;
    case WL_EHOLE:
        preview.SplitGrid(colour, 1, true);
        break;
    case WL_ERASEA:
        preview.ColourBands();
        break;
    case WL_STRM:
        preview.Streamline();
        break;
    default:
        break;
    }
    return image;
}
