#pragma once

#include <cstddef>
#include <vector>

// Where a bzip2 compressor cuts its input into blocks. libbz2 first replaces each run of 4 to 255 equal
// bytes by 4 bytes and a count, and starts a new block once a block holds blockLimit of those stored
// bytes; a run still open at that moment goes into the next block whole. Compressing each planned piece
// on its own then gives exactly the blocks one stream over the whole input would hold.
struct Bzip2BlockPlan
{
    // The stored bytes libbz2 fills a level-9 block with: 900,000 less its reserve for the last run.
    static constexpr size_t kStandardBlockLimit = 899981;

    // Offsets into the input at which each block starts; the first is 0.
    std::vector<size_t> blockStarts;
    // The stored bytes of the whole input, after the run replacement.
    size_t storedBytes = 0;

    // The plan of libbz2's own cuts when blockLimit is kStandardBlockLimit; a smaller limit cuts smaller
    // blocks by the same rule.
    static Bzip2BlockPlan Make(const unsigned char* data, size_t length, size_t blockLimit);
};
