#pragma once

#include "physics/SimulationConstants.h"

class Simulation;

// Pressure, air velocity and ambient heat on the cell grid, indexed [cellY][cellX].
class Air
{
public:
    Simulation& owner;
    int airMode;              // 0 on, 1 pressure off, 2 velocity off, 3 off, 4 frozen
    float ambientTemperature; // kelvin
    float velocityX[kCellsHigh][kCellsWide];
    float velocityY[kCellsHigh][kCellsWide];
    float pressure[kCellsHigh][kCellsWide];
    float ambientHeat[kCellsHigh][kCellsWide];

    // Air on, ambient temperature 295.15 K, every map 0.
    explicit Air(Simulation& owner);
    // Zeroes the live pressure and velocity maps.
    void ClearPressureAndVelocity();
    // Fills the live ambient heat map with the ambient temperature.
    void ResetAmbientHeat();
};
