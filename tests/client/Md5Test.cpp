/*
 * Checks MD5 in three ways: against known digests, against itself with the input fed in pieces,
 * and against Python's hashlib. HexOf supplies the one-call result that the three tests compare.
 * The piecewise test calls Init, Update and Final in that order on one context.
 */
#include "client/Md5.h"

#include "support/TestSupport.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
// The size is passed explicitly, so zero bytes inside the data are hashed like the others. For
// empty data the size 0 means text length, and data() then points at a terminator, so the length
// is 0 again. The buffer holds 32 hex digits and the terminator.
std::string HexOf(const std::string& data)
{
    char text[33];
    md5::HexDigest(text, data.data(), static_cast<unsigned int>(data.size()));
    return text;
}

TEST(Md5Test, MatchesTheRfcSuite)
{
    const std::pair<const char*, const char*> suite[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& entry : suite)
    {
        EXPECT_EQ(HexOf(entry.first), entry.second) << '"' << entry.first << '"';
        // Length 0 means the data's length as text.
        char text[33];
        md5::HexDigest(text, entry.first);
        EXPECT_STREQ(text, entry.second);
    }
}

TEST(Md5Test, PieceByPieceUpdatesGiveTheWholeDigest)
{
    std::string data(1000, '\0');
    srand(7);
    for (char& c : data)
        c = static_cast<char>(rand());
    // Steps around 64 bytes leave a block partly filled, exactly filled or overrun between calls;
    // 999 leaves a last piece of one byte.
    for (size_t step : {1u, 3u, 63u, 64u, 65u, 999u})
    {
        md5::Context context;
        md5::Init(&context);
        for (size_t at = 0; at < data.size(); at += step)
        {
            size_t length = std::min(step, data.size() - at);
            md5::Update(&context, reinterpret_cast<const unsigned char*>(data.data() + at),
                        static_cast<unsigned int>(length));
        }
        unsigned char digest[16];
        md5::Final(digest, &context);
        char text[33];
        // Each call writes two digits and a terminator, which the next call overwrites; the last
        // terminator lands in text[32].
        for (int i = 0; i < 16; i++)
            snprintf(text + 2 * i, 3, "%02x", digest[i]);
        EXPECT_EQ(text, HexOf(data)) << "step " << step;
    }
}

TEST(Md5Test, AgreesWithPythonAcrossBlockBoundaries)
{
    GRITBOX_REQUIRE_PYTHON("hashlib");
    std::string folder = testing_support::MakeScratchDir("md5");
    srand(21);
    std::vector<std::string> arguments;
    std::string expected;
    // MD5 pads with at least one byte and an 8-byte length: 55 + 1 + 8 fills one 64-byte block,
    // while 56 needs a second.
    for (size_t length : {0u, 55u, 56u, 63u, 64u, 65u, 1u << 20})
    {
        std::string data(length, '\0');
        for (char& c : data)
            c = static_cast<char>(rand());
        std::string path = folder + "/" + std::to_string(length);
        testing_support::WriteFile(path, data);
        arguments.push_back(path);
        expected += HexOf(data) + "\n";
    }
    std::string output;
    ASSERT_EQ(testing_support::RunPython("import hashlib, sys\n"
                                         "for path in sys.argv[1:]:\n"
                                         "    print(hashlib.md5(open(path, 'rb').read()).hexdigest())\n",
                                         arguments, &output),
              0);
    EXPECT_EQ(output, expected);
}
} // namespace
