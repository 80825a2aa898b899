#pragma once

#include <cstdint>

// The GBi image format of thumbnails and avatars from the server: "GBi", a version byte (1), width and
// height as 16-bit little-endian numbers, then one bzip2 stream of the red, green and blue planes, one
// byte per pixel each, rows from the top.

// Neither side may exceed this; no image of the system comes near it, and the decoder refuses larger
// headers before allocating anything.
constexpr int kGbiMaxSide = 4096;

// A new GBi image (malloc'ed, freed by the caller) and its length; null when the size is out of range or
// compression fails.
unsigned char* EncodeGbiImage(const uint32_t* pixels, int width, int height, int* length);
// A new malloc'ed array of 0x00RRGGBB pixels with its size, or null after printing the reason on
// standard output. An image wider or higher than the largest size given is refused from its header, before
// anything is allocated or decompressed: a few bytes of bzip2 can stand for many megabytes.
uint32_t* DecodeGbiImage(const char* data, int length, int* width, int* height,
                         int largestWidth = kGbiMaxSide, int largestHeight = kGbiMaxSide);
