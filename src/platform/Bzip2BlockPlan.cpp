#include "platform/Bzip2BlockPlan.h"

namespace
{
constexpr unsigned kNoRun = 256;
constexpr unsigned kLongestRun = 255;

// A run of 1 to 3 bytes is stored as it is; a longer one as 4 bytes and a count.
size_t StoredRunBytes(unsigned runLength)
{
    return runLength < 4 ? runLength : 5;
}
} // namespace

Bzip2BlockPlan Bzip2BlockPlan::Make(const unsigned char* data, size_t length, size_t blockLimit)
{
    Bzip2BlockPlan plan;
    plan.blockStarts.push_back(0);
    unsigned runByte = kNoRun;
    unsigned runLength = 0;
    size_t runStart = 0;
    size_t blockBytes = 0;
    for (size_t i = 0; i < length; i++)
    {
        // libbz2 checks for a full block before taking each byte, and only then.
        if (blockBytes >= blockLimit)
        {
            plan.blockStarts.push_back(runStart);
            plan.storedBytes += blockBytes;
            blockBytes = 0;
        }
        unsigned byte = data[i];
        if (byte == runByte && runLength < kLongestRun)
        {
            runLength++;
            continue;
        }
        if (runByte != kNoRun)
        {
            blockBytes += StoredRunBytes(runLength);
        }
        runByte = byte;
        runLength = 1;
        runStart = i;
    }
    if (runByte != kNoRun)
    {
        blockBytes += StoredRunBytes(runLength);
    }
    plan.storedBytes += blockBytes;
    return plan;
}
