#include "screens/save/LocalSavePicture.h"

#include <vector>

#include "screens/save/PictureParts.h"

namespace local_save_picture
{
namespace
{
using picture_parts::Rgba;

constexpr int kFilmTop = 10;
const Rgba kDiscColour = {170, 175, 195, 190};
const Rgba kDiscRimColour = {220, 225, 240, 220};

// The disc, seen at a slant: an ellipse around (100, 160) with a light rim and a hole in the middle.
double DiscDistance(int x, int y, double radiusX, double radiusY)
{
    const double dx = (x - 100) / radiusX;
    const double dy = (y - 160) / radiusY;
    return dx * dx + dy * dy;
}

bool InArrow(int x, int y)
{
    // Shaft from y 68 to 100; head: a triangle from its base at y 100 down to its point at (100, 135).
    if (y >= 68 && y < 100)
        return x >= 90 && x < 110;
    return y >= 100 && y < 135 && x - 100 <= 135 - y && 100 - x <= 135 - y;
}

Rgba PixelAt(int x, int y)
{
    if (picture_parts::InFilm(x, y, kFilmTop))
        return picture_parts::FilmPixel(x, y, kFilmTop);
    if (InArrow(x, y))
        return picture_parts::kArrowColour;
    const double disc = DiscDistance(x, y, 75, 30);
    if (disc > 1.0 || DiscDistance(x, y, 14, 5) <= 1.0)
        return picture_parts::kClear;
    return disc > 0.8 ? kDiscRimColour : kDiscColour;
}
} // namespace

const uint8_t* Sprite()
{
    static const std::vector<uint8_t> sprite = picture_parts::BuildSprite(PixelAt);
    return sprite.data();
}
} // namespace local_save_picture
