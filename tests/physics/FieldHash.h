#pragma once

#include "physics/Simulation.h"

#include <cstdint>

// zlib's crc32 of the particles, the particle, photon and count maps, walls and electricity, the air,
// the bookkeeping counts and the next random draw (which it takes from the generator).
uint32_t HashOfField(const Simulation& sim);
