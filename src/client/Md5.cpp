/*
 * Computes MD5 digests incrementally. Init sets up a Context, Update can then be called repeatedly
 * with pieces of any size, and Final pads the message and writes the digest. Update gathers bytes
 * in the context's block and runs Transform whenever 64 are there; the bit count doubles as the
 * fill level of that block. HexDigest does the whole sequence for one piece of data.
 */
#include "client/Md5.h"

#include <cstring>

namespace md5
{
namespace
{
// Shift amounts of the four rounds, four per round.
const int kShifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// floor(abs(sin(i + 1)) * 2^32) for the 64 steps.
const uint32_t kSines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// The shift must be 1 to 31, since shifting a 32-bit value by 32 is undefined; the table stays
// within 4 to 23.
uint32_t RotateLeft(uint32_t value, int shift)
{
    return (value << shift) | (value >> (32 - shift));
}

// Built from single bytes, so neither the byte order of the machine nor the alignment of the block
// matters.
uint32_t LittleEndianWord(const unsigned char* bytes)
{
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

void StoreLittleEndianWord(unsigned char* bytes, uint32_t word)
{
    for (int i = 0; i < 4; i++)
    {
        bytes[i] = static_cast<unsigned char>(word >> (8 * i));
    }
}
} // namespace

// The block stays unset: a bit count of 0 marks it as empty.
void Init(Context* context)
{
    context->state[0] = 0x67452301;
    context->state[1] = 0xefcdab89;
    context->state[2] = 0x98badcfe;
    context->state[3] = 0x10325476;
    context->bits[0] = 0;
    context->bits[1] = 0;
}

void Transform(Context* context, const unsigned char* block)
{
    uint32_t words[16];
    for (int i = 0; i < 16; i++)
    {
        words[i] = LittleEndianWord(block + 4 * i);
    }
    // The steps work on copies, because the old state is added back at the end.
    uint32_t a = context->state[0], b = context->state[1], c = context->state[2], d = context->state[3];
    for (int step = 0; step < 64; step++)
    {
        int round = step / 16;
        uint32_t mixed;
        int wordIndex;
        switch (round)
        {
        case 0:
            mixed = (b & c) | (~b & d);
            wordIndex = step;
            break;
        case 1:
            mixed = (d & b) | (~d & c);
            // Each round visits all 16 words in its own order; this one starts with words 1, 6 and
            // 11.
            wordIndex = (5 * step + 1) % 16;
            break;
        case 2:
            mixed = b ^ c ^ d;
            wordIndex = (3 * step + 5) % 16;
            break;
        default:
            mixed = c ^ (b | ~d);
            wordIndex = (7 * step) % 16;
            break;
        }
        // Uses the old a, so it has to be computed before the four values move along.
        uint32_t rotated = RotateLeft(a + mixed + kSines[step] + words[wordIndex], kShifts[round][step % 4]);
        a = d;
        d = c;
        c = b;
        b = b + rotated;
    }
    context->state[0] += a;
    context->state[1] += b;
    context->state[2] += c;
    context->state[3] += d;
}

void Update(Context* context, const unsigned char* data, unsigned int length)
{
    // Must be read before the count grows. After 100 bytes the count is 800 bits, and 100 & 63
    // gives 36 bytes waiting in the block.
    unsigned int filled = (context->bits[0] >> 3) & 63;
    uint32_t addedBits = static_cast<uint32_t>(length) << 3;
    context->bits[0] += addedBits;
    // An unsigned sum smaller than one of its addends has wrapped, so a carry is due.
    if (context->bits[0] < addedBits)
    {
        context->bits[1]++;
    }
    // The top three bits of length, which the shift by 3 pushed out of addedBits.
    context->bits[1] += static_cast<uint32_t>(length) >> 29;

    while (length > 0)
    {
        unsigned int taken = 64 - filled < length ? 64 - filled : length;
        memcpy(context->block + filled, data, taken);
        filled += taken;
        data += taken;
        length -= taken;
        if (filled == 64)
        {
            Transform(context, context->block);
            filled = 0;
        }
    }
}

void Final(unsigned char digest[16], Context* context)
{
    unsigned char lengthBytes[8];
    // Saved before padding, because Update counts the padding bytes as message too.
    StoreLittleEndianWord(lengthBytes, context->bits[0]);
    StoreLittleEndianWord(lengthBytes + 4, context->bits[1]);

    // One 0x80 byte, then zeros up to 56 bytes into a block, leaving room for the length.
    static const unsigned char kPadding[64] = {0x80};
    unsigned int filled = (context->bits[0] >> 3) & 63;
    // Between 1 and 64 bytes, which kPadding can supply: 55 filled bytes need 1, while 56 need 64
    // and spill into a further block. The 8 length bytes then complete a block, so Transform has
    // seen everything.
    unsigned int padLength = filled < 56 ? 56 - filled : 120 - filled;
    Update(context, kPadding, padLength);
    Update(context, lengthBytes, 8);

    for (int i = 0; i < 4; i++)
    {
        StoreLittleEndianWord(digest + 4 * i, context->state[i]);
    }
    // Also wipes the chaining words, so the context needs Init before it can be used again.
    memset(context, 0, sizeof *context);
}

void HexDigest(char text[33], const char* data, unsigned int length)
{
    static const char kHexDigits[] = "0123456789abcdef";
    // With length 0 the data must be a NUL-terminated string; binary data needs its length given.
    if (length == 0)
    {
        length = static_cast<unsigned int>(strlen(data));
    }
    Context context;
    Init(&context);
    Update(&context, reinterpret_cast<const unsigned char*>(data), length);
    unsigned char digest[16];
    Final(digest, &context);
    for (int i = 0; i < 16; i++)
    {
        text[2 * i] = kHexDigits[digest[i] >> 4];
        text[2 * i + 1] = kHexDigits[digest[i] & 15];
    }
    text[32] = '\0';
}
} // namespace md5
