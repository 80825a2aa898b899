#include "render/field/Renderer.h"

#include "physics/Simulation.h"
#include "physics/air/Air.h"
#include "physics/air/NewtonianGravity.h"
#include "physics/particles/PixelRounding.h"
#include "physics/tables/PixelMode.h"
#include "platform/MathHelpers.h"
#include "platform/ParallelBands.h"
#include "render/field/HeatColourTable.h"

#include <algorithm>
#include <cmath>

namespace
{
// Pixels of a 4 x 4 cell as a mask: bit (row * 4 + column).
using CellPattern = uint16_t;

constexpr CellPattern PatternBit(int column, int row)
{
    return static_cast<CellPattern>(1u << (row * kCellSize + column));
}

constexpr CellPattern kEvenColumnsAndRows =
    PatternBit(0, 0) | PatternBit(2, 0) | PatternBit(0, 2) | PatternBit(2, 2);
constexpr CellPattern kOddColumnsAndRows =
    PatternBit(1, 1) | PatternBit(3, 1) | PatternBit(1, 3) | PatternBit(3, 3);
constexpr CellPattern kWholeCell = 0xFFFF;
// Rows 0 and 2 whole and the even columns of rows 1 and 3.
constexpr CellPattern kEvenColumnsOrRows =
    0x0F0F | PatternBit(0, 1) | PatternBit(2, 1) | PatternBit(0, 3) | PatternBit(2, 3);

// The pixels each plain draw style fills with the wall colour; styles 0 and 4 are drawn by their own rules.
struct StylePattern
{
    int drawStyle;
    CellPattern pixels;
};

const StylePattern kStylePatterns[] = {
    {1, PatternBit(0, 0) | PatternBit(2, 0) | PatternBit(1, 2) | PatternBit(3, 2)},
    {2, kEvenColumnsAndRows},
    {3, kWholeCell},
};

constexpr uint32_t kConductiveGrey = 0x808080;
constexpr uint32_t kEholeGrey = 0x242424;
constexpr uint32_t kDiagonalShade = 0x202020;
constexpr float kStreamlineScale = 0.125f;
constexpr int kStreamlineSteps = 1024;
constexpr int kHighestWallType = 17;

CellPattern PatternOfStyle(int drawStyle)
{
    for (const StylePattern& row : kStylePatterns)
        if (row.drawStyle == drawStyle)
            return row.pixels;
    return 0;
}

template <typename Visit> void ForEachPixel(CellPattern pattern, Visit visit)
{
    for (int row = 0; row < kCellSize; row++)
        for (int column = 0; column < kCellSize; column++)
            if (pattern & PatternBit(column, row))
                visit(column, row);
}

uint32_t Dimmed(uint32_t colour)
{
    return PackRgb(RedOf(colour) / 10, GreenOf(colour) / 10, BlueOf(colour) / 10);
}

// The map colour of one cell under the first air view the display mode has.
uint32_t AirColour(uint32_t displayMode, float pressure, float velocityX, float velocityY, float heat)
{
    if (displayMode & DisplayLayer::Pressure)
        return pressure > 0 ? PackRgb(RampToByte(pressure, 0, 8), 0, 0)
                            : PackRgb(0, 0, RampToByte(-pressure, 0, 8));
    if (displayMode & DisplayLayer::Velocity)
        return PackRgb(RampToByte(std::fabs(velocityX), 0, 8), RampToByte(pressure, 0, 8),
                       RampToByte(std::fabs(velocityY), 0, 8));
    if (displayMode & DisplayLayer::AirHeat)
    {
        int red, green, blue;
        HeatColourTable::ColourOf(heat, &red, &green, &blue);
        return PackRgb(static_cast<int>(red * 0.7), static_cast<int>(green * 0.7),
                       static_cast<int>(blue * 0.7));
    }
    float windX = std::fabs(velocityX), windY = std::fabs(velocityY);
    int red = RampToByte(windX, 0, 24) + RampToByte(windY, 0, 20);
    int green = RampToByte(windX, 0, 20) + RampToByte(windY, 0, 24);
    int blue = RampToByte(windX, 0, 24) + RampToByte(windY, 0, 20);
    if (pressure > 0)
        red += RampToByte(pressure, 0, 16);
    else
        blue += RampToByte(-pressure, 0, 16);
    return PackRgb(std::min(red, 255), std::min(green, 255), std::min(blue, 255));
}

bool InsideWarpSource(int x, int y)
{
    return x >= 1 && x < kFieldWidth && y >= 1 && y < kFieldHeight;
}

bool RowLit(const uint8_t* row)
{
    unsigned lit = 0;
    for (int cx = 0; cx < kCellsWide; cx++)
        lit |= row[cx];
    return lit != 0;
}

// Spreads and fades one fire map in place, row by row from the top left: a cell becomes (8 · itself +
// its eight neighbours) / 16 − 4, or 0 below 5, taking the new values of the cells above it and of the
// one to its left; cells beyond the map count as 0. All but the left neighbour are summed a row at a
// time before the row is walked, and a row with no fire in or beside it stays dark.
void DecayFireMap(uint8_t (&map)[kCellsHigh][kCellsWide])
{
    int sums[kCellsWide];
    bool aboveLit = false, rowLit = RowLit(map[0]);
    for (int cy = 0; cy < kCellsHigh; cy++)
    {
        const bool belowLit = cy + 1 < kCellsHigh && RowLit(map[cy + 1]);
        uint8_t* row = map[cy];
        if (!aboveLit && !rowLit && !belowLit)
        {
            rowLit = belowLit;
            continue;
        }
        for (int cx = 0; cx < kCellsWide - 1; cx++)
            sums[cx] = 8 * row[cx] + row[cx + 1];
        sums[kCellsWide - 1] = 8 * row[kCellsWide - 1];
        for (int neighbour : {cy - 1, cy + 1})
        {
            if (neighbour < 0 || neighbour >= kCellsHigh)
                continue;
            const uint8_t* line = map[neighbour];
            sums[0] += line[0] + line[1];
            for (int cx = 1; cx < kCellsWide - 1; cx++)
                sums[cx] += line[cx - 1] + line[cx] + line[cx + 1];
            sums[kCellsWide - 1] += line[kCellsWide - 2] + line[kCellsWide - 1];
        }
        int left = 0;
        unsigned lit = 0;
        for (int cx = 0; cx < kCellsWide; cx++)
        {
            int spread = (sums[cx] + left) >> 4;
            left = spread < 5 ? 0 : spread - 4;
            row[cx] = static_cast<uint8_t>(left);
            lit |= static_cast<unsigned>(left);
        }
        aboveLit = lit != 0;
        rowLit = belowLit;
    }
}

// A burning cell as the pixels of a cell near it see it: its fire colour and its place among the 3 x 3
// cells around that cell, which picks the kernel weights of the cell's pixels.
struct FireSource
{
    int red, green, blue;
    int row, column;
};

constexpr int kCellPixels = kCellSize * kCellSize;

// The kernel weights of a cell's 4 x 4 pixels, in their row order, by the place of the burning cell.
using GlowWindows = uint16_t[3][3][kCellPixels];

// The kernel cut into windows; false when a weight lies outside 0..257, where the product of a fire
// value and the weight would not fit 16 bits.
bool CutGlowWindows(const int32_t (*kernel)[Renderer::kFireKernelSize], GlowWindows& windows)
{
    for (int row = 0; row < 3; row++)
        for (int column = 0; column < 3; column++)
            for (int i = 0; i < kCellPixels; i++)
            {
                int32_t weight = kernel[row * kCellSize + i / kCellSize][column * kCellSize + i % kCellSize];
                if (weight < 0 || weight > 257)
                    return false;
                windows[row][column][i] = static_cast<uint16_t>(weight);
            }
    return true;
}

// A burning cell's fire channels and the weights they reach a cell's pixels with.
struct WindowedSource
{
    uint16_t fire[3];
    const uint16_t* weights;
};

// Adds the sources' glows in their order to a cell's pixels, held as 16 red, 16 green and 16 blue
// channels. Inlined, the loops would be unrolled into scalar steps before they could be vectorised.
[[gnu::noinline]] void AddGlows(uint16_t* __restrict channels, const WindowedSource* __restrict sources,
                                int count)
{
    for (int s = 0; s < count; s++)
        for (int c = 0; c < 3; c++)
            for (int i = 0; i < kCellPixels; i++)
                channels[c * kCellPixels + i] =
                    AccumulateProduct(static_cast<uint16_t>(sources[s].fire[c] * sources[s].weights[i]),
                                      channels[c * kCellPixels + i]);
}

// Adds the glows to the 4 x 4 pixels of one cell, each pixel taking them in the sources' order.
void AddGlowToCell(uint32_t* topLeft, const FireSource* sources, int count, const GlowWindows& windows)
{
    WindowedSource windowed[9];
    for (int s = 0; s < count; s++)
        windowed[s] = {{static_cast<uint16_t>(sources[s].red), static_cast<uint16_t>(sources[s].green),
                        static_cast<uint16_t>(sources[s].blue)},
                       windows[sources[s].row][sources[s].column]};
    uint16_t channels[3 * kCellPixels];
    for (int i = 0; i < kCellPixels; i++)
    {
        uint32_t pixel = topLeft[i / kCellSize * kScreenWidth + i % kCellSize];
        channels[i] = static_cast<uint16_t>(RedOf(pixel));
        channels[kCellPixels + i] = static_cast<uint16_t>(GreenOf(pixel));
        channels[2 * kCellPixels + i] = static_cast<uint16_t>(BlueOf(pixel));
    }
    AddGlows(channels, windowed, count);
    for (int i = 0; i < kCellPixels; i++)
        topLeft[i / kCellSize * kScreenWidth + i % kCellSize] =
            PackRgb(channels[i], channels[kCellPixels + i], channels[2 * kCellPixels + i]);
}

// The same for a kernel of any weights, a pixel row at a time.
void AddGlowToCell(uint32_t* topLeft, const FireSource* sources, int count,
                   const int32_t (*kernel)[Renderer::kFireKernelSize])
{
    for (int row = 0; row < kCellSize; row++)
    {
        uint32_t* pixels = topLeft + row * kScreenWidth;
        int red[kCellSize], green[kCellSize], blue[kCellSize];
        for (int i = 0; i < kCellSize; i++)
        {
            red[i] = RedOf(pixels[i]);
            green[i] = GreenOf(pixels[i]);
            blue[i] = BlueOf(pixels[i]);
        }
        for (int s = 0; s < count; s++)
        {
            const int32_t* weights = &kernel[sources[s].row * kCellSize + row][sources[s].column * kCellSize];
            for (int i = 0; i < kCellSize; i++)
            {
                red[i] = AccumulateChannel(sources[s].red, red[i], weights[i]);
                green[i] = AccumulateChannel(sources[s].green, green[i], weights[i]);
                blue[i] = AccumulateChannel(sources[s].blue, blue[i], weights[i]);
            }
        }
        for (int i = 0; i < kCellSize; i++)
            pixels[i] = PackRgb(red[i], green[i], blue[i]);
    }
}

// Cells a fire cell's glow reaches: one more row and column than the fire maps, as each cell's kernel
// starts a cell above and to the left of it and spans three cells.
constexpr int kCoveredCellRows = kCellsHigh + 1;
constexpr int kCoveredCellColumns = kCellsWide + 1;
static_assert(kCoveredCellRows * kCellSize <= kScreenHeight &&
              kCoveredCellColumns * kCellSize <= kScreenWidth);
// A glowing row is cheap beside a hand-over to another thread: bands take several.
constexpr int kGlowingRowsPerBand = 4;

// The fire colours packed, with a border of unlit cells, so that each covered cell finds its burning
// neighbours without bounds checks.
using LitCells = uint32_t[kCoveredCellRows + 2][kCoveredCellColumns + 2];

bool AnyLit(const uint32_t* row)
{
    uint32_t lit = 0;
    for (int column = 0; column < kCoveredCellColumns + 2; column++)
        lit |= row[column];
    return lit != 0;
}

// Adds the glow of the burning cells around each cell of one covered row to its pixels.
void AddGlowToRow(uint32_t* target, int cellRow, const LitCells& lit, const GlowWindows* windows,
                  const int32_t (*kernel)[Renderer::kFireKernelSize])
{
    for (int cellColumn = 0; cellColumn < kCoveredCellColumns; cellColumn++)
    {
        const uint32_t* above = &lit[cellRow][cellColumn];
        const uint32_t* row = &lit[cellRow + 1][cellColumn];
        const uint32_t* below = &lit[cellRow + 2][cellColumn];
        if (!(above[0] | above[1] | above[2] | row[0] | row[1] | row[2] | below[0] | below[1] | below[2]))
            continue;
        FireSource sources[9];
        int count = 0;
        for (int dy = 0; dy < 3; dy++)
            for (int dx = 0; dx < 3; dx++)
                if (uint32_t colour = lit[cellRow + dy][cellColumn + dx])
                    sources[count++] = {RedOf(colour), GreenOf(colour), BlueOf(colour), 2 - dy, 2 - dx};
        uint32_t* topLeft = target + cellRow * kCellSize * kScreenWidth + cellColumn * kCellSize;
        if (windows)
            AddGlowToCell(topLeft, sources, count, *windows);
        else
            AddGlowToCell(topLeft, sources, count, kernel);
    }
}

// The blobs that soften walls under the Blob layer.
enum class BlobKind
{
    Colour,
    Grey,
    Dark
};
} // namespace

void Renderer::PaintAirMaps()
{
    if ((displayMode & DisplayLayer::AirHeat) && !simulation->ambientHeatEnable)
        return;
    if (!(displayMode & DisplayLayer::AirMask))
        return;
    const Simulation& sim = *simulation;
    for (int cy = 0; cy < kCellsHigh; cy++)
        for (int cx = 0; cx < kCellsWide; cx++)
        {
            uint32_t colour = AirColour(displayMode, sim.pressure[cy][cx], sim.airVelocityX[cy][cx],
                                        sim.airVelocityY[cy][cx], sim.ambientHeat[cy][cx]);
            FillSolid(cx * kCellSize, cy * kCellSize, kCellSize, kCellSize,
                      spotlightElement ? Dimmed(colour) : colour);
        }
}

void Renderer::PaintGravityField()
{
    if (!gravityFieldShown)
        return;
    const Simulation& sim = *simulation;
    for (int cy = 0; cy < kCellsHigh; cy++)
        for (int cx = 0; cx < kCellsWide; cx++)
        {
            float gx = sim.gravityX[cy][cx], gy = sim.gravityY[cy][cx];
            if (std::fabs(gx) <= 0.001f && std::fabs(gy) <= 0.001f)
                continue;
            // Any alpha above 257 saturates white, so the clamp keeps the picture and the arithmetic sound.
            int alpha = static_cast<int>(ClampFloat((std::fabs(gx) + std::fabs(gy)) * 20, 0, 1024));
            float x = static_cast<float>(cx * kCellSize), y = static_cast<float>(cy * kCellSize);
            for (int step = 0; step < 4; step++)
            {
                x -= gx * 0.5f;
                y -= gy * 0.5f;
                AccumulatePixel(RoundToPixel(x), RoundToPixel(y), 255, 255, 255, alpha);
            }
        }
}

void Renderer::PaintWalls()
{
    const Simulation& sim = *simulation;
    for (int cy = 0; cy < kCellsHigh; cy++)
        for (int cx = 0; cx < kCellsWide; cx++)
        {
            int wall = sim.wallMap[cy][cx];
            if (wall < 1 || wall > kHighestWallType)
                continue;
            const WallType& type = sim.wallTypes[wall];
            bool powered = sim.electricMap[cy][cx] != 0;
            PaintWallCell(cx, cy, wall, powered);
            if (type.glowColour && powered)
            {
                fireRed[cy][cx] = static_cast<uint8_t>((RedOf(type.glowColour) * 255) >> 8);
                fireGreen[cy][cx] = static_cast<uint8_t>((GreenOf(type.glowColour) * 255) >> 8);
                fireBlue[cy][cx] = static_cast<uint8_t>((BlueOf(type.glowColour) * 255) >> 8);
            }
        }
}

void Renderer::PaintWallCell(int cx, int cy, int wall, bool powered)
{
    const WallType& type = simulation->wallTypes[wall];
    uint32_t colour = spotlightElement ? Dimmed(type.colour) : type.colour;
    uint32_t glow = spotlightElement ? Dimmed(type.glowColour) : type.glowColour;
    int x0 = cx * kCellSize, y0 = cy * kCellSize;
    bool blobs = (renderMode & PixelMode::Blob) != 0;
    auto put = [&](CellPattern pattern, uint32_t pixel)
    { ForEachPixel(pattern, [&](int column, int row) { PutPixel(x0 + column, y0 + row, pixel); }); };
    auto blob = [&](CellPattern pattern, BlobKind kind)
    {
        ForEachPixel(pattern,
                     [&](int column, int row)
                     {
                         int x = x0 + column, y = y0 + row;
                         if (kind == BlobKind::Colour)
                             ColourBlob(x, y, RedOf(colour), GreenOf(colour), BlueOf(colour));
                         else if (kind == BlobKind::Grey)
                             GreyBlob(x, y);
                         else
                             DarkBlob(x, y);
                     });
    };
    switch (type.drawStyle)
    {
    case 0:
        if (wall == WL_EWALL)
        {
            CellPattern pattern = powered ? kOddColumnsAndRows : kEvenColumnsOrRows;
            put(pattern, colour);
            if (blobs)
                blob(pattern, BlobKind::Grey);
        }
        else if (wall == WL_CNDTW)
        {
            put(kEvenColumnsAndRows, colour);
            put(kWholeCell & ~kEvenColumnsAndRows, kConductiveGrey);
            if (blobs)
                ForEachPixel(kWholeCell,
                             [&](int column, int row) {
                                 blob(PatternBit(column, row),
                                      (column % 2 || row % 2) ? BlobKind::Grey : BlobKind::Colour);
                             });
        }
        else if (wall == WL_EHOLE)
        {
            if (powered)
            {
                put(kWholeCell, kEholeGrey);
                put(kEvenColumnsAndRows, 0);
            }
            else
                put(kEvenColumnsAndRows, kEholeGrey);
            if (blobs)
            {
                blob(powered ? kWholeCell : kEvenColumnsAndRows, BlobKind::Dark);
                if (powered)
                    put(kEvenColumnsAndRows, 0);
            }
        }
        else if (wall == WL_STRM)
            PaintStreamline(cx, cy);
        break;
    case 4:
        PaintDiagonalWall(x0, y0, colour, glow, false);
        if (blobs)
            PaintDiagonalWall(x0, y0, colour, glow, true);
        break;
    default:
        put(PatternOfStyle(type.drawStyle), colour);
        if (blobs)
            blob(PatternOfStyle(type.drawStyle), BlobKind::Colour);
        break;
    }
}

void Renderer::PaintDiagonalWall(int x0, int y0, uint32_t colour, uint32_t glow, bool blobOnDiagonal)
{
    for (int row = 0; row < kCellSize; row++)
        for (int column = 0; column < kCellSize; column++)
        {
            int x = x0 + column, y = y0 + row;
            if (column == row && blobOnDiagonal)
                ColourBlob(x, y, RedOf(colour), GreenOf(colour), BlueOf(colour));
            else if (column == row)
                PutPixel(x, y, colour);
            else
                PutPixel(x, y, column == (row + 1) % kCellSize ? glow : kDiagonalShade);
        }
}

void Renderer::PaintStreamline(int cx, int cy)
{
    const Simulation& sim = *simulation;
    int x0 = cx * kCellSize, y0 = cy * kCellSize;
    int startX = x0 + 2, startY = y0 + 2;
    float x = static_cast<float>(startX), y = static_cast<float>(startY);
    float vx = sim.airVelocityX[cy][cx] * kStreamlineScale, vy = sim.airVelocityY[cy][cx] * kStreamlineScale;
    if (vx == 0 && vy == 0)
    {
        PaintWallGlyph(x0, y0 - 2);
        AccumulatePixel(startX, startY, 255, 255, 255, 255);
        return;
    }
    bool departed = false;
    for (int step = 0; step < kStreamlineSteps; step++)
    {
        int px = RoundToPixel(x), py = RoundToPixel(y);
        departed = departed || px != startX || py != startY;
        if (departed && (px < 0 || px >= kFieldWidth || py < 0 || py >= kFieldHeight))
            break;
        AccumulatePixel(px, py, 255, 255, 255, 64);
        if (departed)
        {
            int cellX = px / kCellSize, cellY = py / kCellSize;
            vx = sim.airVelocityX[cellY][cellX] * kStreamlineScale;
            vy = sim.airVelocityY[cellY][cellX] * kStreamlineScale;
            if (sim.wallMap[cellY][cellX] == WL_STRM && (cellX != cx || cellY != cy))
                break;
        }
        x += vx;
        y += vy;
    }
    PaintWallGlyph(x0, y0 - 2);
}

void Renderer::PaintFire()
{
    if (!(renderMode & PixelMode::FireMask))
        return;
    // A cell's glow uses its own value, which only its own decay changes, so all glows can go first.
    AddFireGlow();
    DecayFireMaps();
}

void Renderer::DecayFireMaps()
{
    DecayFireMap(fireRed);
    DecayFireMap(fireGreen);
    DecayFireMap(fireBlue);
}

void Renderer::AddFireGlow()
{
    int32_t halvedKernel[kFireKernelSize][kFireKernelSize];
    const int32_t(*kernel)[kFireKernelSize] = fireKernel;
    if (spotlightElement)
    {
        for (int row = 0; row < kFireKernelSize; row++)
            for (int column = 0; column < kFireKernelSize; column++)
                halvedKernel[row][column] = fireKernel[row][column] / 2;
        kernel = halvedKernel;
    }
    // A pixel takes the glow of the 3 x 3 cells around its own, in the cells' row order, as drawing the
    // cells one after another gives it. The pixels of one cell share those cells, and are done together.
    GlowWindows windows;
    const bool windowsFit = CutGlowWindows(kernel, windows);
    LitCells lit = {};
    for (int cy = 0; cy < kCellsHigh; cy++)
        for (int cx = 0; cx < kCellsWide; cx++)
            lit[cy + 1][cx + 1] = static_cast<uint32_t>(fireRed[cy][cx]) << 16 |
                                  static_cast<uint32_t>(fireGreen[cy][cx]) << 8 | fireBlue[cy][cx];
    // Only rows with fire in or beside them take any glow. Each covered row writes its own pixel rows
    // and reads only the fire colours, so bands of rows can be painted at once.
    int glowingRows[kCoveredCellRows];
    int glowingRowCount = 0;
    for (int cellRow = 0; cellRow < kCoveredCellRows; cellRow++)
        if (AnyLit(lit[cellRow]) || AnyLit(lit[cellRow + 1]) || AnyLit(lit[cellRow + 2]))
            glowingRows[glowingRowCount++] = cellRow;
    RunInBands(glowingRowCount, kGlowingRowsPerBand,
               [&](int, int begin, int end)
               {
                   for (int i = begin; i < end; i++)
                       AddGlowToRow(target, glowingRows[i], lit, windowsFit ? &windows : nullptr, kernel);
               });
}

void Renderer::PaintFlash()
{
    int intensity = simulation->flashIntensity;
    if (!(renderMode & PixelMode::EffectMask) || intensity <= 0)
        return;
    int red = 100, green = 160, blue = 255, alpha = 92;
    if (intensity <= 40)
    {
        red = std::min(static_cast<int>(2.5 * intensity), 255);
        green = std::min(static_cast<int>(1.5 * intensity + 100), 255);
        alpha = std::min(static_cast<int>(2.318181818181818 * intensity), 255);
    }
    for (int y = 0; y < kFieldHeight; y++)
        for (int x = 0; x < kFieldWidth; x++)
            MixPixel(x, y, red, green, blue, alpha);
}

void Renderer::PaintGravityMask()
{
    if (!gravityMaskShown)
        return;
    for (int cy = 0; cy < kCellsHigh; cy++)
        for (int cx = 0; cx < kCellsWide; cx++)
        {
            if (!simulation->gravity->mask[cy][cx])
                continue;
            for (int row = 0; row < kCellSize; row++)
                for (int column = 0; column < kCellSize; column++)
                {
                    int x = cx * kCellSize + column, y = cy * kCellSize + row;
                    if (column == row)
                        MixPixel(x, y, 255, 200, 0, 120);
                    else
                        MixPixel(x, y, 32, 32, 32, 120);
                }
        }
}

void Renderer::PaintWarp()
{
    // Red, green and blue are displaced by different fractions of the pull, fringing the lens.
    constexpr float kChannelShift[3] = {0.75f, 0.875f, 1.0f};
    const Simulation& sim = *simulation;
    const uint32_t* frame = warpBuffer.get();
    for (int y = 0; y < kFieldHeight; y++)
        for (int x = 0; x < kFieldWidth; x++)
        {
            float gx = sim.gravityX[y / kCellSize][x / kCellSize],
                  gy = sim.gravityY[y / kCellSize][x / kCellSize];
            float centreX = x + 0.5f, centreY = y + 0.5f;
            uint32_t source[3];
            bool inside = true;
            for (int channel = 0; channel < 3 && inside; channel++)
            {
                int sourceX = TruncateToPixel(centreX - kChannelShift[channel] * gx);
                int sourceY = TruncateToPixel(centreY - kChannelShift[channel] * gy);
                inside = InsideWarpSource(sourceX, sourceY);
                if (inside)
                    source[channel] = frame[sourceY * kScreenWidth + sourceX];
            }
            if (!inside)
                continue;
            uint32_t& pixel = target[y * kScreenWidth + x];
            pixel = PackRgb(std::min(255, RedOf(pixel) + RedOf(source[0])),
                            std::min(255, GreenOf(pixel) + GreenOf(source[1])),
                            std::min(255, BlueOf(pixel) + BlueOf(source[2])));
        }
}

void Renderer::PaintWarpIfEnabled()
{
    if (displayMode & DisplayLayer::Warp)
        PaintWarp();
}

void Renderer::BuildFireKernel(float scale)
{
    // A 4 x 4 cell spread by an 8 x 8 Gaussian; the sums fill 11 x 11 of the 12 x 12 table.
    float weights[kFireKernelSize][kFireKernelSize] = {};
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            for (int k = -4; k < 4; k++)
                for (int l = -4; l < 4; l++)
                    weights[j + l + 4][i + k + 4] += expf(-0.1f * static_cast<float>(k * k + l * l));
    for (int row = 0; row < kFireKernelSize; row++)
        for (int column = 0; column < kFireKernelSize; column++)
            fireKernel[row][column] = static_cast<int32_t>(weights[row][column] * 15.9375f * scale);
}
