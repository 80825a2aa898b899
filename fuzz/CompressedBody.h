#pragma once

#include <bzlib.h>
#include <cstddef>
#include <cstdint>
#include <vector>

// Mutations of a compressed stream rarely survive bzip2's checks, so the save targets compress the
// body themselves. Appends the body to the file as one bzip2 stream; false when compression fails.
inline bool AppendCompressedBody(std::vector<unsigned char>& file, const uint8_t* body, size_t length)
{
    unsigned int compressedLength = static_cast<unsigned int>(length + length / 100 + 600);
    std::vector<unsigned char> compressed(compressedLength);
    std::vector<unsigned char> source(body, body + length);
    if (BZ2_bzBuffToBuffCompress(reinterpret_cast<char*>(compressed.data()), &compressedLength,
                                 reinterpret_cast<char*>(source.data()), static_cast<unsigned int>(length), 1,
                                 0, 0) != BZ_OK)
    {
        return false;
    }
    file.insert(file.end(), compressed.begin(), compressed.begin() + compressedLength);
    return true;
}
