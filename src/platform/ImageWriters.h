#pragma once

#include <cstdint>
#include <vector>

// Encoders from 32-bit pixels (red in bits 16-23, green 8-15, blue 0-7, the top byte ignored; rows from
// the top) to the bytes of an image file. The pixel buffer type of the graphics library adds overloads
// that take a whole buffer; these take its parts so that the platform layer depends on nothing above it.

// A PNG with one IDAT chunk, every row Up-filtered, compressed with zlib at level 9 and a 1 KB window.
// Empty when zlib fails (a valid PNG is never empty).
std::vector<unsigned char> ImageToPng(int width, int height, const uint32_t* pixels);
// The same as 8-bit RGBA, with the top byte of each pixel as its alpha (255 opaque).
std::vector<unsigned char> ImageToPngWithAlpha(int width, int height, const uint32_t* pixels);
// A binary PPM ("P6").
std::vector<unsigned char> ImageToPpm(int width, int height, const uint32_t* pixels);
// A 24-bit bottom-up BMP with rows padded to four bytes.
std::vector<unsigned char> ImageToBmp(int width, int height, const uint32_t* pixels);
