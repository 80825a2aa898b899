#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct PixelCoordinate
{
    uint16_t x;
    uint16_t y;
};

// The pending pixels of a flood fill: a fixed capacity, allocated on first use and then kept, so that
// a fill never allocates again and never grows without bound.
class CoordinateStack
{
public:
    explicit CoordinateStack(size_t capacity);

    // Empties the stack, allocating its storage on first use (may throw std::bad_alloc).
    void Reset();
    // Throws CoordStackOverflowException when capacity entries are already pending.
    void Push(int x, int y);
    PixelCoordinate Pop();
    bool Empty() const { return entries.empty(); }
    bool Full() const { return entries.size() == capacity; }

private:
    std::vector<PixelCoordinate> entries;
    size_t capacity;
};
