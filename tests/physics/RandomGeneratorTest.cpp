#include "physics/RandomGenerator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

// The C library's own rand() is the reference: the generator must give its sequence draw for draw.
TEST(RandomGenerator, GivesTheDrawsOfTheCLibraryForEverySeed)
{
    constexpr int kDraws = 1000000;
    // 0 acts as 1; seeds above the int range enter as negative words.
    const unsigned seeds[] = {0u, 1u, 2u, 42u, 20261226u, 2147483647u, 2147483648u, 4294967295u};
    for (unsigned seed : seeds)
    {
        srand(seed);
        RandomGenerator generator(seed);
        for (int draw = 0; draw < kDraws; draw++)
        {
            const int expected = rand();
            ASSERT_EQ(generator.Next(), expected) << "seed " << seed << ", draw " << draw;
        }
    }
}

TEST(RandomGenerator, ReseedingRestartsTheSequence)
{
    RandomGenerator generator(7);
    const int first = generator.Next();
    generator.Next();
    generator.Seed(7);
    EXPECT_EQ(generator.Next(), first);
}

// A thread that never seeds starts where a program that never calls srand starts, and draws on one
// thread leave the sequence of another alone.
TEST(RandomGenerator, EachThreadHasItsOwnSequence)
{
    SeedRandom(99);
    RandomGenerator reference(99);
    EXPECT_EQ(Random(), reference.Next());
    int firstOnThread = 0;
    std::thread other(
        [&firstOnThread]
        {
            firstOnThread = Random();
            for (int draw = 0; draw < 1000; draw++)
            {
                Random();
            }
        });
    other.join();
    EXPECT_EQ(firstOnThread, RandomGenerator(1).Next());
    EXPECT_EQ(Random(), reference.Next()) << "the other thread's draws did not advance this one";
}
