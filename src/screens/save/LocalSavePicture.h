#pragma once

#include <cstdint>

// The local save window's picture, 200 × 200 pixels in sprite form (width byte, height byte, then red,
// green, blue, alpha per pixel): a film frame over a green arrow pointing down into a disc.
namespace local_save_picture
{
const uint8_t* Sprite();
} // namespace local_save_picture
