#pragma once

#include "physics/particles/Particle.h"

// Turns a particle read from an OGS save of the given program version into today's meaning of its
// element (renamed elements, moved properties, changed temperatures).
void ApplyOgsFixups(Particle& part, int version);
