#include "render/field/HeatColourTable.h"

#include "platform/MathHelpers.h"

#include <algorithm>
#include <array>

namespace HeatColourTable
{
namespace
{
struct Stop
{
    int index;
    int red, green, blue;
};

// A smooth ramp through these colours; the entries between two stops are interpolated linearly.
const Stop kStops[] = {
    {0, 43, 0, 255},    {32, 0, 135, 255}, {128, 0, 255, 140},  {256, 70, 255, 1},
    {480, 255, 207, 0}, {704, 255, 11, 0}, {1023, 255, 0, 212},
};

using Table = std::array<unsigned char, kEntries * 3>;

int Interpolate(int from, int to, int step, int steps)
{
    return from + (to - from) * step / steps;
}

Table BuildTable()
{
    Table table{};
    for (size_t s = 0; s + 1 < std::size(kStops); s++)
    {
        const Stop& a = kStops[s];
        const Stop& b = kStops[s + 1];
        int steps = b.index - a.index;
        for (int step = 0; step <= steps; step++)
        {
            int i = (a.index + step) * 3;
            table[i] = static_cast<unsigned char>(Interpolate(a.red, b.red, step, steps));
            table[i + 1] = static_cast<unsigned char>(Interpolate(a.green, b.green, step, steps));
            table[i + 2] = static_cast<unsigned char>(Interpolate(a.blue, b.blue, step, steps));
        }
    }
    return table;
}

// Built on first use and never changed afterwards, so renderers on several threads may share it.
const Table& TheTable()
{
    static const Table table = BuildTable();
    return table;
}
} // namespace

void ColourOf(float temperature, int* red, int* green, int* blue)
{
    // The byte offset of the colour: three bytes per entry, the last entry for 9212 K and above.
    int offset = std::clamp(3 * static_cast<int>(ClampFloat(temperature, 0.0f, 9999.0f) * 0.11111111f), 0,
                            kEntries * 3 - 3);
    const Table& table = TheTable();
    *red = table[offset];
    *green = table[offset + 1];
    *blue = table[offset + 2];
}

void Entry(int index, int* red, int* green, int* blue)
{
    const Table& table = TheTable();
    *red = table[index * 3];
    *green = table[index * 3 + 1];
    *blue = table[index * 3 + 2];
}
} // namespace HeatColourTable
