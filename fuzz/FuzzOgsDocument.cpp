#include "QuietStandardOutput.h"
#include "client/GameSave.h"
#include "client/ParseException.h"

#include <bzlib.h>
#include <cstddef>
#include <cstdint>
#include <vector>

// Mutations of a compressed file rarely survive bzip2's checks, so this target hands the reader
// well-compressed documents: the input is four header bytes (version, cell size, width and height
// in cells) followed by the BSON document.
namespace
{
std::vector<unsigned char> WrapAsOgsFile(const uint8_t* data, size_t size)
{
    uint32_t documentLength = static_cast<uint32_t>(size - 4);
    std::vector<unsigned char> file = {'O',
                                       'G',
                                       'S',
                                       '1',
                                       data[0],
                                       data[1],
                                       data[2],
                                       data[3],
                                       static_cast<unsigned char>(documentLength),
                                       static_cast<unsigned char>(documentLength >> 8),
                                       static_cast<unsigned char>(documentLength >> 16),
                                       static_cast<unsigned char>(documentLength >> 24)};
    unsigned int compressedLength = documentLength + documentLength / 100 + 600;
    std::vector<unsigned char> compressed(compressedLength);
    std::vector<unsigned char> document(data + 4, data + size);
    if (BZ2_bzBuffToBuffCompress(reinterpret_cast<char*>(compressed.data()), &compressedLength,
                                 reinterpret_cast<char*>(document.data()), documentLength, 1, 0, 0) != BZ_OK)
    {
        return {};
    }
    file.insert(file.end(), compressed.begin(), compressed.begin() + compressedLength);
    return file;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return SilenceStandardOutput();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
    {
        return 0;
    }
    std::vector<unsigned char> file = WrapAsOgsFile(data, size);
    if (file.empty())
    {
        return 0;
    }
    try
    {
        GameSave save(file);
        save.Unpack();
        save.UnpackAndTransform(Mat2Make(-1, 0, 0, 1), Vec2Make(0, 2));
        save.ToByteVector();
    }
    catch (const ParseException&)
    {
    }
    return 0;
}
