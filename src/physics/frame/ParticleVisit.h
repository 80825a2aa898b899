#pragma once

#include "physics/Simulation.h"
#include "physics/tables/ElementIds.h"

#include <cmath>

// What the particle pass knows about the particle it is visiting; shared by the pass, the heat step and
// the movement step.
struct Simulation::ParticleVisit
{
    int index;
    int type; // the current type; transitions change it
    // Each pixel coordinate beside its cell's rather than x beside y: the pass stores the record at every
    // visit, and two like fields side by side were packed into vector lanes first, at extra instructions.
    int x; // pixel
    int cellX;
    int y;
    int cellY;
    float startX, startY;     // the position the visit found the particle at
    float gravityX, gravityY; // gravity acting on the particle in this frame
    int emptyNeighbours;      // neighbour pixels without a particle
    int otherNeighbours;      // neighbour pixels without a particle of this type
    int neighboursCountedFor; // the type the two counts were taken for
    bool changed;             // a transition changed the type: no move in this frame
};

// The particle-map entries of (x-1,y-1), (x-1,y), (x-1,y+1), (x,y-1), (x,y+1), (x+1,y-1), (x+1,y),
// (x+1,y+1), read where a step needs them rather than kept in the visit: the steps up to the pressure
// step change no particle but the visited one, so they are what ReadNeighbours counted.
inline void Simulation::ReadNeighbourEntries(const ParticleVisit& visit, int32_t (&entries)[8]) const
{
    // The three rows from one row address: indexed apart, each row took a multiplication of its own.
    const int32_t(*rows)[kFieldWidth] = &particleMap[visit.y - 1];
    const int32_t* above = &rows[0][visit.x - 1];
    const int32_t* row = &rows[1][visit.x - 1];
    const int32_t* below = &rows[2][visit.x - 1];
    entries[0] = above[0];
    entries[1] = row[0];
    entries[2] = below[0];
    entries[3] = above[1];
    entries[4] = below[1];
    entries[5] = above[2];
    entries[6] = row[2];
    entries[7] = below[2];
}

// The pull of the gravity mode alone on a particle of the given weight at pixel (x, y): radial towards
// the centre, none, or straight down. Inline because the particle pass asks it for every particle.
inline void Simulation::ModeGravity(float weight, int x, int y, float& gx, float& gy) const
{
    gx = 0.0f;
    gy = 0.0f;
    if (gravityMode == 2)
    {
        const float offsetX = x - kFieldWidth / 2.0f;
        const float offsetY = y - kFieldHeight / 2.0f;
        const float distance = std::hypot(offsetX, offsetY);
        gx = offsetX / (0.01f - distance) * weight;
        gy = offsetY / (0.01f - distance) * weight;
    }
    else if (gravityMode != 1)
    {
        gy = weight;
    }
}

// Stick figures and fighters do their own collisions: walls do not take them and gravity does not pull
// them the usual way.
inline bool IsStickFigure(int type)
{
    // The movement step asks this of nearly every particle, and most types lie below the first figure's:
    // one comparison answers for them.
    static_assert(PT_STKM < PT_STKM2 && PT_STKM < PT_FIGH, "the first figure type is the lowest");
    return type >= PT_STKM && (type == PT_STKM || type == PT_STKM2 || type == PT_FIGH);
}
