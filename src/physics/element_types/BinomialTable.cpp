/*
 * Builds a table of summed binomial probabilities once, then turns each draw into a success count
 * by searching it from the start.
 */
#include "physics/element_types/BinomialTable.h"

#include <cmath>
#include <cstdint>

BinomialTable::BinomialTable(unsigned n, unsigned count, float p) : cumulative(new float[count]), count(count)
{
    float x = powf(1.0f - p, static_cast<float>(n));
    const float ratio = p / (1.0f - p);
    // The coefficients wrap modulo 2^32 for large n, as unsigned arithmetic is defined to.
    uint32_t c = 1;
    uint32_t d = 1;
    float sum = 0.0f;
    // x holds p^k (1 - p)^(n - k) and c / d the coefficient: n = 2, p = 0.5 gives the sums 0.25,
    // 0.75 and 1.
    for (unsigned k = 0; k < count; k++)
    {
        sum += (static_cast<float>(c) / static_cast<float>(d)) * x;
        cumulative[k] = sum;
        c *= n - k;
        d *= k + 1;
        x *= ratio;
    }
}

BinomialTable::~BinomialTable()
{
    delete[] cumulative;
}

unsigned BinomialTable::Sample(float r) const
{
    for (unsigned k = 0; k < count; k++)
    {
        if (r < cumulative[k])
        {
            return k;
        }
    }
    return count;
}
