/*
 * Draws the picture from formulas instead of image data: BuildSprite is given PixelAt, which tests
 * the shapes at a coordinate and returns one colour. The finished bytes are then kept for later
 * calls.
 */
#include "screens/save/UploadPicture.h"

#include <vector>

#include "screens/save/PictureParts.h"

namespace upload_picture
{
namespace
{
using picture_parts::Rgba;

// An ellipse of the cloud: centre and radii.
struct Puff
{
    int x, y, rx, ry;
};
const Puff kCloud[] = {{70, 45, 38, 26}, {110, 35, 42, 32}, {145, 50, 34, 24}, {100, 60, 60, 20}};

const Rgba kCloudColour = {230, 235, 245, 160};
constexpr int kFilmTop = 140;

// A point on the rim counts: for the first puff, (108, 45) gives dx = 1 and dy = 0.
bool InPuff(const Puff& puff, int x, int y)
{
    const double dx = static_cast<double>(x - puff.x) / puff.rx;
    const double dy = static_cast<double>(y - puff.y) / puff.ry;
    return dx * dx + dy * dy <= 1.0;
}

// At y 80 the head spans x 90 to 110, both included.
bool InArrow(int x, int y)
{
    // Head: a triangle from (100, 70) down to the base at y 105; shaft below it.
    if (y >= 70 && y < 105)
        return x - 100 <= (y - 70) && 100 - x <= (y - 70);
    return y >= 105 && y < 135 && x >= 90 && x < 110;
}

// The first match wins, so the arrow covers the cloud, and nothing is blended here.
Rgba PixelAt(int x, int y)
{
    if (InArrow(x, y))
        return picture_parts::kArrowColour;
    for (const Puff& puff : kCloud)
        if (InPuff(puff, x, y))
            return kCloudColour;
    if (picture_parts::InFilm(x, y, kFilmTop))
        return picture_parts::FilmPixel(x, y, kFilmTop);
    return picture_parts::kClear;
}
} // namespace

// Built on the first call; callers must not free the bytes.
const uint8_t* Sprite()
{
    static const std::vector<uint8_t> sprite = picture_parts::BuildSprite(PixelAt);
    return sprite.data();
}
} // namespace upload_picture
