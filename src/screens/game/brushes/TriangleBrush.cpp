#include "screens/game/brushes/TriangleBrush.h"

#include <cstdlib>

void TriangleBrush::BuildMask()
{
    uint8_t* shape = NewShapeBitmap();
    long long rx = radius.X;
    long long ry = radius.Y;
    // The sum of the distances to the three sides, scaled to integers, stays within the perimeter bound
    // only inside the triangle; with a zero radius every cell passes.
    for (long long x = -rx; x <= rx; x++)
    {
        for (long long y = -ry; y <= ry; y++)
        {
            long long sum = std::llabs((rx + 2 * x) * ry + rx * y) + std::llabs(2 * rx * (y - ry)) +
                            std::llabs((rx - 2 * x) * ry + rx * y);
            shape[(x + rx) + (y + ry) * size.X] = sum <= 4 * rx * ry ? 255 : 0;
        }
    }
}
