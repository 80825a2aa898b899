/*
 * Turns areas of a field or a brush into text through one template, which asks a predicate about
 * each position, and counts walls and live particles.
 */
#include "FieldPictures.h"

namespace
{
template <typename Set> std::string Picture(int left, int top, int right, int bottom, Set isSet)
{
    std::string picture;
    // Both ends are included: left 0 and right 2 give three characters.
    for (int y = top; y <= bottom; y++)
    {
        for (int x = left; x <= right; x++)
        {
            picture += isSet(x, y) ? '#' : '.';
        }
        picture += '\n';
    }
    return picture;
}
} // namespace

std::string ParticlePicture(const Simulation& sim, int left, int top, int right, int bottom)
{
    return Picture(left, top, right, bottom,
                   [&](int x, int y) { return sim.particleMap[y][x] != 0 || sim.photonMap[y][x] != 0; });
}

std::string WallPicture(const Simulation& sim, int left, int top, int right, int bottom)
{
    return Picture(left, top, right, bottom, [&](int x, int y) { return sim.wallMap[y][x] != 0; });
}

std::string BitmapPicture(const uint8_t* bitmap, ui::Vec2i size)
{
    // The last column and row are size - 1 because Picture includes its ends. Bytes run row by
    // row: at width 5, (2, 1) is byte 7.
    return Picture(0, 0, size.X - 1, size.Y - 1, [&](int x, int y) { return bitmap[x + y * size.X] != 0; });
}

int CountWalls(const Simulation& sim, int wallType)
{
    int count = 0;
    for (const auto& row : sim.wallMap)
    {
        for (uint8_t wall : row)
        {
            count += wall == wallType;
        }
    }
    return count;
}

int CountLiveParticles(const Simulation& sim)
{
    int count = 0;
    // highestIndex is itself a slot to look at, and free slots below it have type 0.
    for (int i = 0; i <= sim.highestIndex; i++)
    {
        count += sim.particles[i].type != 0;
    }
    return count;
}
