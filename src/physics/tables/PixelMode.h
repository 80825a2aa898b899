#pragma once

#include <cstdint>

// Pixel-mode bits that element draw routines set; the renderer masks them with its render mode.
namespace PixelMode
{
constexpr uint32_t Flat = 0x00000001;
constexpr uint32_t Blob = 0x00000002; // the render mode's Blob layer gives every particle a blob
constexpr uint32_t Blur = 0x00000004;
constexpr uint32_t Glow = 0x00000008;
constexpr uint32_t Spark = 0x00000010;
constexpr uint32_t Flare = 0x00000020;
constexpr uint32_t LongFlare = 0x00000040;
constexpr uint32_t Additive = 0x00000080;
constexpr uint32_t Blend = 0x00000100; // alpha from the colour alpha
constexpr uint32_t StickFigure = 0x00000200;
constexpr uint32_t NoDecoration = 0x00001000;
constexpr uint32_t DecorationOnFire = 0x00002000;
constexpr uint32_t FireAdd = 0x00010000;
constexpr uint32_t FireBlend = 0x00020000;
constexpr uint32_t FireSpark = 0x00040000;
constexpr uint32_t GravityIn = 0x01000000;
constexpr uint32_t GravityOut = 0x02000000;
constexpr uint32_t Lines = 0x04000000;
constexpr uint32_t DebugLines = 0x08000000;
constexpr uint32_t FireMask = 0x00FF0000;   // all fire bits
constexpr uint32_t EffectMask = 0xFF000000; // all effect bits
// The plain pixel kinds; clearing them keeps the effect and fire bits.
constexpr uint32_t PlainKinds = 0x00000FFF;
} // namespace PixelMode

// Colour-mode bits of the renderer.
namespace ColourMode
{
constexpr uint32_t None = 0;
constexpr uint32_t Heat = 1;
constexpr uint32_t Life = 2;
constexpr uint32_t HeatGradient = 4;
// Under this bit the renderer calls no draw routine.
constexpr uint32_t Basic = 8;
} // namespace ColourMode
