#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Joins bzip2 streams of one block each into one standard stream: one stream header, the blocks' bits
// one after the other (blocks need not start on a byte), and one end-of-stream marker whose CRC
// combines the blocks' CRCs. Any standard reader decompresses the result to the inputs one after the
// other.
class Bzip2StreamJoiner
{
public:
    // Starts the stream with the header of the block size (1-9) the blocks were compressed with.
    explicit Bzip2StreamJoiner(int blockSize100k);

    // Appends the one block of a stream of that block size; false, changing nothing, when the bytes
    // are no such stream.
    bool AppendBlockOf(const unsigned char* stream, size_t length);
    // The end-of-stream marker and the combined CRC, padded to a whole byte; the joiner is done after.
    std::vector<unsigned char> Finish();

private:
    void PutBits(uint32_t value, int count);

    unsigned char headerDigit;
    std::vector<unsigned char> bytes;
    uint64_t pendingBits = 0;
    int pendingCount = 0;
    uint32_t combinedCrc = 0;
};
