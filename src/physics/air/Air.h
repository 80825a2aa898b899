#pragma once

#include "physics/SimulationConstants.h"

#include <cstdint>
#include <initializer_list>

class Simulation;

// The air of the field on the cell grid: pressure, air velocity and ambient heat, indexed [cellY][cellX].
// Used by one thread at a time; the smoothing step hands bands of its rows to the worker threads.
class Air
{
public:
    // Air modes.
    static constexpr int kAirOn = 0;
    static constexpr int kPressureOff = 1;
    static constexpr int kVelocityOff = 2;
    static constexpr int kAirOff = 3;
    static constexpr int kAirFrozen = 4;

    // Values of the blocking masks.
    static constexpr uint8_t kAirBlockedValue = 1;
    static constexpr uint8_t kHeatBlockedBit = 0x8;

    // Pressure and velocities are kept within -kFlowLimit..kFlowLimit.
    static constexpr float kFlowLimit = 256.0f;

    Simulation& owner;
    int airMode;
    float ambientTemperature; // kelvin
    // Lent by the simulation: the wall types and the fan velocities per cell.
    const uint8_t (*wallMap)[kCellsWide];
    const float (*fanVelocityX)[kCellsWide];
    const float (*fanVelocityY)[kCellsWide];

    // The live maps are the unprefixed ones; each step writes into the prev maps and copies them over.
    float velocityX[kCellsHigh][kCellsWide];
    float prevVelocityX[kCellsHigh][kCellsWide];
    float velocityY[kCellsHigh][kCellsWide];
    float prevVelocityY[kCellsHigh][kCellsWide];
    float pressure[kCellsHigh][kCellsWide];
    float prevPressure[kCellsHigh][kCellsWide];
    float ambientHeat[kCellsHigh][kCellsWide];
    float prevAmbientHeat[kCellsHigh][kCellsWide];

    // Cells whose wall blocks air (non-zero) and ambient heat (bit kHeatBlockedBit); the frame step
    // rebuilds both from the walls, and particles mark cells in between.
    uint8_t airBlocked[kCellsHigh][kCellsWide];
    uint8_t heatBlocked[kCellsHigh][kCellsWide];

    // 3 x 3 smoothing weights, indexed (dy + 1) * 3 + (dx + 1).
    float kernel[9];

    // Air on, ambient temperature 295.15 K, every map and mask 0; takes the wall and fan maps of simulation.
    explicit Air(Simulation& simulation);
    Air(const Air&) = delete;
    Air& operator=(const Air&) = delete;

    // One step of pressure and velocity: borders, walls, divergence, gradient, smoothing, advection, fans.
    void UpdateFlow();
    // One step of ambient heat: diffusion and advection by the live velocities; warm air rises.
    void UpdateAmbientHeat();
    // Zeroes the live pressure and velocity maps.
    void ClearPressureAndVelocity();
    // Sets every cell of the live ambient heat map to ambientTemperature.
    void ResetAmbientHeat();
    // Negates the live pressure and velocity maps.
    void Negate();
    // Computes the smoothing kernel: exp(-2 (dx^2 + dy^2)), normalised to a sum of 1.
    void BuildKernel();

    // Resamples a srcWidth x srcHeight grid bilinearly into a dstWidth x dstHeight one (row-major).
    static void StretchGrid(const float* src, float* dst, int srcWidth, int srcHeight, int dstWidth,
                            int dstHeight);

private:
    void DampBorders();
    void StopFlowAtBlockedCells();
    void UpdatePressureFromDivergence();
    void UpdateVelocityFromGradient();
    void SmoothAndAdvectFlow();
    void SmoothAndAdvectRows(int firstRow, int endRow);
    // Which neighbours the smoothing takes: those within 1..maxX x 1..maxY whose blockMap entry has none
    // of blockBits; any other neighbour counts with the values of the cell itself.
    struct SmoothingLimits
    {
        int maxX, maxY;
        const uint8_t (*blockMap)[kCellsWide];
        uint8_t blockBits;
        bool Usable(int x, int y) const
        {
            // maxX and maxY lie inside the grid; saying so lets the compiler see that no access leaves it.
            bool inside = x >= 1 && x <= maxX && x < kCellsWide && y >= 1 && y <= maxY && y < kCellsHigh;
            return inside && !(blockMap[y][x] & blockBits);
        }
    };
    using CellMap = const float (*)[kCellsWide];
    static bool RowOpen(int y, const SmoothingLimits& limits);
    // The kernel-weighted sum of map around (x, y).
    float SmoothCell(int x, int y, const SmoothingLimits& limits, CellMap map) const;
    // SmoothCell for every cell of row y of each map, into the rows of sums; the inner loops run along the
    // row so that they vectorise, and add the same terms in the same order as SmoothCell.
    void SmoothRow(int y, const SmoothingLimits& limits, std::initializer_list<CellMap> maps,
                   float (*sums)[kCellsWide]) const;
    void FindAdvectionSource(int x, int y, float sumX, float sumY, float& sourceX, float& sourceY) const;
    bool IsAirBlocked(int x, int y) const { return airBlocked[y][x] != 0; }
    bool IsHeatBlocked(int x, int y) const { return (heatBlocked[y][x] & kHeatBlockedBit) != 0; }
};
