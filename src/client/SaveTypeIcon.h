#pragma once

#include <vector>

// The picture of the save file type that the desktop shows for save files and stamps: a page with a
// heap of sand on it. Returns an 8-bit RGBA PNG of size × size pixels, where size is a multiple of 16;
// empty for any other size.
std::vector<unsigned char> SaveTypeIconPng(int size);
