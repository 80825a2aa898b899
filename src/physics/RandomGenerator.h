#pragma once

#include <cstdint>

// The C library's rand() sequence without its lock: the additive feedback generator of 31 words in
// which each new word is the sum of the words 31 and 3 back, given shifted right by one (0 to
// kRandomMax). Seeding spreads the seed over the words with the multiplier 16807 modulo 2^31 - 1 and
// discards the first 310 outputs, as srand does, so a seed gives the same draws as srand(seed) and
// rand(). Recorded fields and tests rely on that sequence.
class RandomGenerator
{
public:
    static constexpr int kRandomMax = 2147483647;

    // The state srand(seed) leaves; seed 1 is also the state of a program that never seeds.
    constexpr explicit RandomGenerator(unsigned seed = 1) { Seed(seed); }

    constexpr void Seed(unsigned seed)
    {
        // Seeds above the int range enter as their two's complement value, as they do in srand.
        int32_t word = static_cast<int32_t>(seed == 0 ? 1u : seed);
        uint32_t spread[kWords] = {static_cast<uint32_t>(word)};
        for (int i = 1; i < kWords; i++)
        {
            // 16807 * word modulo 2^31 - 1 without overflow (Schrage's method).
            const int32_t high = word / 127773;
            const int32_t low = word % 127773;
            word = 16807 * low - 2836 * high;
            if (word < 0)
            {
                word += kRandomMax;
            }
            spread[i] = static_cast<uint32_t>(word);
        }
        // The first sum is written over the word kSeparation places on from the oldest, and so on
        // round the ring: held rotated by that much, the words are drawn in storage order.
        for (int k = 0; k < kWords; k++)
        {
            words_[k] = spread[(k + kSeparation) % kWords];
        }
        for (int discarded = 0; discarded < kDiscardedRounds; discarded++)
        {
            Refill();
        }
        next_ = kWords;
    }

    // The next draw, 0 to kRandomMax. Always inline: the simulation draws in its hottest loops.
    [[gnu::always_inline]] constexpr int Next()
    {
        if (next_ == kWords)
        {
            Refill();
            next_ = 0;
        }
        return static_cast<int>(words_[next_++] >> 1);
    }

private:
    static constexpr int kWords = 31;
    static constexpr int kSeparation = 3;
    static constexpr int kDiscardedRounds = 10; // 310 outputs

    // Replaces the words by the next kWords sums, each of the word it replaces and the word kSeparation
    // before it in the sequence; the first kSeparation of them take words of the round before. The sums
    // fall into kSeparation chains, of every third word, each kept in a register: no sum waits for the
    // store of the one before it.
    [[gnu::noinline]] constexpr void Refill()
    {
        static_assert(kSeparation == 3 && kWords % kSeparation == 1, "three chains, one word left over");
        uint32_t first = words_[kWords - 3];
        uint32_t second = words_[kWords - 2];
        uint32_t third = words_[kWords - 1];
        for (int k = 0; k + kSeparation <= kWords; k += kSeparation)
        {
            first = words_[k] += first;
            second = words_[k + 1] += second;
            third = words_[k + 2] += third;
        }
        words_[kWords - 1] += first;
    }

    uint32_t words_[kWords] = {};
    int next_ = kWords;
};

namespace random_detail
{
// One generator per thread, so that a simulation on another thread (a save's thumbnail) never takes
// draws from this one. Constant-initialised: reaching it costs no guard or call.
inline thread_local RandomGenerator threadGenerator;
} // namespace random_detail

// The next draw of this thread's generator, as rand() would give it. Every random chance of the
// simulation and its element routines is drawn here.
[[gnu::always_inline]] inline int Random()
{
    return random_detail::threadGenerator.Next();
}

// Seeds this thread's generator as srand(seed) seeds rand().
inline void SeedRandom(unsigned seed)
{
    random_detail::threadGenerator.Seed(seed);
}
