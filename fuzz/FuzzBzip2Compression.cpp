#include "platform/Bzip2Compression.h"
#include "platform/WorkerPool.h"

#include <bzlib.h>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

// Saves and images are compressed block by block and joined into one stream. Whatever the document,
// the stream must decompress with libbz2 to exactly it. The first two bytes choose the block limits, so
// that small inputs already make many blocks, and blocks that end inside runs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > (1u << 18))
        return 0;
    static WorkerPool pool(2, [](std::function<void()> body) { return std::thread(std::move(body)); });
    const size_t parallelBlock = 64 + data[0] * 16;
    const bzip2::BlockLimits limits = {parallelBlock + data[1] * 8, parallelBlock};
    const char* document = reinterpret_cast<const char*>(data + 2);
    const unsigned int length = static_cast<unsigned int>(size - 2);

    std::vector<char> stream(length + length / 100 + 601 + 64 * (length / parallelBlock + 1));
    unsigned int streamLength = static_cast<unsigned int>(stream.size());
    if (bzip2::Compress(stream.data(), &streamLength, document, length, pool, limits) != BZ_OK)
        __builtin_trap();
    std::vector<char> decompressed(length + 1);
    unsigned int decompressedLength = static_cast<unsigned int>(decompressed.size());
    if (BZ2_bzBuffToBuffDecompress(decompressed.data(), &decompressedLength, stream.data(), streamLength, 0,
                                   0) != BZ_OK ||
        decompressedLength != length || memcmp(decompressed.data(), document, length) != 0)
        __builtin_trap();
    return 0;
}
