#pragma once

#include "physics/Particle.h"
#include "physics/SimulationConstants.h"

// The pixel a particle stands on is its position plus 0.5, truncated, in each axis. Returns false (and
// leaves px and py alone) when that pixel lies outside the field, also for positions too far out or not
// a number, so that no caller converts such a float to an integer.
inline bool PixelOfParticle(const Particle& particle, int& px, int& py)
{
    float fx = particle.x + 0.5f;
    float fy = particle.y + 0.5f;
    // Truncation takes (-1, 0) to pixel 0 as well.
    if (!(fx > -1.0f && fx < kFieldWidth && fy > -1.0f && fy < kFieldHeight))
    {
        return false;
    }
    px = static_cast<int>(fx);
    py = static_cast<int>(fy);
    return true;
}

// Whether (x, y) is a pixel of the field; negative coordinates are outside.
inline bool IsFieldPixel(int x, int y)
{
    return static_cast<unsigned>(x) < static_cast<unsigned>(kFieldWidth) &&
           static_cast<unsigned>(y) < static_cast<unsigned>(kFieldHeight);
}
