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
        words_[0] = static_cast<uint32_t>(word);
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
            words_[i] = static_cast<uint32_t>(word);
        }
        front_ = kSeparation;
        rear_ = 0;
        for (int i = 0; i < kWords * 10; i++)
        {
            Next();
        }
    }

    // The next draw, 0 to kRandomMax.
    constexpr int Next()
    {
        const uint32_t sum = words_[front_] + words_[rear_];
        words_[front_] = sum;
        front_ = front_ + 1 == kWords ? 0 : front_ + 1;
        rear_ = rear_ + 1 == kWords ? 0 : rear_ + 1;
        return static_cast<int>(sum >> 1);
    }

private:
    static constexpr int kWords = 31;
    static constexpr int kSeparation = 3;

    uint32_t words_[kWords] = {};
    int front_ = 0;
    int rear_ = 0;
};

namespace random_detail
{
// One generator per thread, so that a simulation on another thread (a save's thumbnail) never takes
// draws from this one. Constant-initialised: reaching it costs no guard or call.
inline thread_local RandomGenerator threadGenerator;
} // namespace random_detail

// The next draw of this thread's generator, as rand() would give it. Every random chance of the
// simulation and its element routines is drawn here.
inline int Random()
{
    return random_detail::threadGenerator.Next();
}

// Seeds this thread's generator as srand(seed) seeds rand().
inline void SeedRandom(unsigned seed)
{
    random_detail::threadGenerator.Seed(seed);
}
