#pragma once

#include "physics/SimulationConstants.h"

#include <cstdint>

// The Newtonian gravity field on the cell grid, indexed [cellY][cellX].
class NewtonianGravity
{
public:
    using FloatMap = float (*)[kCellsWide];

    uint32_t (*mask)[kCellsWide]; // 0xFFFFFFFF where gravity acts, 0 where it is masked out
    FloatMap mass;
    FloatMap magnitude;
    FloatMap forceY;
    FloatMap forceX;
    const uint8_t (*wallMap)[kCellsWide]; // the simulation's wall map, set by the simulation
    int running;                          // the worker thread exists

    // Allocates and zeroes the maps; not running.
    NewtonianGravity();
    ~NewtonianGravity();
    NewtonianGravity(const NewtonianGravity&) = delete;
    NewtonianGravity& operator=(const NewtonianGravity&) = delete;

    // Zeroes the live maps and opens the whole mask.
    void ResetMaps();
    // Recomputes the mask from the walls.
    void BuildMask();
};
