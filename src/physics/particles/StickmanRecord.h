#pragma once

#include <cstdint>

// The state of one stick figure (a player figure or a fighter) beside its head particle.
struct StickmanRecord
{
    uint8_t command;         // control bits: 1 left, 2 right, 4 up, 8 down (emit)
    uint8_t previousCommand; // the facing
    int32_t element;         // emitted element; 256 means wind
    // Eight points (x, y): knee 1, previous knee 1, foot 1, previous foot 1, then the same for leg 2.
    float legPoints[16];
    // Four vectors (x, y): knee 1, foot 1, knee 2, foot 2; cleared after each integration.
    float legAccelerations[8];
    uint8_t present;
    int32_t framesSinceEmit;
    uint8_t canFly;
    int32_t spawnIndex; // particle index of the spawn point, -1 none
};
