/*
 * Allocates, frees and refills the cell maps of the gravity field; wallMap is not owned, so the
 * destructor leaves it alone, and the mask starts at zero, closed everywhere, until it is filled.
 */
#include "physics/NewtonianGravity.h"

#include <algorithm>

namespace
{
constexpr int kCells = kCellsHigh * kCellsWide;

// T is deduced from both arguments, so the value must have the map's exact element type.
template <typename T> void FillMap(T (*map)[kCellsWide], T value)
{
    std::fill(&map[0][0], &map[0][0] + kCells, value);
}
} // namespace

NewtonianGravity::NewtonianGravity()
    : mask(new uint32_t[kCellsHigh][kCellsWide]()), mass(new float[kCellsHigh][kCellsWide]()),
      magnitude(new float[kCellsHigh][kCellsWide]()), forceY(new float[kCellsHigh][kCellsWide]()),
      forceX(new float[kCellsHigh][kCellsWide]()), wallMap(nullptr), running(0)
{
}

NewtonianGravity::~NewtonianGravity()
{
    delete[] forceX;
    delete[] forceY;
    delete[] magnitude;
    delete[] mass;
    delete[] mask;
}

void NewtonianGravity::ResetMaps()
{
    FillMap(forceY, 0.0f);
    FillMap(forceX, 0.0f);
    FillMap(magnitude, 0.0f);
    FillMap(mass, 0.0f);
    FillMap(mask, 0xFFFFFFFFu);
}

void NewtonianGravity::BuildMask()
{
    FillMap(mask, 0xFFFFFFFFu);
}
