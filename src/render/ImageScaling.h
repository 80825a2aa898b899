#pragma once

#include <cstdint>

// Scaling of 0x00RRGGBB pixel arrays (rows from the top). Each returns a new array allocated with new[],
// owned by the caller, or null.

// Nearest-neighbour sampling: destination (x, y) takes source (x · width / newWidth, y · height /
// newHeight). Null when a size is below 1.
uint32_t* ScaleNearest(const uint32_t* pixels, int width, int height, int newWidth, int newHeight);
// Lanczos filtering (12 lobes, clamped edges, a filter width factor of 0.75), channel by channel. Null
// when a size is below 1, or, after printing "Out of memory!", when the resampler fails.
uint32_t* ScaleFiltered(const uint32_t* pixels, int width, int height, int newWidth, int newHeight);
// Shrinks by whole k × k blocks (cut at the edges) to ⌈width / k⌉ × ⌈height / k⌉ pixels, each the
// rounded average of its block's non-black pixels; a block with one non-black pixel gives that pixel,
// one with none gives black. Null when k or a size is below 1.
uint32_t* ShrinkByBlocks(const uint32_t* pixels, int width, int height, int* newWidth, int* newHeight, int k);
// Replaces the owned array (allocated with new[]) with a copy scaled to newWidth × newHeight and updates
// the sizes; false, with everything left as it was, when the scaling gives nothing.
bool ReplaceWithScaled(uint32_t*& pixels, int& width, int& height, int newWidth, int newHeight,
                       bool filtered);
