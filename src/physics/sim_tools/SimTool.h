#pragma once

#include "physics/particles/Particle.h"

#include <cstdint>

class Simulation;

// A brush tool that acts on what is already in the field.
class SimTool
{
public:
    const char* InternalName; // "DEFAULT_TOOL_" and the short name
    const char* Name;
    uint32_t Colour; // 0xRRGGBB
    const char* Description;

    SimTool();
    virtual ~SimTool() = default;
    // Acts on pixel (x, y) holding particle (null for none); returns 1 when the tool acted.
    virtual int Apply(Simulation* sim, Particle* particle, int x, int y, float strength);

protected:
    // Adds the heat-tool change scaled by direction (+1 heat, -1 cool), clamped to 0..9999 K.
    static int ChangeTemperature(Particle* particle, float strength, float direction);
    // Adds amount to the pressure of the cell of pixel (x, y), clamped to -256..256.
    static int ChangePressure(Simulation* sim, int x, int y, float amount);
    // Sets the Newtonian mass of the cell of pixel (x, y) for the coming hand-over.
    static int SetGravityMass(Simulation* sim, int x, int y, float mass);
};
