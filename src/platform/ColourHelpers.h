#pragma once

// Conversions between HSV (hue in degrees 0-359, saturation and value 0-255) and RGB (0-255), with the
// exact truncations that stored colours and the colour picker rely on.

// For a hue of 360 or more no channel is set from the hue: the outputs keep what the caller's
// variables held, and only the value offset is added to them.
void HsvToRgb(int hue, int saturation, int value, int* red, int* green, int* blue);
void RgbToHsv(int red, int green, int blue, int* hue, int* saturation, int* value);
