/*
 * Resizes arrays of 0x00RRGGBB pixels by picking nearest pixels, by filtering, or by averaging
 * blocks of k × k. Each way leaves the source alone and returns a new array to be released with
 * delete[], or null when a size is below 1 or memory runs out. The filtered way feeds source rows
 * to three resamplers, one per colour byte, and collects finished rows as it goes.
 * ReplaceWithScaled puts the result of one of the first two in place of the caller's array.
 */
#include "render/ImageScaling.h"

#include "render/PixelMath.h"
#include "resampler/Resampler.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <new>
#include <vector>

namespace
{
constexpr int kLanczosLobes = 12;
constexpr float kFilterWidthFactor = 0.75f;
constexpr int kChannels = 3;

// Returns null instead of throwing when memory is short; the pixels are uninitialised.
uint32_t* AllocateArray(int width, int height)
{
    return new (std::nothrow) uint32_t[static_cast<size_t>(width) * static_cast<size_t>(height)];
}

int SampleToByte(float sample)
{
    // Adding a half makes the cast round to nearest: 0.5 becomes 127.5, then 128. Filtered samples
    // can overshoot 0 to 1, so both ends are clamped.
    float scaled = sample * 255.0f + 0.5f;
    // Written as a negation so that a NaN also ends up as 0.
    if (!(scaled > 0.0f))
        return 0;
    return scaled >= 255.0f ? 255 : static_cast<int>(scaled);
}

// Takes every destination row the resamplers have completed and writes it into the result.
void TakeFinishedRows(std::vector<resampler::Resampler>& channels, uint32_t* result, int newWidth,
                      int* rowsDone)
{
    // One source row can complete several destination rows when enlarging and none when shrinking,
    // hence the loop until a lane has nothing to give.
    while (true)
    {
        const float* lanes[kChannels];
        for (int channel = 0; channel < kChannels; channel++)
            lanes[channel] = channels[channel].GetLine();
        if (!lanes[0] || !lanes[1] || !lanes[2])
            return;
        uint32_t* row = result + static_cast<size_t>(*rowsDone) * newWidth;
        for (int x = 0; x < newWidth; x++)
        {
            uint32_t pixel = 0;
            // Channel 0 lands in the lowest byte, blue, matching the shift used when the samples
            // were taken; the top byte stays 0.
            for (int channel = 0; channel < kChannels; channel++)
                pixel |= static_cast<uint32_t>(SampleToByte(lanes[channel][x])) << (8 * channel);
            row[x] = pixel;
        }
        (*rowsDone)++;
    }
}
} // namespace

uint32_t* ScaleNearest(const uint32_t* pixels, int width, int height, int newWidth, int newHeight)
{
    if (width < 1 || height < 1 || newWidth < 1 || newHeight < 1)
        return nullptr;
    uint32_t* result = AllocateArray(newWidth, newHeight);
    if (!result)
        return nullptr;
    for (int y = 0; y < newHeight; y++)
    {
        // Rounds down, so the row stays below height: going from 4 rows to 2 takes rows 0 and 2,
        // from 2 to 4 takes 0, 0, 1, 1. The product is 64-bit because two large sides would
        // overflow an int.
        size_t sourceRow = static_cast<size_t>(static_cast<int64_t>(y) * height / newHeight) * width;
        for (int x = 0; x < newWidth; x++)
            result[static_cast<size_t>(y) * newWidth + x] =
                pixels[sourceRow + static_cast<size_t>(static_cast<int64_t>(x) * width / newWidth)];
    }
    return result;
}

uint32_t* ScaleFiltered(const uint32_t* pixels, int width, int height, int newWidth, int newHeight)
{
    if (width < 1 || height < 1 || newWidth < 1 || newHeight < 1)
        return nullptr;
    // Owned here until the release at the end, so a failure half-way frees the partly filled
    // result.
    std::unique_ptr<uint32_t[]> result(AllocateArray(newWidth, newHeight));
    try
    {
        if (!result)
            throw std::bad_alloc();
        // The channels are the byte lanes blue, green, red; the last two share the first's weights.
        std::vector<resampler::Resampler> channels;
        // Room for all three up front: a growing vector would move channel 0 while the others are
        // being built from its weights.
        channels.reserve(kChannels);
        channels.emplace_back(width, height, newWidth, newHeight, kLanczosLobes, kFilterWidthFactor,
                              kFilterWidthFactor);
        channels.emplace_back(channels[0].Weights());
        channels.emplace_back(channels[0].Weights());
        std::vector<float> samples(width);
        int rowsDone = 0;
        for (int y = 0; y < height; y++)
        {
            const uint32_t* row = pixels + static_cast<size_t>(y) * width;
            for (int channel = 0; channel < kChannels; channel++)
            {
                for (int x = 0; x < width; x++)
                    samples[x] = ((row[x] >> (8 * channel)) & 0xFF) * (1.0f / 255.0f);
                // A refused row is treated as a lack of memory and ends the whole scaling.
                if (!channels[channel].PutLine(samples.data()))
                    throw std::bad_alloc();
            }
            TakeFinishedRows(channels, result.get(), newWidth, &rowsDone);
        }
    }
    catch (const std::bad_alloc&)
    {
        printf("Out of memory!\n");
        return nullptr;
    }
    return result.release();
}

uint32_t* ShrinkByBlocks(const uint32_t* pixels, int width, int height, int* newWidth, int* newHeight, int k)
{
    if (k < 1 || width < 1 || height < 1)
        return nullptr;
    // Rounds up, so leftover pixels at the right and bottom get a block of their own: width 10
    // with k = 4 gives 3 blocks, the last 2 pixels wide.
    int blocksWide = (width + k - 1) / k;
    int blocksHigh = (height + k - 1) / k;
    uint32_t* result = AllocateArray(blocksWide, blocksHigh);
    if (!result)
        return nullptr;
    for (int blockY = 0; blockY < blocksHigh; blockY++)
    {
        for (int blockX = 0; blockX < blocksWide; blockX++)
        {
            int64_t sums[3] = {0, 0, 0};
            int64_t count = 0;
            uint32_t last = 0;
            int top = blockY * k;
            int left = blockX * k;
            for (int y = top; y < height && y - top < k; y++)
            {
                for (int x = left; x < width && x - left < k; x++)
                {
                    uint32_t pixel = pixels[static_cast<size_t>(y) * width + x] & 0xFFFFFF;
                    // Black pixels count neither in the sums nor in the divisor, so a single red
                    // pixel among three black ones gives full red, not a quarter of it.
                    if (!pixel)
                        continue;
                    sums[0] += RedOf(pixel);
                    sums[1] += GreenOf(pixel);
                    sums[2] += BlueOf(pixel);
                    count++;
                    last = pixel;
                }
            }
            // Covers the blocks without an average: black if no pixel counted, the pixel itself if
            // one did. From two on, adding count / 2 rounds to nearest: reds 10 and 13 give (23 +
            // 1) / 2 = 12.
            uint32_t average = last;
            if (count >= 2)
                average = PackRgb(static_cast<int>((sums[0] + count / 2) / count),
                                  static_cast<int>((sums[1] + count / 2) / count),
                                  static_cast<int>((sums[2] + count / 2) / count));
            result[static_cast<size_t>(blockY) * blocksWide + blockX] = average;
        }
    }
    *newWidth = blocksWide;
    *newHeight = blocksHigh;
    return result;
}

bool ReplaceWithScaled(uint32_t*& pixels, int& width, int& height, int newWidth, int newHeight, bool filtered)
{
    uint32_t* scaled = filtered ? ScaleFiltered(pixels, width, height, newWidth, newHeight)
                                : ScaleNearest(pixels, width, height, newWidth, newHeight);
    // On failure the caller's array and size stay as they were.
    if (!scaled)
        return false;
    // The old array must come from new[]. It goes only now because the scaling read from it, and
    // other pointers to it are invalid from here on.
    delete[] pixels;
    pixels = scaled;
    width = newWidth;
    height = newHeight;
    return true;
}
