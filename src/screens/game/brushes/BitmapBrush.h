#pragma once

#include "physics/painting/Brush.h"

#include <memory>
#include <string>
#include <vector>

// A shape loaded from a brush file, stretched or shrunk bilinearly to the brush size.
class BitmapBrush : public Brush
{
public:
    // Takes a square source of odd side, row by row, a byte above 128 meaning inside; the brush starts
    // at the source's own size with shape and outline built.
    BitmapBrush(std::vector<uint8_t> source, int side);

    // A brush from the bytes of a ".gbb" file: n × n bytes without a header, a byte of 128 or more
    // marking the shape. An even side is padded with an empty last row and column. Null, with problem
    // set to "Could not open" (no bytes) or "Invalid bitmap size" (not a square), when unusable.
    static std::unique_ptr<BitmapBrush> FromFileBytes(const std::vector<unsigned char>& bytes,
                                                      std::string& problem);

    void BuildMask() override;

    ui::Vec2i bitmapSize;
    std::vector<uint8_t> sourceBitmap;

private:
    uint8_t SourceAt(int x, int y) const { return sourceBitmap[x + y * bitmapSize.X]; }
    float SampleRow(int row, float ox) const;
};
