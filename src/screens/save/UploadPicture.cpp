#include "screens/save/UploadPicture.h"

#include <vector>

namespace upload_picture
{
namespace
{
constexpr int kSide = 200;

struct Rgba
{
    uint8_t r, g, b, a;
};

// An ellipse of the cloud: centre and radii.
struct Puff
{
    int x, y, rx, ry;
};
const Puff kCloud[] = {{70, 45, 38, 26}, {110, 35, 42, 32}, {145, 50, 34, 24}, {100, 60, 60, 20}};

const Rgba kCloudColour = {230, 235, 245, 160};
const Rgba kArrowColour = {40, 200, 60, 220};
const Rgba kFilmColour = {70, 70, 80, 230};
const Rgba kFrameColour = {150, 190, 230, 200};
const Rgba kHoleColour = {0, 0, 0, 0};

bool InPuff(const Puff& puff, int x, int y)
{
    const double dx = static_cast<double>(x - puff.x) / puff.rx;
    const double dy = static_cast<double>(y - puff.y) / puff.ry;
    return dx * dx + dy * dy <= 1.0;
}

bool InArrow(int x, int y)
{
    // Head: a triangle from (100, 70) down to the base at y 105; shaft below it.
    if (y >= 70 && y < 105)
        return x - 100 <= (y - 70) && 100 - x <= (y - 70);
    return y >= 105 && y < 135 && x >= 90 && x < 110;
}

Rgba FilmPixel(int x, int y)
{
    // A strip from y 140 to 190 with sprocket holes along both edges and a frame in the middle.
    const bool hole = (y >= 143 && y < 149) || (y >= 181 && y < 187);
    if (hole && x % 14 >= 4 && x % 14 < 10)
        return kHoleColour;
    if (x >= 60 && x < 140 && y >= 152 && y < 178)
        return kFrameColour;
    return kFilmColour;
}

Rgba PixelAt(int x, int y)
{
    if (InArrow(x, y))
        return kArrowColour;
    for (const Puff& puff : kCloud)
        if (InPuff(puff, x, y))
            return kCloudColour;
    if (y >= 140 && y < 190 && x >= 20 && x < 180)
        return FilmPixel(x, y);
    return Rgba{0, 0, 0, 0};
}

std::vector<uint8_t> BuildSprite()
{
    std::vector<uint8_t> sprite = {kSide, kSide};
    sprite.reserve(2 + kSide * kSide * 4);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
        {
            const Rgba pixel = PixelAt(x, y);
            sprite.insert(sprite.end(), {pixel.r, pixel.g, pixel.b, pixel.a});
        }
    return sprite;
}
} // namespace

const uint8_t* Sprite()
{
    static const std::vector<uint8_t> sprite = BuildSprite();
    return sprite.data();
}
} // namespace upload_picture
