#pragma once

#include "platform/Bzip2BlockPlan.h"

#include <cstddef>

class WorkerPool;

// bzip2 compression at block size 9 (verbosity 0, work factor 0), with libbz2's one-shot call's
// contract: the stream goes to destination, whose room *destinationLength gives and which gets the
// stream's length; the result is BZ_OK or libbz2's error, BZ_OUTBUFF_FULL when the stream does not fit.
// Input that fits one block is compressed by libbz2 alone, as it always was. Longer input is cut into
// blocks of even size, compressed on the pool's threads and joined into one standard stream.
namespace bzip2
{
// Block sizes in stored bytes (after libbz2's replacement of runs).
struct BlockLimits
{
    // Input up to this takes the path of one block.
    size_t oneBlock;
    // The largest block of the parallel path: small enough that a save's document gives every thread
    // work, and smaller blocks of repetitive data sort faster too.
    size_t parallelBlock;
};

constexpr BlockLimits kSaveBlockLimits = {Bzip2BlockPlan::kStandardBlockLimit, 200000};

// On the shared pool, with the limits above.
int Compress(char* destination, unsigned int* destinationLength, const char* source,
             unsigned int sourceLength);
// On the pool given, with the limits given (parallelBlock at most oneBlock).
int Compress(char* destination, unsigned int* destinationLength, const char* source,
             unsigned int sourceLength, WorkerPool& pool, BlockLimits limits);
} // namespace bzip2
