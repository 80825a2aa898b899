/*
 * Turns a square grid of bytes into a brush mask at the current brush size. FromFileBytes checks
 * and pads the raw bytes, then hands them to the constructor, which keeps them as the unchanging
 * source and sizes the brush. BuildMask reads that source afresh for each size, so repeated
 * resizing doesn't add up sampling errors.
 */
#include "screens/game/brushes/BitmapBrush.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace
{
constexpr int kInsideThreshold = 128;
} // namespace

BitmapBrush::BitmapBrush(std::vector<uint8_t> source, int side)
    : Brush(ui::Vec2i((side - 1) / 2, (side - 1) / 2)), bitmapSize(side, side),
      sourceBitmap(std::move(source))
{
    // Runs after the source and its dimensions are set, because the mask is built from them. A
    // side of 5 gives radius 2: two cells on either side of the centre.
    SetRadius(radius);
}

std::unique_ptr<BitmapBrush> BitmapBrush::FromFileBytes(const std::vector<unsigned char>& bytes,
                                                        std::string& problem)
{
    if (bytes.empty())
    {
        problem = "Could not open";
        return nullptr;
    }
    // The root is cut to a whole number and squared again to detect non-squares: 10 bytes give 3,
    // and 9 differs from 10.
    int fileSide = static_cast<int>(std::sqrt(static_cast<float>(bytes.size())));
    if (static_cast<size_t>(fileSide) * static_cast<size_t>(fileSide) != bytes.size())
    {
        problem = "Invalid bitmap size";
        return nullptr;
    }
    // The brush needs a centre cell, so an even side grows by one empty row and column.
    int side = fileSide % 2 == 1 ? fileSide : fileSide + 1;
    std::vector<uint8_t> source(static_cast<size_t>(side) * side, 0);
    for (int row = 0; row < fileSide; row++)
    {
        for (int column = 0; column < fileSide; column++)
        {
            // File and source have different strides once padded: in a 4-wide file, byte 5 (row 1,
            // column 1) lands at index 6 of the 5-wide source.
            unsigned char value = bytes[column + static_cast<size_t>(row) * fileSide];
            if (value >= kInsideThreshold)
            {
                source[column + static_cast<size_t>(row) * side] = value;
            }
        }
    }
    return std::make_unique<BitmapBrush>(std::move(source), side);
}

float BitmapBrush::SampleRow(int row, float ox) const
{
    int lx = static_cast<int>(std::floor(ox));
    int ux = std::min(static_cast<int>(std::floor(ox + 1)), bitmapSize.X - 1);
    float left = SourceAt(lx, row);
    if (ux == lx)
    {
        return left;
    }
    return left + (SourceAt(ux, row) - left) / (ux - lx) * (ox - lx);
}

void BitmapBrush::BuildMask()
{
    if (sourceBitmap.empty())
    {
        return;
    }
    uint8_t* shape = NewShapeBitmap();
    // At the source's own size the bytes are copied as they are; the resampling below writes only
    // 0 or 255.
    if (size == bitmapSize)
    {
        std::memcpy(shape, sourceBitmap.data(), sourceBitmap.size());
        return;
    }
    // Source cells per brush cell: a source 3 wide on a brush 9 wide gives 1/3, so x = 8 samples
    // at about 2.67, still inside the source.
    float fx = static_cast<float>(bitmapSize.X) / size.X;
    float fy = static_cast<float>(bitmapSize.Y) / size.Y;
    for (int y = 0; y < size.Y; y++)
    {
        float oy = y * fy;
        int ly = static_cast<int>(std::floor(oy));
        int uy = std::min(static_cast<int>(std::floor(oy + 1)), bitmapSize.Y - 1);
        for (int x = 0; x < size.X; x++)
        {
            float ox = x * fx;
            float top = SampleRow(ly, ox);
            float value = top;
            if (uy != ly)
            {
                float bottom = SampleRow(uy, ox);
                value = top + (bottom - top) / (uy - ly) * (oy - ly);
            }
            shape[x + y * size.X] = value > kInsideThreshold ? 255 : 0;
        }
    }
}
