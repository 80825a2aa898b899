/*
 * Scales each source row horizontally as it arrives and sums the scaled rows vertically on demand.
 * PutLine fills scaledRows, indexed by source row, and GetLine reads from it, then frees the rows
 * the next window no longer reaches. The three row counters only grow, so one object serves one
 * pass over an image.
 */
#include "resampler/Resampler.h"

#include <algorithm>
#include <new>

namespace resampler
{
Resampler::Resampler(int sourceWidth, int sourceHeight, int destinationWidth, int destinationHeight,
                     int lobes, float filterScaleX, float filterScaleY)
    : Resampler(std::make_shared<const ResampleWeights>(
          ResampleWeights{AxisWeights(sourceWidth, destinationWidth, lobes, filterScaleX),
                          AxisWeights(sourceHeight, destinationHeight, lobes, filterScaleY)}))
{
}

// The parameter hides the member and has been moved from, hence this->weights.
Resampler::Resampler(std::shared_ptr<const ResampleWeights> weights)
    : weights(std::move(weights)), scaledRows(this->weights->vertical.SourceSize())
{
}

bool Resampler::PutLine(const float* samples)
{
    const AxisWeights& horizontal = weights->horizontal;
    if (rowsIn >= static_cast<int>(scaledRows.size()))
        return false;
    try
    {
        std::vector<float> row(horizontal.DestinationSize());
        for (int x = 0; x < horizontal.DestinationSize(); x++)
        {
            float sum = 0.0f;
            for (const Contribution& contribution : horizontal.For(x))
                sum += samples[contribution.source] * contribution.weight;
            row[x] = sum;
        }
        // rowsIn advances only once the row is complete, so after a failed allocation the same row
        // can be fed again.
        scaledRows[rowsIn++] = std::move(row);
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    return true;
}

const float* Resampler::GetLine()
{
    const AxisWeights& vertical = weights->vertical;
    // A window whose last source row is 5 needs rowsIn to be 6.
    if (rowsOut >= vertical.DestinationSize() || vertical.LastSource(rowsOut) >= rowsIn)
        return nullptr;
    output.assign(weights->horizontal.DestinationSize(), 0.0f);
    for (const Contribution& contribution : vertical.For(rowsOut))
    {
        const std::vector<float>& row = scaledRows[contribution.source];
        for (size_t x = 0; x < output.size(); x++)
            output[x] += row[x] * contribution.weight;
    }
    // Negative window lobes can push sums outside the range.
    for (float& sample : output)
        sample = std::clamp(sample, 0.0f, 1.0f);
    rowsOut++;
    if (rowsOut < vertical.DestinationSize())
        ReleaseRowsBefore(vertical.FirstSource(rowsOut));
    return output.data();
}

void Resampler::ReleaseRowsBefore(int sourceRow)
{
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    for (; rowsReleased < sourceRow && rowsReleased < rowsIn; rowsReleased++)
        std::vector<float>().swap(scaledRows[rowsReleased]);
}
} // namespace resampler
