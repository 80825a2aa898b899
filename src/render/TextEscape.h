#pragma once

// Control bytes inside drawn texts. They change the colour or start a new line instead of drawing a
// glyph; the byte values are what matters.
namespace TextEscape
{
// Swaps every channel of the current colour for 255 minus it, and flips the inverted state.
constexpr char Invert = '\x01';
// Followed by a letter: b, g, l, o, r, t or w picks a preset colour.
constexpr char PresetColour = '\x08';
constexpr char NewLine = '\x0A';
// Brings back the colour saved by the last explicit colour.
constexpr char RestoreColour = '\x0E';
// Followed by red, green and blue bytes, each 1-255: saves the current colour and sets that one.
constexpr char ExplicitColour = '\x0F';
} // namespace TextEscape
