/*
 * Holds the stacks and visited marks of the flood fills, with the marks in flat arrays, row by
 * row, one byte per pixel or cell. A Begin call must come before its marks are read or set,
 * because it sizes and clears them, and the accessors check no bounds.
 */
#include "physics/painting/FillWorkspace.h"

#include "physics/SimulationConstants.h"

FillWorkspace::FillWorkspace() : pixels(kMaxParticles) {}

void FillWorkspace::BeginPixelFill()
{
    pixels.Reset();
    visitedPixels.assign(static_cast<size_t>(kFieldWidth) * kFieldHeight, 0);
}

bool FillWorkspace::PixelVisited(int x, int y) const
{
    return visitedPixels[static_cast<size_t>(y) * kFieldWidth + x] != 0;
}

void FillWorkspace::VisitPixel(int x, int y)
{
    visitedPixels[static_cast<size_t>(y) * kFieldWidth + x] = 1;
}

void FillWorkspace::BeginCellFill()
{
    wallSpans.clear();
    wallSpans.reserve(static_cast<size_t>(kCellsWide) * kCellsHigh);
    visitedCells.assign(static_cast<size_t>(kCellsWide) * kCellsHigh, 0);
}

bool FillWorkspace::CellVisited(int cellX, int cellY) const
{
    return visitedCells[static_cast<size_t>(cellY) * kCellsWide + cellX] != 0;
}

void FillWorkspace::VisitCell(int cellX, int cellY)
{
    visitedCells[static_cast<size_t>(cellY) * kCellsWide + cellX] = 1;
}
