#pragma once

// The cumulative distribution of a binomial variable of n trials with success chance p, for 0 to
// count - 1 successes, in single precision as the pulse of EMP draws from it.
class BinomialTable
{
public:
    BinomialTable(unsigned n, unsigned count, float p);
    ~BinomialTable();
    BinomialTable(const BinomialTable&) = delete;
    BinomialTable& operator=(const BinomialTable&) = delete;

    // The smallest k below count with r < cumulative[k], or count when there is none.
    unsigned Sample(float r) const;

    float* cumulative; // owned, count entries
    unsigned count;
};
