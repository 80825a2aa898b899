/*
 * Checks the CRC-32 against a known value and zlib, and that a buffer fed in two parts gives the
 * same result as one call.
 */
#include "platform/Crc32.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>
#include <zlib.h>

namespace
{
TEST(Crc32, KnownValuesAndEmptyInput)
{
    const unsigned char abc[] = {'a', 'b', 'c'};
    EXPECT_EQ(Crc32(abc, 3), 0x352441C2u);
    EXPECT_EQ(Crc32(abc, 0), 0u);
    EXPECT_EQ(Crc32(abc, -1), 0u);
    EXPECT_EQ(Crc32Update(0x1234u, abc, 0), 0x1234u);
}

TEST(Crc32, MatchesZlibAndChainingEqualsOneCall)
{
    std::mt19937 random(7);
    std::vector<unsigned char> data(5000);
    for (unsigned char& byte : data)
        byte = static_cast<unsigned char>(random());
    Crc32MakeTable();
    for (int length : {1, 2, 17, 1000, 5000})
    {
        EXPECT_EQ(Crc32(data.data(), length), crc32(0, data.data(), length)) << length;
        for (int split : {0, 1, length / 2, length - 1})
        {
            // Crc32Update carries the raw register, so the caller starts it at all ones and
            // inverts it at the end. Splits of 0 and, for length 1, of 1 also cover empty parts.
            uint32_t running = Crc32Update(0xFFFFFFFFu, data.data(), split);
            running = Crc32Update(running, data.data() + split, length - split);
            EXPECT_EQ(running ^ 0xFFFFFFFFu, Crc32(data.data(), length)) << length << "/" << split;
        }
    }
}
} // namespace
