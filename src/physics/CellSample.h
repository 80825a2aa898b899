#pragma once

#include "physics/particles/Particle.h"

// What the simulation knows about one pixel, for the heads-up display.
struct CellSample
{
    Particle particle; // a copy of the particle there; all zero when there is none
    int index;         // that particle's slot; 0 when there is none
    int x;
    int y;
    float pressure;
    float ambientHeat; // kelvin
    float airVelocityX;
    float airVelocityY;
    int wallType; // 0 for none
    // Newtonian gravity of the cell; 0 unless the gravity solver runs.
    float gravityMagnitude;
    float gravityX;
    float gravityY;
    int particleCount; // live particles in the whole field
    bool inField;      // the pixel lies on the field
};
