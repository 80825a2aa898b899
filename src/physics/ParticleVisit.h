#pragma once

#include "physics/ElementIds.h"
#include "physics/Simulation.h"

// What the particle pass knows about the particle it is visiting; shared by the pass, the heat step and
// the movement step.
struct Simulation::ParticleVisit
{
    int index;
    int type; // the current type; transitions change it
    int x, y; // pixel
    int cellX, cellY;
    float gravityX, gravityY; // gravity acting on the particle in this frame
    int emptyNeighbours;      // neighbour pixels without a particle
    int otherNeighbours;      // neighbour pixels without a particle of this type
    // The particle-map entries of (x-1,y-1), (x-1,y), (x-1,y+1), (x,y-1), (x,y+1), (x+1,y-1), (x+1,y),
    // (x+1,y+1).
    int32_t neighbours[8];
    bool changed; // a transition changed the type: no move in this frame
};

// Stick figures and fighters do their own collisions: walls do not take them and gravity does not pull
// them the usual way.
inline bool IsStickFigure(int type)
{
    return type == PT_STKM || type == PT_STKM2 || type == PT_FIGH;
}
