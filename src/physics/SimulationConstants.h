#pragma once

// Fixed dimensions of the field, shared by the simulation, the save format and the renderer.
constexpr int kFieldWidth = 612;
constexpr int kFieldHeight = 384;
constexpr int kCellSize = 4;
constexpr int kCellsWide = kFieldWidth / kCellSize;  // 153
constexpr int kCellsHigh = kFieldHeight / kCellSize; // 96
constexpr int kMaxParticles = kFieldWidth * kFieldHeight; // 235,008: one slot per pixel
constexpr int kElementSlots = 256;
constexpr int kBuiltElementCount = 180;
// Particles live inside this margin; the particle pass removes any that leave it.
constexpr int kFieldMargin = 4;
