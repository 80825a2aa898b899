#pragma once

#include "physics/SimulationConstants.h"
#include "physics/particles/Particle.h"

// Whether a particle coordinate (x against kFieldWidth, y against kFieldHeight) falls on a pixel of the
// field by the rule of PixelOfParticle; not-a-number is off the field.
inline bool PositionOnField(float position, int extent)
{
    float shifted = position + 0.5f;
    // Truncation takes (-1, 0) to pixel 0 as well.
    return shifted > -1.0f && shifted < extent;
}

// The pixel a particle stands on is its position plus 0.5, truncated, in each axis. Returns false (and
// leaves px and py alone) when that pixel lies outside the field, also for positions too far out or not
// a number, so that no caller converts such a float to an integer.
inline bool PixelOfParticle(const Particle& particle, int& px, int& py)
{
    if (!PositionOnField(particle.x, kFieldWidth) || !PositionOnField(particle.y, kFieldHeight))
    {
        return false;
    }
    px = static_cast<int>(particle.x + 0.5f);
    py = static_cast<int>(particle.y + 0.5f);
    return true;
}

// The pixel of a particle inside the margin, where all its neighbours lie on the field; false for one
// outside it, or at a position that is no number: the visit removes those.
inline bool PixelInsideMargin(const Particle& particle, int& x, int& y)
{
    const float px = particle.x + 0.5f;
    const float py = particle.y + 0.5f;
    if (!(px >= kFieldMargin && px < kFieldWidth - kFieldMargin && py >= kFieldMargin &&
          py < kFieldHeight - kFieldMargin))
    {
        return false;
    }
    x = static_cast<int>(px);
    y = static_cast<int>(py);
    return true;
}

// Whether (x, y) is a pixel of the field; negative coordinates are outside.
inline bool IsFieldPixel(int x, int y)
{
    return static_cast<unsigned>(x) < static_cast<unsigned>(kFieldWidth) &&
           static_cast<unsigned>(y) < static_cast<unsigned>(kFieldHeight);
}

// Whether (cellX, cellY) is a cell of the field's cell grid.
inline bool IsCell(int cellX, int cellY)
{
    return cellX >= 0 && cellX < kCellsWide && cellY >= 0 && cellY < kCellsHigh;
}
