#include "screens/game/brushes/EllipseBrush.h"

#include <cstring>

void EllipseBrush::BuildMask()
{
    uint8_t* shape = NewShapeBitmap();
    int rx = radius.X;
    int ry = radius.Y;
    if (rx == 0)
    {
        std::memset(shape, 255, CellCount());
        return;
    }
    // Walking from the left edge to the centre column, the top of the ellipse only ever rises, so the
    // row reached in one column is where the next column starts looking.
    double limit = static_cast<double>(rx) * rx * ry * ry;
    int yTop = ry + 1;
    for (int i = 0; i <= rx; i++)
    {
        auto inside = [&](int row)
        {
            double dx = i - rx;
            double dy = row - ry;
            return dx * dx * ry * ry + dy * dy * rx * rx <= limit;
        };
        while (inside(yTop))
        {
            yTop++;
        }
        int yBottom = 2 * ry - yTop;
        for (int j = 0; j < size.Y; j++)
        {
            uint8_t value = (j > yBottom && j < yTop) ? 255 : 0;
            shape[i + j * size.X] = value;
            shape[(2 * rx - i) + j * size.X] = value;
        }
    }
    // A flat ellipse would otherwise stop short of its top and bottom rows.
    shape[size.X / 2] = 255;
    shape[size.X / 2 + (size.Y - 1) * size.X] = 255;
}
