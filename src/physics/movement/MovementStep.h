#pragma once

#include "physics/Simulation.h"
#include "physics/particles/ParticlePixel.h"
#include "physics/particles/PixelRounding.h"

// What the movement step's files share: the move target, and the moves refused outright, which the
// moves of solids, powders and liquids and the liquids' sideways scan answer without entering
// MoveParticle. Inline here, as in every try of those moves: most tries are refusals answered in a few
// instructions, which a call would double.

// Where the velocity takes a particle: the target, and the last position before it that was clear.
struct Simulation::MoveTarget
{
    float x, y;
    int pixelX, pixelY;
    float clearX, clearY;
    int clearPixelX, clearPixelY;
};

// Whether MoveParticle can refuse a mover of the type at once by the move rules alone: a valid type that
// is not energy. The scan's shortcut for refused columns asks it once for all the columns it passes.
inline bool Simulation::MayBeRefusedOutright(int type) const
{
    return type > 0 && type < kElementSlots && !(elements[type].Properties & ELEM_ENERGY);
}

// Whether MoveParticle would refuse the move at once and change nothing: a particle that is not energy
// meets, on another pixel of the field, something the move rules do not let it enter. Moves across the
// loop edges are left to MoveParticle, which wraps them.
inline bool Simulation::RefusesOutright(int index, int x, int y, int nx, int ny) const
{
    const int type = particles[index].type;
    return MayBeRefusedOutright(type) && RefusesOutrightAs(type, x, y, nx, ny);
}

// The same for a mover whose type the caller knows to be a valid type that is not energy: a powder or
// liquid in its move, whose refused and failed tries change neither its type nor anything else, so that
// it stays the visit's type until a move is made or the particle removed.
inline bool Simulation::RefusesOutrightAs(int type, int x, int y, int nx, int ny) const
{
    return edgeMode != EdgeLoop && (nx != x || ny != y) && IsFieldPixel(nx, ny) &&
           RulesRefuseOnField(type, nx, ny);
}

// Whether the move rules, walls and all, refuse a mover of the type entering pixel (x, y) of the field.
inline bool Simulation::RulesRefuseOnField(int type, int x, int y) const
{
    return MoveRuleOnField(type, OccupantEntry(x, y), x, y) == MoveBlocked;
}

// Most moves of powders and liquids in a body of matter are refused: those are answered here,
// without entering the full move.
inline int Simulation::MoveUnlessRefused(int index, int x, int y, float newX, float newY)
{
    return RefusesOutright(index, x, y, RoundToPixel(newX), RoundToPixel(newY))
               ? 0
               : MoveParticle(index, x, y, newX, newY);
}

inline int Simulation::MoveUnlessRefusedAs(int type, int index, int x, int y, float newX, float newY)
{
    return RefusesOutrightAs(type, x, y, RoundToPixel(newX), RoundToPixel(newY))
               ? 0
               : MoveParticle(index, x, y, newX, newY);
}

// Whether pixel (x, y) holds a particle of the type in a cell without a wall: a liquid's flows pass through
// such pixels without a try.
inline bool Simulation::HoldsTypeInOpenCell(int x, int y, int type) const
{
    return IsFieldPixel(x, y) && MapEntryType(particleMap[y][x]) == type &&
           wallMap[y / kCellSize][x / kCellSize] == WL_ERASE;
}
