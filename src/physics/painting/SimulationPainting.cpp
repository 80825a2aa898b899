/*
 * Turns brush strokes, boxes and single points into particle creation and removal. PaintLine goes
 * through PaintStamp and PaintBox through PaintPoint; these two and PaintRadius resolve the flags,
 * adjust lightning and tesla values, and end in PaintCell, which alone applies the replace and
 * delete modes. Lightning is rationed through nextLightningTick, which stamps, points and radius
 * painting share. EraseRect, CreateParticleLine and CreateZigzagLine bypass PaintCell and so
 * ignore the paint flags.
 */
#include "physics/Simulation.h"
#include "physics/painting/BrushStamp.h"
#include "physics/painting/PaintValue.h"
#include "physics/particles/ParticlePixel.h"
#include "physics/tables/ElementIds.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

namespace
{
// Compared with the whole paint value, so a value that differs from the bare element number is
// painted as given.
constexpr int kLightningValue = PT_LIGH;
constexpr int kTeslaValue = PT_TESC;
// Lightning's power (and its pause, a quarter of it in frames) grows with the brush up to this.
constexpr int kMaxLightningPower = 55;
// Reached once rx + ry is 74: 4 * 73 + 7 is 299, while 4 * 74 + 7 is 303 and is cut to 300.
constexpr int kMaxTeslaVariant = 300;
// The same variant that TeslaValueForRadius gives for a zero radius.
constexpr int kBoxTeslaVariant = 7;

// PaintCell does not resolve the sentinel itself, so its callers must do so first.
int ResolveFlags(const Simulation& sim, int flags)
{
    return flags == kCurrentPaintFlags ? sim.paintFlags : flags;
}

int ClampToInt(long long value)
{
    return static_cast<int>(std::clamp(value, static_cast<long long>(std::numeric_limits<int>::min()),
                                       static_cast<long long>(std::numeric_limits<int>::max())));
}

// The tesla-coil value of a brush of this radius; wide sums keep huge radii defined.
int TeslaValueForRadius(int rx, int ry)
{
    long long variant = 4LL * (static_cast<long long>(rx) + ry) + 7;
    return MakePaintValue(kTeslaValue,
                          ClampToInt(std::min(variant, static_cast<long long>(kMaxTeslaVariant))));
}

// Radii 10 and 10 give power 20 and so a pause of 5 ticks; the cap of 55 gives 13.
int LightningPower(int rx, int ry)
{
    return ClampToInt(std::min(static_cast<long long>(rx) + ry, static_cast<long long>(kMaxLightningPower)));
}

// Any pixel outside the field stands for every other: all painting cases treat them alike.
int FieldCoordinate(long long coordinate, int size)
{
    // Coordinates on the field pass unchanged; others become -1 or size, the nearest ones outside,
    // which also fit an int.
    return static_cast<int>(std::clamp(coordinate, -1LL, static_cast<long long>(size)));
}

// Lightning may be painted once its pause has run out; painting it starts the next pause.
bool TakeLightningTurn(Simulation& sim, int pause)
{
    if (sim.tickCount < sim.nextLightningTick)
    {
        return false;
    }
    // With a pause of 0 the next turn is the current tick, so further lightning can be painted in
    // the same tick.
    sim.nextLightningTick = sim.tickCount + pause;
    return true;
}

// Whether replace and specific delete may touch the pixel: replaceElement names its particle or
// photon, or is 0.
bool ReplaceTargetAt(const Simulation& sim, int x, int y)
{
    // Reads the maps without a bounds check, so callers test IsFieldPixel first.
    return sim.replaceElement == 0 || MapEntryType(sim.particleMap[y][x]) == sim.replaceElement ||
           MapEntryType(sim.photonMap[y][x]) == sim.replaceElement;
}
} // namespace

// Returns 1 only when plain creation fails; deletion and replacement return 0 whatever they did.
// Painting PT_NONE without the replace bit is handled first, so it erases without consulting
// replaceElement.
int Simulation::PaintCell(int x, int y, int value, int flags)
{
    int type = PaintValueType(value);
    bool replace = (flags & PAINT_REPLACE) != 0;
    if (type == PT_NONE && !replace)
    {
        RemoveParticleAt(x, y);
        return 0;
    }
    if ((flags & kPaintModeBits) == PAINT_SPECIFIC_DELETE)
    {
        if (IsFieldPixel(x, y) && ReplaceTargetAt(*this, x, y))
        {
            RemoveParticleAt(x, y);
        }
        return 0;
    }
    if (!replace)
    {
        return CreateParticle(kCreateAsBrush, x, y, type, PaintValueVariant(value)) == -1 ? 1 : 0;
    }
    // A pixel holding only a photon is not replaced.
    if (!IsFieldPixel(x, y) || !ReplaceTargetAt(*this, x, y) || particleMap[y][x] == 0)
    {
        return 0;
    }
    // The old particle goes first so that the pixel is free for the new one. With PT_NONE, replace
    // amounts to deleting the matching particles.
    RemoveParticleAt(x, y);
    if (type != PT_NONE)
    {
        CreateParticle(kCreateAsBrush, x, y, type, PaintValueVariant(value));
    }
    return 0;
}

// Returns 1 when lightning has to wait its turn or its creation fails, otherwise 0; failures of
// single pixels in an ordinary stamp are not reported.
int Simulation::PaintStamp(int x, int y, int value, Brush* brush, int flags)
{
    flags = ResolveFlags(*this, flags);
    if (!brush)
    {
        return 0;
    }
    brush->ShapeForPainting();
    int rx = brush->radius.X;
    int ry = brush->radius.Y;
    if (value == kLightningValue)
    {
        // Lightning is one pixel at the centre; the brush size goes into its power instead of its
        // area.
        int power = LightningPower(rx, ry);
        if (!TakeLightningTurn(*this, power / 4))
        {
            return 1;
        }
        return PaintCell(x, y, MakePaintValue(kLightningValue, power), flags);
    }
    if (value == kTeslaValue)
    {
        value = TeslaValueForRadius(rx, ry);
    }
    ForEachBrushPixel(*brush, x, y, BrushRows::BottomUp,
                      [&](int px, int py) { PaintCell(px, py, value, flags); });
    return 0;
}

void Simulation::PaintLine(int x1, int y1, int x2, int y2, int value, Brush* brush, int flags)
{
    if (!brush)
    {
        return;
    }
    // Along a lightning line the first stamp's pause refuses the rest within the same tick, unless
    // the power is below 4 and the pause therefore 0.
    auto stamp = [&](int x, int y) { PaintStamp(x, y, value, brush, flags); };
    // One-pixel lines get a second stamp where the minor coordinate steps, to stay 4-connected.
    StampAlongLine(x1, y1, x2, y2, BrushHasZeroRadius(*brush) ? StepStamp::WithinEnd : StepStamp::Never,
                   stamp);
}

// The result is the reverse of PaintCell's: 0 means creation failed, 1 covers everything else,
// including refused lightning.
int Simulation::PaintPoint(int x, int y, int value, int flags)
{
    flags = ResolveFlags(*this, flags);
    if (value == kLightningValue && !TakeLightningTurn(*this, 0))
    {
        return 1;
    }
    if (value == kTeslaValue)
    {
        value = MakePaintValue(kTeslaValue, kBoxTeslaVariant);
    }
    return PaintCell(x, y, value, flags) == 1 ? 0 : 1;
}

void Simulation::PaintBox(int x1, int y1, int x2, int y2, int value, int flags)
{
    for (int y = std::max(y1, y2); y >= std::min(y1, y2); y--)
    {
        for (int x = std::min(x1, x2); x <= std::max(x1, x2); x++)
        {
            PaintPoint(x, y, value, flags);
        }
    }
}

void Simulation::EraseRect(int x, int y, int w, int h)
{
    // Half a pixel on each side matches the rounding of positions to pixels. The far edge is
    // included: x = 20 with w = 10 covers 19.5..30.5, that is pixels 20..30.
    float left = x - 0.5f;
    float top = y - 0.5f;
    float right = x + w + 0.5f;
    float bottom = y + h + 0.5f;
    for (int i = 0; i <= highestIndex; i++)
    {
        const Particle& particle = particles[i];
        if (particle.type != 0 && particle.x >= left && particle.x <= right && particle.y >= top &&
            particle.y <= bottom)
        {
            RemoveParticle(i);
        }
    }
    // Each cell the rectangle touches is cleared whole, so walls can vanish slightly beyond its
    // edges.
    int firstCellX = std::max(x / kCellSize, 0);
    int firstCellY = std::max(y / kCellSize, 0);
    int lastCellX = std::min((x + w) / kCellSize, kCellsWide - 1);
    int lastCellY = std::min((y + h) / kCellSize, kCellsHigh - 1);
    for (int cellX = firstCellX; cellX <= lastCellX; cellX++)
    {
        for (int cellY = firstCellY; cellY <= lastCellY; cellY++)
        {
            // The old wall must be checked before it is overwritten, or the loss of a gravity wall
            // would go unnoticed.
            if (wallMap[cellY][cellX] == WL_GRVTY)
            {
                gravityWallsChanged = 1;
            }
            wallMap[cellY][cellX] = WL_ERASE;
            electricMap[cellY][cellX] = 0;
        }
    }
    // Counting down keeps the indices still to be visited valid when an erase shifts the later
    // signs.
    for (size_t i = signs.size(); i-- > 0;)
    {
        const Sign& sign = signs[i];
        if (!sign.text.empty() && sign.x >= x && sign.x <= x + w && sign.y >= y && sign.y <= y + h)
        {
            signs.erase(signs.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void Simulation::CreateParticleLine(int x1, int y1, int x2, int y2, int value)
{
    auto create = [&](int x, int y)
    { CreateParticle(kCreateWherePossible, x, y, PaintValueType(value), PaintValueVariant(value)); };
    StampAlongLine(x1, y1, x2, y2, StepStamp::WithinEnd, create);
}

// Fills a full rectangle without a brush mask: rx = 2 and ry = 1 visit 5 * 3 pixels. Returns 0 if
// any cell failed to be created, otherwise 1, also when nothing was painted.
int Simulation::PaintRadius(int x, int y, int rx, int ry, int value, int flags)
{
    flags = ResolveFlags(*this, flags);
    if (value == kTeslaValue)
    {
        value = TeslaValueForRadius(rx, ry);
    }
    if (value == kLightningValue)
    {
        int power = LightningPower(rx, ry);
        if (!TakeLightningTurn(*this, power / 4))
        {
            return 1;
        }
        value = MakePaintValue(kLightningValue, power);
        rx = 0;
        ry = 0;
    }
    else if (ry < 0)
    {
        return 1;
    }
    bool creationFailed = false;
    // Wide bounds: a radius near the int limits must not overflow the loop counters.
    for (long long row = static_cast<long long>(y) - ry; row <= static_cast<long long>(y) + ry; row++)
    {
        for (long long column = static_cast<long long>(x) - rx; column <= static_cast<long long>(x) + rx;
             column++)
        {
            int cellResult = PaintCell(FieldCoordinate(column, kFieldWidth),
                                       FieldCoordinate(row, kFieldHeight), value, flags);
            creationFailed = creationFailed || cellResult == 1;
        }
    }
    return creationFailed ? 0 : 1;
}

void Simulation::CreateZigzagLine(int x1, int y1, int x2, int y2, int n, int jitter, int value)
{
    // Also keeps the division by n + 1 away from zero.
    if (n < 0)
    {
        return;
    }
    std::vector<int> pointX(n + 2);
    std::vector<int> pointY(n + 2);
    float stepX = static_cast<float>(x2 - x1) / (n + 1);
    float stepY = static_cast<float>(y2 - y1) / (n + 1);
    pointX[0] = x1;
    pointY[0] = y1;
    for (int i = 1; i <= n; i++)
    {
        // The fraction is dropped at each step: from 0 to 10 with n = 3 the points are 0, 2, 4, 6
        // and 10, so the last segment is the longest.
        pointX[i] = static_cast<int>(pointX[i - 1] + stepX);
        pointY[i] = static_cast<int>(pointY[i - 1] + stepY);
    }
    pointX[n + 1] = x2;
    pointY[n + 1] = y2;
    for (int i = 0; i <= n; i++)
    {
        // Shifts the segment's end before drawing it; the next segment starts from the same moved
        // point, so the line stays joined. The final point is never moved, and a jitter of 0 would
        // divide by zero.
        if (i + 1 <= n && jitter != 0)
        {
            pointX[i + 1] += Random() % jitter - jitter / 2;
            pointY[i + 1] += Random() % jitter - jitter / 2;
        }
        CreateParticleLine(pointX[i], pointY[i], pointX[i + 1], pointY[i + 1], value);
    }
}
