/*
 * Supplies the film strip and the sprite builder for the save windows' pictures. BuildSprite calls
 * a picture's pixel function once for each position, row by row, and that function can use InFilm
 * to decide whether FilmPixel gives the colour.
 */
#include "screens/save/PictureParts.h"

namespace picture_parts
{
namespace
{
constexpr Rgba kFilmColour = {70, 70, 80, 230};
constexpr Rgba kFrameColour = {150, 190, 230, 200};
constexpr int kFilmLeft = 20;
constexpr int kFilmRight = 180;
constexpr int kFilmHeight = 50;
} // namespace

bool InFilm(int x, int y, int top)
{
    return y >= top && y < top + kFilmHeight && x >= kFilmLeft && x < kFilmRight;
}

// Expects a point InFilm has accepted, as it does no bounds check of its own.
Rgba FilmPixel(int x, int y, int top)
{
    const int row = y - top;
    const bool hole = (row >= 3 && row < 9) || (row >= 41 && row < 47);
    // Holes repeat every 14 pixels, counted from x 0 and not from the strip's edge. The strip
    // starts at x 20, where 20 % 14 is 6, so its first hole is cut to x 20 to 23; the next is
    // whole, x 32 to 37.
    if (hole && x % 14 >= 4 && x % 14 < 10)
        return kClear;
    if (x >= 60 && x < 140 && row >= 12 && row < 38)
        return kFrameColour;
    return kFilmColour;
}

std::vector<uint8_t> BuildSprite(const std::function<Rgba(int x, int y)>& pixelAt)
{
    // The side has to fit in a byte, so 255 is the largest this form can hold. At 200 the sprite
    // takes 2 + 200 * 200 * 4 = 160002 bytes, reserved at once to avoid regrowing.
    std::vector<uint8_t> sprite = {kSide, kSide};
    sprite.reserve(2 + kSide * kSide * 4);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
        {
            const Rgba pixel = pixelAt(x, y);
            sprite.insert(sprite.end(), {pixel.r, pixel.g, pixel.b, pixel.a});
        }
    return sprite;
}
} // namespace picture_parts
