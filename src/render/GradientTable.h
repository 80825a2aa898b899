#pragma once

#include <cstdint>

// A table of n RGB byte triples (malloc'ed, freed by the caller) interpolated between count colour stops
// (0xRRGGBB colours at positions 0-1); entry i stands for the position i / n. The stops need not be in
// order. With a single stop every entry takes its colour; with none the table is black.
unsigned char* BuildGradientTable(const uint32_t* colours, const float* positions, int count, int n);
