#pragma once

#include "physics/Simulation.h"
#include "platform/Vec2i.h"

#include <cstdint>
#include <string>

// Small areas drawn as text, one line per row ending in '\n', so that tests can state the expected
// shape as a picture.

// Pixels left..right by top..bottom: '#' where the particle or photon map holds something, else '.'.
std::string ParticlePicture(const Simulation& sim, int left, int top, int right, int bottom);
// Cells left..right by top..bottom: '#' where the cell holds a wall, else '.'.
std::string WallPicture(const Simulation& sim, int left, int top, int right, int bottom);
// A brush bitmap: '#' for a non-zero byte, else '.'.
std::string BitmapPicture(const uint8_t* bitmap, ui::Vec2i size);
// The number of live particles; particleCount itself is only recounted by the frame step.
int CountLiveParticles(const Simulation& sim);
// The number of cells holding wallType.
int CountWalls(const Simulation& sim, int wallType);
