/*
 * Compares compression in blocks on several threads with what libbz2 makes of the same input. The
 * block plan is held against hand-counted cuts; pieces cut by a plan are compressed singly by
 * libbz2, glued by the joiner and compared with libbz2's one-call stream. The full compressor then
 * runs on a worker pool, and its streams go through libbz2, the bzip2 command and Python, intact
 * and damaged. Inputs come from fixed seeds, so a failure repeats with the same bytes.
 */
#include "platform/Bzip2Compression.h"
#include "platform/Bzip2BlockPlan.h"
#include "platform/Bzip2StreamJoiner.h"
#include "platform/WorkerPool.h"
#include "support/TestSupport.h"

#include <bzlib.h>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace
{
using Bytes = std::vector<unsigned char>;

// bzip2 puts this 48-bit pattern before a block. Blocks follow each other without padding to whole
// bytes, so the pattern has to be searched at bit offsets, not byte offsets.
constexpr uint64_t kBlockMagic = 0x314159265359u;
constexpr uint64_t kEndMagic = 0x177245385090u;

// Bytes in which no byte repeats its neighbour, so that every byte is stored as itself.
Bytes RunlessBytes(size_t length, unsigned seed)
{
    std::mt19937 random(seed);
    Bytes bytes(length);
    for (size_t i = 0; i < length; i++)
    {
        bytes[i] = static_cast<unsigned char>(random());
        // The neighbour is already in its final form, so one XOR with a non-zero value is enough:
        // 0x41, 0x41 becomes 0x41, 0x14.
        if (i > 0 && bytes[i] == bytes[i - 1])
        {
            bytes[i] ^= 0x55;
        }
    }
    return bytes;
}

// Runs of every length up to the longest with short random stretches between them, like the sparse
// fields of a save's document.
Bytes RepetitiveBytes(size_t length, unsigned seed, unsigned longestRun = 600)
{
    std::mt19937 random(seed);
    Bytes bytes;
    bytes.reserve(length);
    while (bytes.size() < length)
    {
        bytes.insert(bytes.end(), random() % longestRun + 1, static_cast<unsigned char>(random() % 4));
        for (unsigned i = random() % 12; i > 0; i--)
        {
            bytes.push_back(static_cast<unsigned char>(random()));
        }
    }
    bytes.resize(length);
    return bytes;
}

Bytes CompressWithLibbz2(const Bytes& input)
{
    // libbz2 asks for 1% more than the input plus 600 bytes. The division rounds down, so one more
    // byte makes up for the lost fraction.
    Bytes output(input.size() + input.size() / 100 + 601);
    unsigned int length = static_cast<unsigned int>(output.size());
    // libbz2 refuses a null source even when it is empty.
    char noInput = 0;
    char* source =
        input.empty() ? &noInput : reinterpret_cast<char*>(const_cast<unsigned char*>(input.data()));
    // Level 9 has to match the joiner's, since the digit ends up in the stream header. The length
    // goes in as the room available and comes back as the size used.
    EXPECT_EQ(BZ2_bzBuffToBuffCompress(reinterpret_cast<char*>(output.data()), &length, source,
                                       static_cast<unsigned int>(input.size()), 9, 0, 0),
              BZ_OK);
    output.resize(length);
    return output;
}

Bytes Compress(const Bytes& input, WorkerPool& pool, bzip2::BlockLimits limits)
{
    Bytes output(input.size() * 2 + 600);
    unsigned int length = static_cast<unsigned int>(output.size());
    EXPECT_EQ(bzip2::Compress(reinterpret_cast<char*>(output.data()), &length,
                              reinterpret_cast<const char*>(input.data()),
                              static_cast<unsigned int>(input.size()), pool, limits),
              BZ_OK);
    output.resize(length);
    return output;
}

Bytes DecompressWithLibbz2(const Bytes& stream, size_t expectedLength)
{
    // One byte of spare room lets a stream that yields one byte too many come back and fail the
    // caller's comparison; a longer one fails here with a full buffer.
    Bytes output(expectedLength + 1);
    unsigned int length = static_cast<unsigned int>(output.size());
    int status =
        BZ2_bzBuffToBuffDecompress(reinterpret_cast<char*>(output.data()), &length,
                                   reinterpret_cast<char*>(const_cast<unsigned char*>(stream.data())),
                                   static_cast<unsigned int>(stream.size()), 0, 0);
    EXPECT_EQ(status, BZ_OK);
    output.resize(status == BZ_OK ? length : 0);
    return output;
}

std::vector<bool> BitsOf(const Bytes& bytes)
{
    std::vector<bool> bits;
    for (unsigned char byte : bytes)
        for (int bit = 7; bit >= 0; bit--)
            bits.push_back((byte >> bit) & 1);
    return bits;
}

Bytes BytesOf(const std::vector<bool>& bits)
{
    // Rounds up to whole bytes and leaves the spare low bits zero: 9 bits give 2 bytes, the second
    // with 7 zero bits at its end.
    Bytes bytes((bits.size() + 7) / 8, 0);
    for (size_t i = 0; i < bits.size(); i++)
        bytes[i / 8] |= static_cast<unsigned char>(bits[i] << (7 - i % 8));
    return bytes;
}

// Bit offsets at which the 48-bit pattern starts.
std::vector<size_t> FindPattern(const Bytes& bytes, uint64_t pattern)
{
    std::vector<size_t> found;
    uint64_t window = 0;
    for (size_t i = 0; i < bytes.size() * 8; i++)
    {
        window = (window << 1 | ((bytes[i / 8] >> (7 - i % 8)) & 1u)) & ((uint64_t{1} << 48) - 1);
        // Before bit 47 the window holds fewer than 48 real bits. A pattern at the very start is
        // complete at i = 47 and is reported as 0.
        if (i >= 47 && window == pattern)
            found.push_back(i - 47);
    }
    return found;
}

// The stream with one bit of its combined CRC flipped.
Bytes WithWrongCombinedCrc(const Bytes& stream)
{
    std::vector<size_t> ends = FindPattern(stream, kEndMagic);
    std::vector<bool> bits = BitsOf(stream);
    EXPECT_FALSE(ends.empty());
    // Past the 48-bit pattern, offset 31 is the lowest bit of the 32-bit CRC. The blocks and their
    // own CRCs stay intact, so only the check of the combined value can notice.
    bits[ends.back() + 48 + 31].flip();
    return BytesOf(bits);
}

// The stream with a zero bit slipped in before its second block, so that block no longer follows the
// first one where it ends.
Bytes WithMisalignedSecondBlock(const Bytes& stream)
{
    std::vector<size_t> blocks = FindPattern(stream, kBlockMagic);
    EXPECT_GE(blocks.size(), 2u);
    if (blocks.size() < 2)
        return stream;
    std::vector<bool> bits = BitsOf(stream);
    bits.insert(bits.begin() + static_cast<long>(blocks[1]), false);
    return BytesOf(bits);
}

// Joins the pieces of the plan, each compressed alone by libbz2, as the parallel path does.
Bytes JoinPiecesOfPlan(const Bytes& input, const Bzip2BlockPlan& plan)
{
    Bzip2StreamJoiner joiner(9);
    for (size_t i = 0; i < plan.blockStarts.size(); i++)
    {
        size_t end = i + 1 < plan.blockStarts.size() ? plan.blockStarts[i + 1] : input.size();
        Bytes piece(input.begin() + static_cast<long>(plan.blockStarts[i]),
                    input.begin() + static_cast<long>(end));
        Bytes stream = CompressWithLibbz2(piece);
        EXPECT_TRUE(joiner.AppendBlockOf(stream.data(), stream.size())) << "block " << i;
    }
    return joiner.Finish();
}

// Checks every file of the folder with the bzip2 command and Python's bz2 module; returns, per file
// name, "ok" when both decompress it to its ".in" companion and "bad" when both refuse it.
std::string CheckWithIndependentReaders(const std::string& folder, const std::vector<std::string>& names)
{
    std::string verdicts;
    for (const std::string& name : names)
    {
        // The command tests just the stream's own checks and does not look at the ".in" file; the
        // Python script makes that comparison.
        int status = testing_support::RunCommand("bzip2 -tq '" + folder + "/" + name + ".bz2' 2>/dev/null");
        verdicts += name + (status == 0 ? ":tool-ok " : ":tool-bad ");
    }
    std::string output;
    const char* script = R"(
import bz2, sys
folder = sys.argv[1]
for name in sys.argv[2:]:
    stream = open(folder + '/' + name + '.bz2', 'rb').read()
    try:
        same = bz2.decompress(stream) == open(folder + '/' + name + '.in', 'rb').read()
        print(name + (':python-ok' if same else ':python-differs'), end=' ')
    except (OSError, EOFError, ValueError):
        print(name + ':python-bad', end=' ')
)";
    std::vector<std::string> arguments{folder};
    arguments.insert(arguments.end(), names.begin(), names.end());
    EXPECT_EQ(testing_support::RunPython(script, arguments, &output), 0);
    // The tool's verdicts for the names come first, then Python's, so a caller has to build its
    // expected text in that order.
    return verdicts + output;
}

WorkerPool& RealThreads()
{
    static WorkerPool pool(3, [](std::function<void()> body) { return std::thread(std::move(body)); });
    return pool;
}

TEST(Bzip2BlockPlan, CutsWhereLibbz2StartsItsBlocks)
{
    // One stored byte per input byte: the first input with two blocks is 899,983 bytes long, because
    // libbz2 checks the block before each byte and the last byte waits as an open run.
    EXPECT_EQ(Bzip2BlockPlan::Make(RunlessBytes(899982, 1).data(), 899982, 899981).blockStarts.size(), 1u);
    // The first block stores bytes 0 to 899980. Byte 899981 is still the open run when the check
    // before byte 899982 finds the block full, so the second block starts with it and stores 2
    // bytes: 899981 + 2 = 899983.
    Bzip2BlockPlan edge = Bzip2BlockPlan::Make(RunlessBytes(899983, 1).data(), 899983, 899981);
    EXPECT_EQ(edge.blockStarts, (std::vector<size_t>{0, 899981}));
    EXPECT_EQ(edge.storedBytes, 899983u);

    // Runs of 4 to 255 bytes are stored in 5; a run of 256 is one of 255 and a byte.
    const Bytes runs = {7, 7, 7, 7, 7, 1, 2, 2};
    // Five 7s take four copies and a count, the 1 takes one byte and the two 2s take two: 5 + 1 +
    // 2 = 8.
    EXPECT_EQ(Bzip2BlockPlan::Make(runs.data(), runs.size(), 100).storedBytes, 8u);
    Bytes longRun(256, 9);
    EXPECT_EQ(Bzip2BlockPlan::Make(longRun.data(), longRun.size(), 100).storedBytes, 6u);
    // An open run moves into the next block whole.
    Bytes open = {1, 2, 3, 4, 4, 4, 4, 4, 4, 5, 6};
    // With room for 3, the bytes 1, 2 and 3 fill the first block while the first 4 is open, so the
    // cut is at 3. The six 4s then take 5 bytes, over the limit, and the next cut is at 9, where
    // the 5 is open.
    EXPECT_EQ(Bzip2BlockPlan::Make(open.data(), open.size(), 3).blockStarts, (std::vector<size_t>{0, 3, 9}));
}

TEST(Bzip2StreamJoiner, PiecesOfLibbz2sPlanJoinToLibbz2sOwnStream)
{
    // Byte for byte the stream libbz2 makes in one call: the cuts, the blocks' bits and the combined CRC.
    struct Case
    {
        const char* name;
        Bytes input;
    };
    Bytes runAcrossTheEdge = RunlessBytes(899970, 2);
    runAcrossTheEdge.insert(runAcrossTheEdge.end(), 700, 0xAB);
    runAcrossTheEdge.insert(runAcrossTheEdge.end(), 5000, 0x00);
    const Case cases[] = {
        {"runless, at the edge", RunlessBytes(899983, 3)},
        {"a run open at the edge", runAcrossTheEdge},
        {"repetitive, three blocks", RepetitiveBytes(4000000, 4, 16)},
    };
    for (const Case& c : cases)
    {
        Bzip2BlockPlan plan = Bzip2BlockPlan::Make(c.input.data(), c.input.size(), 899981);
        EXPECT_GE(plan.blockStarts.size(), 2u) << c.name;
        // libbz2 gives each piece its own header and end, so equality holds only if the joiner
        // drops them, shifts the blocks' bits into place and works out the combined CRC for the
        // whole.
        EXPECT_EQ(JoinPiecesOfPlan(c.input, plan), CompressWithLibbz2(c.input)) << c.name;
    }
}

TEST(Bzip2StreamJoiner, RefusesWhatIsNoStreamOfOneBlock)
{
    Bytes one = CompressWithLibbz2(RunlessBytes(5000, 5));
    Bzip2BlockPlan twoBlocks = Bzip2BlockPlan::Make(RunlessBytes(900000, 6).data(), 900000, 899981);
    ASSERT_EQ(twoBlocks.blockStarts.size(), 2u);
    Bytes two = CompressWithLibbz2(RunlessBytes(900000, 6));
    Bytes empty = CompressWithLibbz2({});
    Bytes otherSize = one;
    // The fourth byte of the header is the block size digit, '9' here; '5' no longer fits the
    // joiner.
    otherSize[3] = '5';
    Bytes truncated(one.begin(), one.end() - 3);
    const std::pair<const char*, Bytes> refused[] = {
        {"text", Bytes{'h', 'e', 'l', 'l', 'o'}}, {"two blocks", two},      {"no block", empty},
        {"other block size", otherSize},          {"truncated", truncated},
    };
    for (const auto& [name, stream] : refused)
    {
        Bzip2StreamJoiner joiner(9);
        EXPECT_FALSE(joiner.AppendBlockOf(stream.data(), stream.size())) << name;
        // A refused piece must leave nothing behind: the joiner still finishes as the stream of
        // empty input.
        EXPECT_EQ(joiner.Finish(), CompressWithLibbz2({})) << name << " changed the stream";
    }
}

TEST(Bzip2Compression, ParallelStreamsReadEverywhereAndDamageIsCaught)
{
    GRITBOX_REQUIRE_PYTHON("bz2");
    struct Case
    {
        const char* name;
        Bytes input;
        bzip2::BlockLimits limits;
        size_t blocks;
    };
    // As the counts show, the first limit decides whether one block is enough and the second cuts
    // the blocks when it is not. 50000 runless bytes fit a limit of 50000 and stay one block;
    // 90000 do not and are cut at 10000 into 9.
    const Case cases[] = {
        {"random-1", RunlessBytes(50000, 7), {50000, 10000}, 1},
        {"random-2", RunlessBytes(50000, 8), {40000, 25000}, 2},
        {"random-9", RunlessBytes(90000, 9), {50000, 10000}, 9},
        {"repetitive-1", RepetitiveBytes(300000, 10), {899981, 200000}, 1},
        {"repetitive-2", RepetitiveBytes(100000, 11, 16), {40000, 40000}, 2},
        {"repetitive-9", RepetitiveBytes(100000, 12, 16), {20000, 8000}, 9},
        {"edge-one-block", RunlessBytes(899982, 13), bzip2::kSaveBlockLimits, 1},
        {"edge-parallel", RunlessBytes(899983, 14), bzip2::kSaveBlockLimits, 5},
    };
    const std::string folder = testing_support::MakeScratchDir("bzip2-parallel");
    std::vector<std::string> names;
    std::string expected;
    for (const Case& c : cases)
    {
        Bytes stream = Compress(c.input, RealThreads(), c.limits);
        EXPECT_EQ(FindPattern(stream, kBlockMagic).size(), c.blocks) << c.name;
        EXPECT_EQ(DecompressWithLibbz2(stream, c.input.size()), c.input) << c.name;
        if (c.blocks == 1)
        {
            EXPECT_EQ(stream, CompressWithLibbz2(c.input)) << c.name << " left the one-call path";
        }
        testing_support::WriteFile(folder + "/" + c.name + ".in", c.input);
        testing_support::WriteFile(folder + "/" + c.name + ".bz2", stream);
        names.push_back(c.name);
        expected += std::string(c.name) + ":tool-ok ";
        if (c.blocks > 1)
        {
            for (const auto& [suffix, damaged] :
                 {std::pair<const char*, Bytes>{"-crc", WithWrongCombinedCrc(stream)},
                  {"-misaligned", WithMisalignedSecondBlock(stream)}})
            {
                std::string name = c.name + std::string(suffix);
                // The companion is needed for a damaged stream too. If Python accepted the stream
                // and this file were missing, the script would catch the failed open as an OSError
                // and print "python-bad", hiding the missed damage.
                testing_support::WriteFile(folder + "/" + name + ".in", c.input);
                testing_support::WriteFile(folder + "/" + name + ".bz2", damaged);
                names.push_back(name);
                expected += name + ":tool-bad ";
            }
        }
    }
    // Python's verdicts follow the whole list of tool verdicts, so they are added in a second
    // pass.
    for (const std::string& name : names)
    {
        bool damaged =
            name.find("-crc") != std::string::npos || name.find("-misaligned") != std::string::npos;
        expected += name + (damaged ? ":python-bad " : ":python-ok ");
    }
    EXPECT_EQ(CheckWithIndependentReaders(folder, names), expected);
}

TEST(Bzip2Compression, ThreadsThatDoNotStartLeaveTheSameStream)
{
    const Bytes input = RepetitiveBytes(100000, 15, 16);
    const bzip2::BlockLimits limits = {20000, 10000};
    const Bytes withThreads = Compress(input, RealThreads(), limits);
    // Throws what std::thread itself throws when the system has no thread to give, so the work has
    // to get done with no worker at all.
    WorkerPool none(
        4,
        [](std::function<void()>) -> std::thread
        { throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again)); });
    int started = 0;
    WorkerPool oneOfFour(4,
                         [&started](std::function<void()> body)
                         {
                             // Calls count from 0, so the first gets a thread and just the second
                             // fails. A third call would succeed again, so the count of 1 below
                             // shows that the pool stops asking after a failure.
                             if (started++ == 1)
                                 throw std::system_error(
                                     std::make_error_code(std::errc::resource_unavailable_try_again));
                             return std::thread(std::move(body));
                         });
    EXPECT_EQ(Compress(input, none, limits), withThreads);
    EXPECT_EQ(none.StartedThreads(), 0);
    EXPECT_EQ(Compress(input, oneOfFour, limits), withThreads);
    EXPECT_EQ(oneOfFour.StartedThreads(), 1);
    EXPECT_EQ(DecompressWithLibbz2(withThreads, input.size()), input);
}
} // namespace
