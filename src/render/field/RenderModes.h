#pragma once

#include <cstdint>

// Entries of the renderer's render-mode list: each lets a set of pixel-mode bits through. Bits 0x4000
// and 0x8000 are present in every layer and tested by no pass; stored preferences carry them.
namespace RenderLayer
{
constexpr uint32_t Point = 0x0400F381;
constexpr uint32_t Blob = 0x0000F382;
constexpr uint32_t Blur = 0x0000F384;
constexpr uint32_t Glow = 0x0000F388;
constexpr uint32_t Fire = 0x0003F380;
constexpr uint32_t Spark = 0x0004F380;
constexpr uint32_t Effects = 0xFF00F270;
} // namespace RenderLayer

// Bits of the renderer's display-mode list entries: maps under the particles and whole-frame effects.
namespace DisplayLayer
{
constexpr uint32_t AltAir = 0x01;
constexpr uint32_t Pressure = 0x02;
constexpr uint32_t Velocity = 0x04;
constexpr uint32_t AirHeat = 0x08;
constexpr uint32_t AirMask = 0x0F;
constexpr uint32_t Warp = 0x10;
constexpr uint32_t Persistent = 0x20;
// Offered by the render options and stored; no pass tests it.
constexpr uint32_t Effect = 0x40;
} // namespace DisplayLayer
