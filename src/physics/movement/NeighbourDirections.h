#pragma once

#include <cstdint>

// The eight neighbour directions, numbered clockwise from the right with y growing downward: (1,0),
// (1,1), (0,1), (-1,1), (-1,0), (-1,-1), (0,-1), (1,-1). A direction mask has bit d set for direction d.
constexpr int kDirectionCount = 8;
constexpr int kDirectionDx[kDirectionCount] = {1, 1, 0, -1, -1, -1, 0, 1};
constexpr int kDirectionDy[kDirectionCount] = {0, 1, 1, 1, 0, -1, -1, -1};
// After a step in direction d a walk may only go on in d - 1, d or d + 1.
constexpr uint8_t kTurnMasks[kDirectionCount] = {0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70, 0xE0, 0xC1};

// The directions whose dot product with (dx, dy) is not negative; all eight for a zero vector.
constexpr uint8_t DirectionMask(float dx, float dy)
{
    return static_cast<uint8_t>((dx >= 0) << 0 | (dx + dy >= 0) << 1 | (dy >= 0) << 2 | (dy - dx >= 0) << 3 |
                                (dx <= 0) << 4 | (dx + dy <= 0) << 5 | (dy <= 0) << 6 | (dy - dx <= 0) << 7);
}
