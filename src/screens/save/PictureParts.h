#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// What the save windows' 200 × 200 pictures share: their colours, the film strip both show, and the
// sprite form (width byte, height byte, then red, green, blue, alpha per pixel) they are stored in.
namespace picture_parts
{
constexpr int kSide = 200;

struct Rgba
{
    uint8_t r, g, b, a;
};

constexpr Rgba kClear = {0, 0, 0, 0};
constexpr Rgba kArrowColour = {40, 200, 60, 220};

// A film strip 160 × 50 from x 20 and the row top, with sprocket holes along both edges and a frame in
// the middle.
bool InFilm(int x, int y, int top);
Rgba FilmPixel(int x, int y, int top);

// The picture in sprite form, pixel by pixel from the function.
std::vector<uint8_t> BuildSprite(const std::function<Rgba(int x, int y)>& pixelAt);
} // namespace picture_parts
