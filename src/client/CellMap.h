#pragma once

#include <cstddef>
#include <vector>

// A per-cell map of a save (walls, fan velocities): one contiguous block addressed as map[row][column].
// An empty map (no cells) stands for a save whose arrays are not allocated.
template <typename T> class CellMap
{
public:
    CellMap() = default;
    CellMap(int width, int height) : width(width), height(height), cells(static_cast<size_t>(width) * height)
    {
    }

    T* operator[](int row) { return cells.data() + static_cast<size_t>(row) * width; }
    const T* operator[](int row) const { return cells.data() + static_cast<size_t>(row) * width; }

    int Width() const { return width; }
    int Height() const { return height; }

private:
    int width = 0;
    int height = 0;
    std::vector<T> cells;
};
