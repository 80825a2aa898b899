#pragma once

#include "physics/EdgeMode.h"

// Gravity modes (Simulation::gravityMode): 0 vertical, 1 off, 2 radial.
constexpr int kVerticalGravity = 0;
constexpr int kLastGravityMode = 2;

// The options a field runs under, as a save carries them (Simulation::ApplyOptions). The Newtonian
// gravity worker and the pause are not among them: the game model starts and stops the one and ORs a
// save's flag into the other.
struct FieldOptions
{
    int edgeMode = EdgeVoid;
    int gravityMode = kVerticalGravity;
    int airMode = 0; // Air::kAirOn .. Air::kAirFrozen
    bool legacyHeat = false;
    bool waterEqualisation = false;
    bool ambientHeat = false;
};
