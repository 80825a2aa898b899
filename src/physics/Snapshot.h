#pragma once

#include "physics/painting/Sign.h"
#include "physics/particles/Particle.h"
#include "physics/particles/StickmanRecord.h"

#include <cstdint>
#include <vector>

// A copy of the field's state for undo, made by Simulation::TakeSnapshot and put back by
// Simulation::RestoreSnapshot. Cell maps hold 153 x 96 values row by row; particles hold every slot,
// free ones included. The free list, maps, counts and options are not kept: a restore rebuilds the
// bookkeeping from the particles and leaves the options as they are.
class Snapshot
{
public:
    virtual ~Snapshot();

    std::vector<float> pressure;
    std::vector<float> airVelocityX;
    std::vector<float> airVelocityY;
    std::vector<float> ambientHeat;
    std::vector<Particle> particles;
    std::vector<Particle> portalStore;     // by channel, direction and slot
    std::vector<int32_t> wirelessChannels; // current, next per channel
    std::vector<float> gravityX;
    std::vector<float> gravityY;
    std::vector<float> gravityMagnitude;
    std::vector<float> gravityMass;
    std::vector<uint8_t> wallMap;
    std::vector<uint8_t> electricMap;
    std::vector<float> fanVelocityX;
    std::vector<float> fanVelocityY;
    // The 100 fighter records in order, then stickman2, then stickman1.
    std::vector<StickmanRecord> stickmen;
    std::vector<Sign> signs;
};
