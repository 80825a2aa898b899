#pragma once

#include "resampler/AxisWeights.h"

#include <memory>
#include <vector>

namespace resampler
{
// The weight lists of both axes; resamplers of the channels of one image share one set.
struct ResampleWeights
{
    AxisWeights horizontal;
    AxisWeights vertical;
};

// A separable Lanczos resampler for one channel of float samples: source rows go in one at a time, and
// every destination row comes out as soon as the source rows it reads are in. Output samples are clamped
// to 0-1.
class Resampler
{
public:
    // Computes the weight lists for the sizes; filter scales below 1 sharpen, above 1 soften.
    Resampler(int sourceWidth, int sourceHeight, int destinationWidth, int destinationHeight, int lobes,
              float filterScaleX, float filterScaleY);
    // Uses weight lists computed by another resampler for the same sizes.
    explicit Resampler(std::shared_ptr<const ResampleWeights> weights);

    std::shared_ptr<const ResampleWeights> Weights() const { return weights; }
    // Feeds the next source row of sourceWidth samples. False when every row is already in or memory
    // runs out.
    bool PutLine(const float* samples);
    // The next complete destination row (destinationWidth samples), or null while it still waits for
    // source rows. The row stays valid until the next call.
    const float* GetLine();

private:
    void ReleaseRowsBefore(int sourceRow);

    std::shared_ptr<const ResampleWeights> weights;
    // Source rows already scaled horizontally, kept only while a destination row still needs them.
    std::vector<std::vector<float>> scaledRows;
    std::vector<float> output;
    int rowsIn = 0;
    int rowsOut = 0;
    int rowsReleased = 0;
};
} // namespace resampler
