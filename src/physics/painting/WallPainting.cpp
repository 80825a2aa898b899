#include "physics/Simulation.h"
#include "physics/painting/BrushStamp.h"
#include "physics/particles/ParticlePixel.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kGravityOff = 1;
constexpr int kGravityRadial = 2;
constexpr int kRadialCentreX = kFieldWidth / 2;
constexpr int kRadialCentreY = kFieldHeight / 2;
// A wall fill's span of pixels never grows beyond these columns.
constexpr int kWallFillLeftmost = 3;
constexpr int kWallFillRightmost = kFieldWidth - 4;

// Removes the particles and signs of one cell, for ERASEALL.
void ClearCellContents(Simulation& sim, int cellX, int cellY)
{
    for (int x = cellX * kCellSize; x < (cellX + 1) * kCellSize; x++)
    {
        for (int y = cellY * kCellSize; y < (cellY + 1) * kCellSize; y++)
        {
            sim.RemoveParticleAt(x, y);
        }
    }
    int left = cellX * kCellSize;
    int top = cellY * kCellSize;
    for (size_t i = sim.signs.size(); i-- > 0;)
    {
        const Sign& sign = sim.signs[i];
        if (sign.x >= left && sign.x <= left + kCellSize && sign.y >= top && sign.y <= top + kCellSize)
        {
            sim.signs.erase(sim.signs.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

bool StreamlineNear(const Simulation& sim, int cellX, int cellY)
{
    for (int y = cellY - 1; y <= cellY + 1; y++)
    {
        for (int x = cellX - 1; x <= cellX + 1; x++)
        {
            if (IsCell(x, y) && sim.wallMap[y][x] == WL_STRM)
            {
                return true;
            }
        }
    }
    return false;
}

// Paints one cell of a stamp whose centre cell is (centreX, centreY). Returns false when a refused
// streamline ends the whole stamp.
bool PaintWallCell(Simulation& sim, int cellX, int cellY, int centreX, int centreY, int wallType)
{
    if (!IsCell(cellX, cellY))
    {
        return true;
    }
    if (wallType == WL_FAN)
    {
        sim.fanVelocityX[cellY][cellX] = 0.0f;
        sim.fanVelocityY[cellY][cellX] = 0.0f;
    }
    if (wallType == WL_STRM)
    {
        // A streamline goes only into the centre cell, so a stamp places at most one.
        if (!IsCell(centreX, centreY) || StreamlineNear(sim, centreX, centreY))
        {
            return false;
        }
        if (sim.wallMap[centreY][centreX] == WL_GRVTY)
        {
            sim.gravityWallsChanged = 1;
        }
        sim.wallMap[centreY][centreX] = WL_STRM;
        return true;
    }
    if (wallType == WL_GRVTY || sim.wallMap[cellY][cellX] == WL_GRVTY)
    {
        sim.gravityWallsChanged = 1;
    }
    if (wallType == WL_ERASEA)
    {
        ClearCellContents(sim, cellX, cellY);
        sim.wallMap[cellY][cellX] = WL_ERASE;
        return true;
    }
    sim.wallMap[cellY][cellX] = static_cast<uint8_t>(wallType);
    return true;
}

int CellWall(const Simulation& sim, int x, int y)
{
    return sim.wallMap[y / kCellSize][x / kCellSize];
}
} // namespace

int Simulation::PaintWallPoint(int x, int y, int wallType)
{
    int cellX = x / kCellSize;
    int cellY = y / kCellSize;
    PaintWallCell(*this, cellX, cellY, cellX, cellY, wallType);
    return 1;
}

int Simulation::PaintWallStamp(int x, int y, int rx, int ry, int wallType, Brush* brush)
{
    if (brush)
    {
        rx = brush->radius.X;
        ry = brush->radius.Y;
    }
    int centreX = x / kCellSize;
    int centreY = y / kCellSize;
    for (int cellX = centreX - rx / kCellSize; cellX <= centreX + rx / kCellSize; cellX++)
    {
        for (int cellY = centreY - ry / kCellSize; cellY <= centreY + ry / kCellSize; cellY++)
        {
            if (!PaintWallCell(*this, cellX, cellY, centreX, centreY, wallType))
            {
                return 1;
            }
        }
    }
    return 1;
}

void Simulation::PaintWallLine(int x1, int y1, int x2, int y2, int rx, int ry, int wallType, Brush* brush)
{
    auto stamp = [&](int x, int y) { PaintWallStamp(x, y, rx, ry, wallType, brush); };
    // Unlike particle lines, every step of the minor coordinate stamps, whatever the radius.
    StampAlongLine(x1, y1, x2, y2, StepStamp::WithinEnd, stamp);
}

void Simulation::PaintWallBox(int x1, int y1, int x2, int y2, int wallType)
{
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); y++)
    {
        for (int x = std::min(x1, x2); x <= std::max(x1, x2); x++)
        {
            PaintWallPoint(x, y, wallType);
        }
    }
}

int Simulation::PaintWallFill(int x, int y, int wallType, int fillOver)
{
    if (!IsFieldPixel(x, y))
    {
        return 1;
    }
    int startWall = CellWall(*this, x, y);
    int filled = startWall;
    if (fillOver != -1)
    {
        if (startWall != fillOver)
        {
            return 1;
        }
    }
    else if (wallType == WL_ERASE || wallType == WL_ERASEA)
    {
        if (startWall == 0)
        {
            return 0;
        }
    }
    else
    {
        if (startWall != 0)
        {
            return 1;
        }
        filled = 0;
    }
    try
    {
        fillWorkspace.BeginCellFill();
    }
    catch (const std::bad_alloc&)
    {
        return 1;
    }
    std::vector<WallFillSpan>& spans = fillWorkspace.wallSpans;
    // Spans are visited depth first, one cell row per level: each span paints its pixels, then starts
    // a span at the first pixel of the row above (then below) whose cell holds the filled type, and
    // goes on from the next pixel once that span is done. A cell starts at most one span, so a fill
    // whose painting leaves the filled type in place (the same type, or a refused streamline) ends too.
    auto startSpan = [&](int startX, int spanY)
    {
        int x1 = startX;
        int x2 = startX;
        while (x1 > kWallFillLeftmost && CellWall(*this, x1 - 1, spanY) == filled)
        {
            x1--;
        }
        while (x2 < kWallFillRightmost && CellWall(*this, x2 + 1, spanY) == filled)
        {
            x2++;
        }
        for (int pixel = x1; pixel <= x2; pixel++)
        {
            fillWorkspace.VisitCell(pixel / kCellSize, spanY / kCellSize);
            PaintWallPoint(pixel, spanY, wallType);
        }
        spans.push_back({x1, x2, spanY, x1, false});
    };
    startSpan(x, y);
    while (!spans.empty())
    {
        WallFillSpan& span = spans.back();
        bool rowExists = span.aboveDone ? span.y + kCellSize < kFieldHeight : span.y >= kCellSize;
        int rowY = span.aboveDone ? span.y + kCellSize : span.y - kCellSize;
        int found = -1;
        for (int pixel = span.next; rowExists && pixel <= span.x2; pixel++)
        {
            if (CellWall(*this, pixel, rowY) == filled &&
                !fillWorkspace.CellVisited(pixel / kCellSize, rowY / kCellSize))
            {
                found = pixel;
                break;
            }
        }
        if (found >= 0)
        {
            span.next = found + 1;
            startSpan(found, rowY);
        }
        else if (!span.aboveDone)
        {
            span.aboveDone = true;
            span.next = span.x1;
        }
        else
        {
            spans.pop_back();
        }
    }
    return 1;
}

void Simulation::GravityAt(int x, int y, float gravityStrength, float newtonianFactor, float* gx,
                           float* gy) const
{
    *gx = 0.0f;
    *gy = 0.0f;
    int cellX = x / kCellSize;
    int cellY = y / kCellSize;
    if (IsCell(cellX, cellY))
    {
        *gx = newtonianFactor * gravityX[cellY][cellX];
        *gy = newtonianFactor * gravityY[cellY][cellX];
    }
    switch (gravityMode)
    {
    case kGravityOff:
        break;
    case kGravityRadial:
        if (x != kRadialCentreX || y != kRadialCentreY)
        {
            float dx = static_cast<float>(x - kRadialCentreX);
            float dy = static_cast<float>(y - kRadialCentreY);
            float distance = std::sqrt(dx * dx + dy * dy);
            *gx -= dx * gravityStrength / distance;
            *gy -= dy * gravityStrength / distance;
        }
        break;
    default:
        *gy += gravityStrength;
        break;
    }
}
