#pragma once

#include "physics/Air.h"
#include "physics/NewtonianGravity.h"
#include "physics/SimulationConstants.h"

#include <cstdint>

// Stand-in holding only what the air and gravity solvers read, until the full simulation lands.
class Simulation
{
public:
    uint8_t wallMap[kCellsHigh][kCellsWide] = {};
    float fanVelocityX[kCellsHigh][kCellsWide] = {};
    float fanVelocityY[kCellsHigh][kCellsWide] = {};
    int32_t gravityMode = 0;
};
