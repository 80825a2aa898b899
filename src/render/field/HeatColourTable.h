#pragma once

// The heat colours of the particle pass and the air-heat map: 1024 colours from blue through cyan,
// green, yellow and red to magenta, indexed by temperature.
namespace HeatColourTable
{
constexpr int kEntries = 1024;

// The colour of a temperature in kelvin; temperatures outside 0..9999 K take the nearest end.
void ColourOf(float temperature, int* red, int* green, int* blue);
// The table entry itself, index 0..1023.
void Entry(int index, int* red, int* green, int* blue);
} // namespace HeatColourTable
