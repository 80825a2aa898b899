#pragma once

#include "render/PixelBuffer.h"

#include <vector>

// Image files made from and read into whole pixel buffers.

std::vector<unsigned char> ImageToPng(const PixelBuffer& image);
std::vector<unsigned char> ImageToPpm(const PixelBuffer& image);
std::vector<unsigned char> ImageToBmp(const PixelBuffer& image);
// A GBi image; empty when the encoder fails.
std::vector<unsigned char> ImageToGbi(const PixelBuffer& image);
// A new buffer owned by the caller, or null when the bytes are not a readable GBi image.
PixelBuffer* GbiToImage(const std::vector<unsigned char>& data);
