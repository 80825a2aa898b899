#include "platform/Bzip2Compression.h"

#include "platform/Bzip2BlockPlan.h"
#include "platform/Bzip2StreamJoiner.h"
#include "platform/WorkerPool.h"

#include <algorithm>
#include <bzlib.h>
#include <cstring>
#include <vector>

namespace
{
constexpr int kBlockSize100k = 9;
constexpr size_t kLongestStoredRun = 5;

int CompressAlone(char* destination, unsigned int* destinationLength, const char* source,
                  unsigned int sourceLength)
{
    return BZ2_bzBuffToBuffCompress(destination, destinationLength, const_cast<char*>(source), sourceLength,
                                    kBlockSize100k, 0, 0);
}

// Room for the stream of one block: libbz2 never grows its input by more than 1% and 600 bytes.
unsigned int OneBlockRoom(size_t length)
{
    return static_cast<unsigned int>(length + length / 100 + 601);
}

struct CompressedBlock
{
    std::vector<char> stream;
    int status = BZ_OK;
};

// Equal shares of the stored bytes, each at most the limit, so the threads finish together.
size_t EvenBlockLimit(size_t storedBytes, size_t limit)
{
    size_t blocks = (storedBytes + limit - 1) / limit;
    return (storedBytes + blocks - 1) / blocks;
}
} // namespace

namespace bzip2
{
int Compress(char* destination, unsigned int* destinationLength, const char* source,
             unsigned int sourceLength)
{
    return Compress(destination, destinationLength, source, sourceLength, WorkerPool::Shared(),
                    kSaveBlockLimits);
}

int Compress(char* destination, unsigned int* destinationLength, const char* source,
             unsigned int sourceLength, WorkerPool& pool, BlockLimits limits)
{
    const unsigned char* input = reinterpret_cast<const unsigned char*>(source);
    Bzip2BlockPlan whole = Bzip2BlockPlan::Make(input, sourceLength, limits.oneBlock);
    if (whole.blockStarts.size() == 1)
    {
        return CompressAlone(destination, destinationLength, source, sourceLength);
    }
    // A block must not outgrow libbz2's own by its last run, or it would compress to two.
    const size_t limit =
        EvenBlockLimit(whole.storedBytes, std::min(limits.parallelBlock,
                                                   Bzip2BlockPlan::kStandardBlockLimit - kLongestStoredRun));
    std::vector<size_t> starts = Bzip2BlockPlan::Make(input, sourceLength, limit).blockStarts;
    starts.push_back(sourceLength);

    std::vector<CompressedBlock> blocks(starts.size() - 1);
    pool.RunEach(blocks.size(),
                 [&](size_t i)
                 {
                     const size_t length = starts[i + 1] - starts[i];
                     CompressedBlock& block = blocks[i];
                     block.stream.resize(OneBlockRoom(length));
                     unsigned int compressedLength = static_cast<unsigned int>(block.stream.size());
                     block.status = CompressAlone(block.stream.data(), &compressedLength, source + starts[i],
                                                  static_cast<unsigned int>(length));
                     block.stream.resize(compressedLength);
                 });

    Bzip2StreamJoiner joiner(kBlockSize100k);
    for (const CompressedBlock& block : blocks)
    {
        if (block.status != BZ_OK)
        {
            return block.status;
        }
        if (!joiner.AppendBlockOf(reinterpret_cast<const unsigned char*>(block.stream.data()),
                                  block.stream.size()))
        {
            return BZ_SEQUENCE_ERROR;
        }
    }
    std::vector<unsigned char> stream = joiner.Finish();
    if (stream.size() > *destinationLength)
    {
        // Each block brings its own tables; with barely compressible input a room sized for one stream
        // may hold the single-block stream only.
        return CompressAlone(destination, destinationLength, source, sourceLength);
    }
    memcpy(destination, stream.data(), stream.size());
    *destinationLength = static_cast<unsigned int>(stream.size());
    return BZ_OK;
}
} // namespace bzip2
