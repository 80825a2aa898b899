/*
 * Builds one bzip2 stream by copying the bits of single-block streams behind a common header. The
 * constructor writes the header, AppendBlockOf is called once per block in input order, and Finish
 * closes the stream. Blocks may end inside a byte, so PutBits carries the leftover bits from one
 * call to the next.
 */
#include "platform/Bzip2StreamJoiner.h"

namespace
{
constexpr size_t kHeaderBits = 32;
constexpr uint64_t kBlockMagic = 0x314159265359u;
constexpr uint64_t kEndMagic = 0x177245385090u;
constexpr int kMagicBits = 48;
constexpr int kCrcBits = 32;
// 32 + 48 + 32 = 112 bits come before a block's body; with the 80 end bits, the shortest length
// accepted for checking is 24 bytes.
constexpr size_t kBlockStartBits = kHeaderBits + kMagicBits + kCrcBits;
constexpr size_t kEndBits = kMagicBits + kCrcBits;

// Reads count (at most 57) bits starting at bit offset, most significant bit first.
uint64_t ReadBits(const unsigned char* bytes, size_t offset, int count)
{
    if (count == 0)
    {
        return 0;
    }
    // Up to 7 skipped bits plus 57 wanted ones just fill the 64-bit window.
    const int skipped = static_cast<int>(offset % 8);
    const int spanned = (skipped + count + 7) / 8;
    uint64_t window = 0;
    for (int i = 0; i < spanned; i++)
    {
        window = window << 8 | bytes[offset / 8 + static_cast<size_t>(i)];
    }
    // For offset 10 and count 4, one byte is read, 2 bits are skipped and the shift is 8 - 2 - 4 =
    // 2.
    return window >> (spanned * 8 - skipped - count) & ((uint64_t{1} << count) - 1);
}

uint32_t RotateLeftOne(uint32_t value)
{
    return value << 1 | value >> 31;
}
} // namespace

Bzip2StreamJoiner::Bzip2StreamJoiner(int blockSize100k)
    : headerDigit(static_cast<unsigned char>('0' + blockSize100k))
{
    bytes = {'B', 'Z', 'h', headerDigit};
}

bool Bzip2StreamJoiner::AppendBlockOf(const unsigned char* stream, size_t length)
{
    const size_t totalBits = length * 8;
    // The length test must come first: it guards the header reads and keeps the subtraction for
    // endStart from wrapping.
    if (length < (kBlockStartBits + kEndBits) / 8 || stream[0] != 'B' || stream[1] != 'Z' ||
        stream[2] != 'h' || stream[3] != headerDigit ||
        ReadBits(stream, kHeaderBits, kMagicBits) != kBlockMagic)
    {
        return false;
    }
    const uint32_t blockCrc = static_cast<uint32_t>(ReadBits(stream, kHeaderBits + kMagicBits, kCrcBits));
    // The stream ends with its marker and, for one block, the block's own CRC, then 0 to 7 zero bits.
    // The marker repeats no pattern shorter than itself, so at most one padding fits.
    const uint64_t endCrc = blockCrc;
    size_t endStart = 0;
    bool endFound = false;
    for (size_t padding = 0; padding < 8 && !endFound; padding++)
    {
        endStart = totalBits - padding - kEndBits;
        endFound = endStart > kBlockStartBits &&
                   ReadBits(stream, totalBits - padding, static_cast<int>(padding)) == 0 &&
                   ReadBits(stream, endStart, kMagicBits) == kEndMagic &&
                   ReadBits(stream, endStart + kMagicBits, kCrcBits) == endCrc;
    }
    if (!endFound)
    {
        return false;
    }
    // Nothing is written before this point, so a rejected stream leaves the joiner unchanged. The
    // copy includes the block's marker and CRC.
    size_t bit = kHeaderBits;
    for (; bit + 24 <= endStart; bit += 24)
    {
        PutBits(static_cast<uint32_t>(ReadBits(stream, bit, 24)), 24);
    }
    PutBits(static_cast<uint32_t>(ReadBits(stream, bit, static_cast<int>(endStart - bit))),
            static_cast<int>(endStart - bit));
    // The rotation makes the result depend on block order.
    combinedCrc = RotateLeftOne(combinedCrc) ^ blockCrc;
    return true;
}

std::vector<unsigned char> Bzip2StreamJoiner::Finish()
{
    // PutBits takes 32-bit values, so the 48-bit marker goes in two halves.
    PutBits(static_cast<uint32_t>(kEndMagic >> 24), 24);
    PutBits(static_cast<uint32_t>(kEndMagic & 0xFFFFFFu), 24);
    PutBits(combinedCrc, 32);
    if (pendingCount > 0)
    {
        PutBits(0, 8 - pendingCount);
    }
    return std::move(bytes);
}

void Bzip2StreamJoiner::PutBits(uint32_t value, int count)
{
    if (count == 0)
    {
        return;
    }
    pendingBits = pendingBits << count | (value & ((uint64_t{1} << count) - 1));
    pendingCount += count;
    while (pendingCount >= 8)
    {
        // With 5 bits pending and 24 added, three bytes go out and 5 bits stay.
        pendingCount -= 8;
        bytes.push_back(static_cast<unsigned char>(pendingBits >> pendingCount));
    }
    pendingBits &= (uint64_t{1} << pendingCount) - 1;
}
