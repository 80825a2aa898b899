#include "physics/air/Air.h"

#include "physics/Simulation.h"
#include "physics/tables/SimulationTables.h"
#include "platform/MathHelpers.h"
#include "platform/ParallelBands.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr float kDefaultAmbientTemperature = 295.15f;
// Share of a smoothed value that comes from the cell itself; the rest comes from the advected source.
constexpr float kKeptShare = 0.7f;
constexpr float kAdvectedShare = 0.3f;
constexpr float kAdvectionScale = 0.7f;
constexpr float kRiseRate = 0.0002f;
// Fewer rows than this a band hand over more than they save.
constexpr int kSmoothedRowsPerBand = 8;

// Damps one edge line (a row, or a column given its stride): pressure of the outer three cells at the
// start and two at the end, and the velocities of the outer two cells at each end, each copied inwards.
void DampEdgeLine(float* pressure, float* velocityX, float* velocityY, int stride, int count)
{
    const int damped[] = {0, 1, 2, count - 2, count - 1};
    for (int index : damped)
        pressure[index * stride] *= 0.8f;
    for (float* velocity : {velocityX, velocityY})
    {
        velocity[0] = 0.9f * velocity[stride];
        velocity[stride] = 0.9f * velocity[2 * stride];
        velocity[(count - 2) * stride] = 0.9f * velocity[(count - 3) * stride];
        velocity[(count - 1) * stride] = 0.9f * velocity[(count - 2) * stride];
    }
}

float Bilinear(const float (*map)[kCellsWide], int i, int j, float fx, float fy)
{
    return (1 - fx) * (1 - fy) * map[j][i] + fx * (1 - fy) * map[j][i + 1] + (1 - fx) * fy * map[j + 1][i] +
           fx * fy * map[j + 1][i + 1];
}
} // namespace

Air::Air(Simulation& simulation)
    : owner(simulation), airMode(kAirOn), ambientTemperature(kDefaultAmbientTemperature),
      wallMap(simulation.wallMap), fanVelocityX(simulation.fanVelocityX),
      fanVelocityY(simulation.fanVelocityY), velocityX(), prevVelocityX(), velocityY(), prevVelocityY(),
      pressure(), prevPressure(), ambientHeat(), prevAmbientHeat(), airBlocked(), heatBlocked(), kernel()
{
    BuildKernel();
}

void Air::BuildKernel()
{
    float sum = 0.0f;
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++)
        {
            float weight = expf(-2.0f * static_cast<float>(dx * dx + dy * dy));
            kernel[(dy + 1) * 3 + (dx + 1)] = weight;
            sum += weight;
        }
    float scale = 1.0f / sum;
    for (float& weight : kernel)
        weight *= scale;
}

void Air::UpdateFlow()
{
    if (airMode == kAirFrozen)
        return;
    DampBorders();
    StopFlowAtBlockedCells();
    UpdatePressureFromDivergence();
    UpdateVelocityFromGradient();
    SmoothAndAdvectFlow();
    std::memcpy(velocityX, prevVelocityX, sizeof velocityX);
    std::memcpy(velocityY, prevVelocityY, sizeof velocityY);
    std::memcpy(pressure, prevPressure, sizeof pressure);
}

void Air::DampBorders()
{
    for (int y = 0; y < kCellsHigh; y++)
        DampEdgeLine(pressure[y], velocityX[y], velocityY[y], 1, kCellsWide);
    for (int x = 0; x < kCellsWide; x++)
        DampEdgeLine(&pressure[0][x], &velocityX[0][x], &velocityY[0][x], kCellsWide, kCellsHigh);
}

void Air::StopFlowAtBlockedCells()
{
    for (int y = 1; y < kCellsHigh; y++)
        for (int x = 1; x < kCellsWide; x++)
            if (IsAirBlocked(x, y))
            {
                velocityX[y][x] = 0;
                velocityX[y][x - 1] = 0;
                velocityY[y][x] = 0;
                velocityY[y - 1][x] = 0;
            }
}

void Air::UpdatePressureFromDivergence()
{
    for (int y = 1; y < kCellsHigh; y++)
        for (int x = 1; x < kCellsWide; x++)
        {
            float inflow = velocityX[y][x - 1] - velocityX[y][x] + velocityY[y - 1][x] - velocityY[y][x];
            pressure[y][x] = 0.9999f * pressure[y][x] + 0.3f * inflow;
        }
}

void Air::UpdateVelocityFromGradient()
{
    for (int y = 0; y < kCellsHigh - 1; y++)
        for (int x = 0; x < kCellsWide - 1; x++)
        {
            velocityX[y][x] = 0.999f * velocityX[y][x] + 0.4f * (pressure[y][x] - pressure[y][x + 1]);
            velocityY[y][x] = 0.999f * velocityY[y][x] + 0.4f * (pressure[y][x] - pressure[y + 1][x]);
            if (IsAirBlocked(x, y))
            {
                velocityX[y][x] = 0;
                velocityY[y][x] = 0;
                continue;
            }
            if (IsAirBlocked(x + 1, y))
                velocityX[y][x] = 0;
            if (IsAirBlocked(x, y + 1))
                velocityY[y][x] = 0;
        }
}

// Each row reads only the live maps and writes only its own row of the prev maps, so bands of rows run
// on the worker threads side by side.
void Air::SmoothAndAdvectFlow()
{
    RunInBands(kCellsHigh, kSmoothedRowsPerBand,
               [this](int, int firstRow, int endRow) { SmoothAndAdvectRows(firstRow, endRow); });
}

void Air::SmoothAndAdvectRows(int firstRow, int endRow)
{
    const SmoothingLimits limits = {kCellsWide - 2, kCellsHigh - 2, airBlocked, 0xFF};
    float rowSums[3][kCellsWide];
    for (int y = firstRow; y < endRow; y++)
    {
        SmoothRow(y, limits, {velocityX, velocityY, pressure}, rowSums);
        for (int x = 0; x < kCellsWide; x++)
        {
            float sumX = rowSums[0][x], sumY = rowSums[1][x], sumPressure = rowSums[2][x];

            float sourceX, sourceY;
            FindAdvectionSource(x, y, sumX, sumY, sourceX, sourceY);
            // Comparing the floats before truncating keeps NaN and huge values away from the conversion.
            if (!IsAirBlocked(x, y) && sourceX >= 2 && sourceX < kCellsWide - 2 && sourceY >= 2 &&
                sourceY < kCellsHigh - 2)
            {
                int i = static_cast<int>(sourceX), j = static_cast<int>(sourceY);
                float fx = sourceX - i, fy = sourceY - j;
                sumX = kKeptShare * sumX + kAdvectedShare * Bilinear(velocityX, i, j, fx, fy);
                sumY = kKeptShare * sumY + kAdvectedShare * Bilinear(velocityY, i, j, fx, fy);
            }
            if (wallMap[y][x] == WL_FAN)
            {
                sumX += fanVelocityX[y][x];
                sumY += fanVelocityY[y][x];
            }
            sumPressure = ClampFloat(sumPressure, -kFlowLimit, kFlowLimit);
            sumX = ClampFloat(sumX, -kFlowLimit, kFlowLimit);
            sumY = ClampFloat(sumY, -kFlowLimit, kFlowLimit);
            if (airMode == kPressureOff || airMode == kAirOff)
                sumPressure = 0;
            if (airMode == kVelocityOff || airMode == kAirOff)
                sumX = sumY = 0;
            prevVelocityX[y][x] = sumX;
            prevVelocityY[y][x] = sumY;
            prevPressure[y][x] = sumPressure;
        }
    }
}

float Air::SmoothCell(int x, int y, const SmoothingLimits& limits, CellMap map) const
{
    float sum = 0;
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++)
        {
            int nx = x + dx, ny = y + dy;
            if (!limits.Usable(nx, ny))
            {
                nx = x;
                ny = y;
            }
            sum += kernel[(dy + 1) * 3 + (dx + 1)] * map[ny][nx];
        }
    return sum;
}

// Whether no cell of row y within the limits' columns blocks; a row outside the limits' rows blocks.
bool Air::RowOpen(int y, const SmoothingLimits& limits)
{
    if (y < 1 || y > limits.maxY)
        return false;
    const uint8_t* blockRow = limits.blockMap[y];
    uint8_t blocked = 0;
    for (int x = 1; x <= limits.maxX; x++)
        blocked |= blockRow[x];
    return (blocked & limits.blockBits) == 0;
}

// Columns 1..kCellsWide-2 have both neighbours inside the row. Of those, the neighbour at dx lies within
// the limits' columns for the columns firstInside..lastInside; the others take the cell's own value. A
// row without a blocked cell needs no test of the mask there, which leaves most rows a plain sum.
void Air::SmoothRow(int y, const SmoothingLimits& limits, std::initializer_list<CellMap> maps,
                    float (*sums)[kCellsWide]) const
{
    bool rowOpen[3];
    for (int dy = -1; dy <= 1; dy++)
        rowOpen[dy + 1] = RowOpen(y + dy, limits);
    float(*sum)[kCellsWide] = sums;
    for (CellMap map : maps)
    {
        float* rowSum = *sum++;
        std::fill(rowSum, rowSum + kCellsWide, 0.0f);
        const float* ownRow = map[y];
        for (int dy = -1; dy <= 1; dy++)
        {
            int ny = y + dy;
            bool rowUsable = ny >= 1 && ny <= limits.maxY;
            for (int dx = -1; dx <= 1; dx++)
            {
                float weight = kernel[(dy + 1) * 3 + (dx + 1)];
                if (!rowUsable)
                {
                    for (int x = 1; x < kCellsWide - 1; x++)
                        rowSum[x] += weight * ownRow[x];
                    continue;
                }
                const float* neighbourRow = map[ny];
                const uint8_t* blockRow = limits.blockMap[ny];
                const int firstInside = std::max(1, 1 - dx);
                const int lastInside = std::min(kCellsWide - 2, limits.maxX - dx);
                for (int x = 1; x < firstInside; x++)
                    rowSum[x] += weight * ownRow[x];
                if (rowOpen[dy + 1])
                {
                    for (int x = firstInside; x <= lastInside; x++)
                        rowSum[x] += weight * neighbourRow[x + dx];
                }
                else
                {
                    for (int x = firstInside; x <= lastInside; x++)
                    {
                        bool usable = (blockRow[x + dx] & limits.blockBits) == 0;
                        float neighbour = neighbourRow[x + dx], own = ownRow[x];
                        rowSum[x] += weight * (usable ? neighbour : own);
                    }
                }
                for (int x = lastInside + 1; x < kCellsWide - 1; x++)
                    rowSum[x] += weight * ownRow[x];
            }
        }
        rowSum[0] = SmoothCell(0, y, limits, map);
        rowSum[kCellsWide - 1] = SmoothCell(kCellsWide - 1, y, limits, map);
    }
}

// The air at (x, y) comes from upstream; a fast flow must not pull it through a wall, so the path back
// is walked cell by cell and cut short at the first blocked cell.
void Air::FindAdvectionSource(int x, int y, float sumX, float sumY, float& sourceX, float& sourceY) const
{
    sourceX = x - kAdvectionScale * sumX;
    sourceY = y - kAdvectionScale * sumY;
    bool fastForward = kAdvectionScale * sumX > 1 || kAdvectionScale * sumY > 1;
    if (!fastForward ||
        !(sourceX >= 2 && sourceX < kCellsWide - 2 && sourceY >= 2 && sourceY < kCellsHigh - 2))
        return;

    float stepX, stepY;
    int steps;
    if (std::fabs(sumX) > std::fabs(sumY))
    {
        stepX = sumX < 0 ? 1.0f : -1.0f;
        stepY = -sumY / std::fabs(sumX);
        steps = static_cast<int>(std::fabs(kAdvectionScale * sumX));
    }
    else
    {
        stepX = -sumX / std::fabs(sumY);
        stepY = sumY < 0 ? 1.0f : -1.0f;
        steps = static_cast<int>(std::fabs(kAdvectionScale * sumY));
    }
    // The path lies between (x, y) and the source, both inside the grid, so every cell tested exists.
    for (int k = 1; k <= steps; k++)
    {
        float pathX = x + k * stepX, pathY = y + k * stepY;
        if (IsAirBlocked(static_cast<int>(pathX + 0.5f), static_cast<int>(pathY + 0.5f)))
        {
            sourceX = x + (k - 1) * stepX;
            sourceY = y + (k - 1) * stepY;
            return;
        }
    }
}

void Air::UpdateAmbientHeat()
{
    const int borderRows[] = {0, 1, kCellsHigh - 3, kCellsHigh - 2, kCellsHigh - 1};
    const int borderColumns[] = {0, 1, kCellsWide - 3, kCellsWide - 2, kCellsWide - 1};
    for (int y : borderRows)
        std::fill(ambientHeat[y], ambientHeat[y] + kCellsWide, ambientTemperature);
    for (int y = 0; y < kCellsHigh; y++)
        for (int x : borderColumns)
            ambientHeat[y][x] = ambientTemperature;

    const SmoothingLimits limits = {kCellsWide - 3, kCellsHigh - 3, heatBlocked, kHeatBlockedBit};
    float rowSums[2][kCellsWide];
    for (int y = 0; y < kCellsHigh; y++)
    {
        SmoothRow(y, limits, {ambientHeat, velocityX}, rowSums);
        for (int x = 0; x < kCellsWide; x++)
        {
            float sumHeat = rowSums[0][x], sumX = rowSums[1][x];
            // Rising air changes velocityY during this pass, so its sum is taken cell by cell.
            float sumY = SmoothCell(x, y, limits, velocityY);

            float newHeat = sumHeat;
            float sourceX = x - kAdvectionScale * sumX, sourceY = y - kAdvectionScale * sumY;
            if (sourceX >= 2 && sourceX < kCellsWide - 3 && sourceY >= 2 && sourceY < kCellsHigh - 3)
            {
                int i = static_cast<int>(sourceX), j = static_cast<int>(sourceY);
                float fx = sourceX - i, fy = sourceY - j;
                auto corner = [&](int cx, int cy)
                { return IsHeatBlocked(cx, cy) ? sumHeat : ambientHeat[cy][cx]; };
                float advected = (1 - fy) * ((1 - fx) * corner(i, j) + fx * corner(i + 1, j)) +
                                 fy * ((1 - fx) * corner(i, j + 1) + fx * corner(i + 1, j + 1));
                newHeat = kKeptShare * sumHeat + kAdvectedShare * advected;
            }

            // Vertical gravity only: air under warmer air is pushed up at once, so cells later in this
            // pass already see the changed velocity.
            if (owner.gravityMode == 0 && y >= 1)
            {
                float warmerAbove = ambientHeat[y - 1][x] - ambientHeat[y][x];
                if (warmerAbove > 0 && !IsHeatBlocked(x, y - 1))
                    velocityY[y][x] -= kRiseRate * warmerAbove;
            }
            prevAmbientHeat[y][x] = newHeat;
        }
    }
    std::memcpy(ambientHeat, prevAmbientHeat, sizeof ambientHeat);
}

void Air::ClearPressureAndVelocity()
{
    std::memset(pressure, 0, sizeof pressure);
    std::memset(velocityX, 0, sizeof velocityX);
    std::memset(velocityY, 0, sizeof velocityY);
}

void Air::ResetAmbientHeat()
{
    std::fill(&ambientHeat[0][0], &ambientHeat[0][0] + kCellsWide * kCellsHigh, ambientTemperature);
}

void Air::Negate()
{
    for (float(*map)[kCellsWide] : {pressure, velocityX, velocityY})
        for (int y = 0; y < kCellsHigh; y++)
            for (int x = 0; x < kCellsWide; x++)
                map[y][x] = -map[y][x];
}

void Air::StretchGrid(const float* src, float* dst, int srcWidth, int srcHeight, int dstWidth, int dstHeight)
{
    if (srcWidth <= 0 || srcHeight <= 0 || dstWidth <= 0 || dstHeight <= 0)
        return;
    for (int j = 0; j < dstHeight; j++)
        for (int i = 0; i < dstWidth; i++)
        {
            float positionX = static_cast<float>(i) * srcWidth / dstWidth;
            float positionY = static_cast<float>(j) * srcHeight / dstHeight;
            int x0 = static_cast<int>(std::floor(positionX)), y0 = static_cast<int>(std::floor(positionY));
            int x1 = std::min(static_cast<int>(std::ceil(positionX)), srcWidth - 1);
            int y1 = std::min(static_cast<int>(std::ceil(positionY)), srcHeight - 1);
            float fx = positionX - x0, fy = positionY - y0;
            float top = (1 - fx) * src[y0 * srcWidth + x0] + fx * src[y0 * srcWidth + x1];
            float bottom = (1 - fx) * src[y1 * srcWidth + x0] + fx * src[y1 * srcWidth + x1];
            dst[j * dstWidth + i] = (1 - fy) * top + fy * bottom;
        }
}
