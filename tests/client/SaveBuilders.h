#pragma once

#include "client/GameSave.h"

#include <memory>

// Saves built for tests and benchmarks. Every value they hold is one the OGS format stores exactly,
// so a save written and read back must equal its source field by field.
namespace save_builders
{
// A particle of the type at the pixel, at room temperature, every other field 0.
Particle MakeParticle(int type, int x, int y);

// A 153 x 96 save with one particle on every pixel (slot = y * 612 + x), every particle field,
// wall, fan, option and 16 signs set, soap particles linked to their right-hand neighbours.
std::unique_ptr<GameSave> MakeFullFieldSave();

// A small save that holds every part of the document: particles, walls, fans, soap links, a
// palette and signs.
std::unique_ptr<GameSave> MakeSmallSave();
} // namespace save_builders
