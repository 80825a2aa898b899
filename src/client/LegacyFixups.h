#pragma once

#include "physics/particles/Particle.h"

// Turns a particle read from a legacy (GSv/fuC) save of the given version into today's meaning of its
// element. storedType is the particle's byte in the save's type map; the particle's own type may
// already differ from it.
void ApplyLegacyFixups(Particle& part, int storedType, int version);
