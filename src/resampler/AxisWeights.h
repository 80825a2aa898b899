#pragma once

#include <vector>

namespace resampler
{
// One source sample's share in a destination sample.
struct Contribution
{
    int source;
    float weight;
};

// The Lanczos window of the given number of lobes: sinc(x) · sinc(x / lobes) inside ±lobes, 0 outside.
double Lanczos(double x, int lobes);

// The weight lists of one axis: for each destination sample, the source samples of the filter window
// and their weights, summing to 1. Edges are clamped: a window reaching past either end takes the end
// sample in place of the missing ones.
class AxisWeights
{
public:
    // filterScale narrows the window (below 1) or widens it (above 1) against the size ratio's own.
    AxisWeights(int sourceSize, int destinationSize, int lobes, float filterScale);

    int SourceSize() const { return sourceSize; }
    int DestinationSize() const { return static_cast<int>(lists.size()); }
    const std::vector<Contribution>& For(int destination) const { return lists[destination]; }
    // The lowest and highest source sample that destination sample reads.
    int FirstSource(int destination) const { return firstSource[destination]; }
    int LastSource(int destination) const { return lastSource[destination]; }

private:
    int sourceSize;
    std::vector<std::vector<Contribution>> lists;
    std::vector<int> firstSource;
    std::vector<int> lastSource;
};
} // namespace resampler
