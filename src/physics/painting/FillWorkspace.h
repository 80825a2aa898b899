#pragma once

#include "physics/painting/CoordinateStack.h"

#include <cstdint>
#include <vector>

// One span of the wall fill whose neighbouring rows are still being visited: the pixels x1..x2 of
// row y, the next pixel to test, and whether the row above is done.
struct WallFillSpan
{
    int x1;
    int x2;
    int y;
    int next;
    bool aboveDone;
};

// How far a span fill reaches: spans grow over columns leftmost..rightmost, and a span looks at the
// row above only when its row is below topRow, at the row below only when it is above bottomRow.
struct SpanFillLimits
{
    int leftmost;
    int rightmost;
    int topRow;
    int bottomRow;
};

// The scratch memory of the flood fills, allocated by the first fill and then kept with its
// simulation. Every pixel fill marks pixels visited and every wall fill marks cells, so that no fill
// visits a pixel or cell twice and each one ends whatever it paints.
class FillWorkspace
{
public:
    FillWorkspace();

    // Empties the pixel stack and clears the visited pixels (may throw std::bad_alloc on first use).
    void BeginPixelFill();
    bool PixelVisited(int x, int y) const;
    void VisitPixel(int x, int y);

    // Empties the span stack and clears the visited cells (may throw std::bad_alloc on first use).
    void BeginCellFill();
    bool CellVisited(int cellX, int cellY) const;
    void VisitCell(int cellX, int cellY);

    // The scan-line fill every pixel fill shares, after BeginPixelFill: from (x, y), each popped pixel
    // not yet visited grows into a span of the unvisited pixels for which fillable(x, y) holds, marks
    // it visited, hands it to paintSpan(x1, x2, y), and pushes every unvisited fillable pixel above it
    // (left to right), then below it. Throws CoordStackOverflowException when the stack is full.
    template <typename Fillable, typename PaintSpan>
    void FillSpans(int x, int y, const SpanFillLimits& limits, Fillable fillable, PaintSpan paintSpan);

    CoordinateStack pixels;              // one entry per particle slot
    std::vector<WallFillSpan> wallSpans; // at most one per cell: each span starts on an unvisited cell

private:
    std::vector<uint8_t> visitedPixels;
    std::vector<uint8_t> visitedCells;
};

template <typename Fillable, typename PaintSpan>
void FillWorkspace::FillSpans(int x, int y, const SpanFillLimits& limits, Fillable fillable,
                              PaintSpan paintSpan)
{
    auto open = [&](int px, int py) { return !PixelVisited(px, py) && fillable(px, py); };
    auto pushRow = [&](int x1, int x2, int row)
    {
        for (int px = x1; px <= x2; px++)
        {
            if (open(px, row))
            {
                pixels.Push(px, row);
            }
        }
    };
    pixels.Push(x, y);
    while (!pixels.Empty())
    {
        PixelCoordinate popped = pixels.Pop();
        int row = popped.y;
        // A pixel pushed from both neighbouring rows is spanned by the first of them already.
        if (PixelVisited(popped.x, row))
        {
            continue;
        }
        int x1 = popped.x;
        int x2 = popped.x;
        while (x1 > limits.leftmost && open(x1 - 1, row))
        {
            x1--;
        }
        while (x2 < limits.rightmost && open(x2 + 1, row))
        {
            x2++;
        }
        for (int px = x1; px <= x2; px++)
        {
            VisitPixel(px, row);
        }
        paintSpan(x1, x2, row);
        if (row > limits.topRow)
        {
            pushRow(x1, x2, row - 1);
        }
        if (row < limits.bottomRow)
        {
            pushRow(x1, x2, row + 1);
        }
    }
}
