/*
 * Works out in advance, for one axis of an image resize, which source samples feed each
 * destination sample and with what weight, using a Lanczos window. The constructor does all the
 * work and also records the lowest and highest source index each destination sample uses. The
 * weights of each list are scaled to add up to 1, so flat areas keep their value.
 */
#include "resampler/AxisWeights.h"

#include <algorithm>
#include <cmath>

namespace resampler
{
namespace
{
constexpr double kPi = 3.14159265358979323846;

double Sinc(double x)
{
    // Near 0 the quotient would be 0 / 0; its limit there is 1.
    if (std::fabs(x) < 1e-9)
        return 1.0;
    return std::sin(kPi * x) / (kPi * x);
}
} // namespace

double Lanczos(double x, int lobes)
{
    if (std::fabs(x) >= lobes)
        return 0.0;
    return Sinc(x) * Sinc(x / lobes);
}

AxisWeights::AxisWeights(int sourceSize, int destinationSize, int lobes, float filterScale)
    : sourceSize(sourceSize), lists(destinationSize), firstSource(destinationSize),
      lastSource(destinationSize)
{
    // sourceSize must be at least 1, since it is a divisor and sourceSize - 1 is the upper bound
    // of the clamps below.
    double ratio = static_cast<double>(destinationSize) / sourceSize;
    // Shrinking stretches the window over 1 / ratio source samples so that every source sample counts.
    double stretch = (ratio < 1.0 ? 1.0 / ratio : 1.0) * filterScale;
    // Going from 100 samples to 50 with 3 lobes and a filterScale of 1 gives stretch 2 and half
    // width 6. Destination 0 is then centred on 0.5 and scans sources -6 to 7.
    double halfWidth = lobes * stretch;
    for (int destination = 0; destination < destinationSize; destination++)
    {
        double centre = (destination + 0.5) / ratio - 0.5;
        int left = static_cast<int>(std::floor(centre - halfWidth));
        int right = static_cast<int>(std::ceil(centre + halfWidth));
        std::vector<Contribution>& list = lists[destination];
        double total = 0.0;
        for (int source = left; source <= right; source++)
        {
            double weight = Lanczos((centre - source) / stretch, lobes);
            if (weight == 0.0)
                continue;
            // Positions beyond either end count towards the edge sample, so one source can appear
            // several times in a list.
            list.push_back({std::clamp(source, 0, sourceSize - 1), static_cast<float>(weight)});
            total += weight;
        }
        if (list.empty() || total == 0.0)
        {
            // With no usable weight, the nearest source sample is taken whole, which also avoids
            // dividing by zero below.
            list.assign(1, {std::clamp(static_cast<int>(std::lround(centre)), 0, sourceSize - 1), 1.0f});
            total = 1.0;
        }
        firstSource[destination] = sourceSize - 1;
        lastSource[destination] = 0;
        for (Contribution& contribution : list)
        {
            contribution.weight = static_cast<float>(contribution.weight / total);
            firstSource[destination] = std::min(firstSource[destination], contribution.source);
            lastSource[destination] = std::max(lastSource[destination], contribution.source);
        }
    }
}
} // namespace resampler
