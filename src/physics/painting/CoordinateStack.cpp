/*
 * Keeps pending pixels last in, first out, and throws instead of growing past its capacity.
 */
#include "physics/painting/CoordinateStack.h"

#include "physics/painting/CoordStackOverflowException.h"

CoordinateStack::CoordinateStack(size_t capacity) : capacity(capacity) {}

void CoordinateStack::Reset()
{
    entries.clear();
    entries.reserve(capacity);
}

void CoordinateStack::Push(int x, int y)
{
    if (Full())
    {
        throw CoordStackOverflowException();
    }
    entries.push_back({static_cast<uint16_t>(x), static_cast<uint16_t>(y)});
}

PixelCoordinate CoordinateStack::Pop()
{
    // The caller must check Empty first, since back() on an empty vector is undefined.
    PixelCoordinate top = entries.back();
    entries.pop_back();
    return top;
}
