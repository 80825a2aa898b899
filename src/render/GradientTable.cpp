#include "render/GradientTable.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
struct Stop
{
    uint32_t colour;
    float position;
};

// A bubble sort by position, so that stops at equal positions keep the caller's order.
std::vector<Stop> SortedStops(const uint32_t* colours, const float* positions, int count)
{
    std::vector<Stop> stops;
    for (int i = 0; i < count; i++)
        stops.push_back({colours[i], positions[i]});
    for (size_t pass = 0; pass + 1 < stops.size(); pass++)
    {
        for (size_t i = 0; i + 1 < stops.size() - pass; i++)
        {
            if (stops[i].position > stops[i + 1].position)
                std::swap(stops[i], stops[i + 1]);
        }
    }
    return stops;
}

unsigned char Mix(uint32_t end, uint32_t start, int shift, float fraction)
{
    float value = ((end >> shift) & 0xFF) * fraction + ((start >> shift) & 0xFF) * (1.0f - fraction);
    // Entries before the first stop extrapolate and may leave the byte range: they wrap as a byte store
    // would. Two stops at one position give no finite value at all; those entries are black.
    if (!(value > -1e9f && value < 1e9f))
        return 0;
    return static_cast<unsigned char>(static_cast<int>(value));
}
} // namespace

unsigned char* BuildGradientTable(const uint32_t* colours, const float* positions, int count, int n)
{
    size_t entries = n > 0 ? static_cast<size_t>(n) : 0;
    unsigned char* table = static_cast<unsigned char*>(calloc(entries ? 3 * entries : 1, 1));
    if (!table || count < 1)
        return table;
    std::vector<Stop> stops = SortedStops(colours, positions, count);
    size_t segment = 0;
    for (size_t i = 0; i < entries; i++)
    {
        unsigned char* entry = table + 3 * i;
        if (stops.size() == 1)
        {
            entry[0] = (stops[0].colour >> 16) & 0xFF;
            entry[1] = (stops[0].colour >> 8) & 0xFF;
            entry[2] = stops[0].colour & 0xFF;
            continue;
        }
        float t = i * (1.0f / n);
        if (t > stops[segment + 1].position && segment + 2 < stops.size())
            segment++;
        const Stop& start = stops[segment];
        const Stop& end = stops[segment + 1];
        float fraction = fminf(1.0f, (t - start.position) / (end.position - start.position));
        entry[0] = Mix(end.colour, start.colour, 16, fraction);
        entry[1] = Mix(end.colour, start.colour, 8, fraction);
        entry[2] = Mix(end.colour, start.colour, 0, fraction);
    }
    return table;
}
