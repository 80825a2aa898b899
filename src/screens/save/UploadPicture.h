#pragma once

#include <cstdint>

// The server save window's picture, 200 × 200 pixels in sprite form (width byte, height byte, then red,
// green, blue, alpha per pixel): a film frame under a green arrow pointing up into a cloud.
namespace upload_picture
{
const uint8_t* Sprite();
} // namespace upload_picture
