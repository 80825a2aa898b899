/*
 * Builds an OGS1 file around the fuzzer's document and sends it through the save reader, a
 * transform and the writer. Compressing the body here lets mutations reach the document parser
 * instead of failing in decompression. Nothing is compared afterwards: a finding is a crash, a
 * sanitizer report or an exception other than ParseException, which is the expected refusal.
 */
#include "CompressedBody.h"
#include "QuietStandardOutput.h"
#include "client/GameSave.h"
#include "client/ParseException.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// This target hands the reader well-compressed documents: the input is four header bytes (version,
// cell size, width and height in cells) followed by the BSON document.
namespace
{
std::vector<unsigned char> WrapAsOgsFile(const uint8_t* data, size_t size)
{
    // Length of the document before compression, stored low byte first: 300 bytes become 44, 1, 0,
    // 0. The subtraction relies on the caller having refused inputs under 4 bytes.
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
    if (!AppendCompressedBody(file, data + 4, size - 4))
    {
        // An empty vector signals that compression failed; the caller then skips the input.
        return {};
    }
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
        // Mirrors the save along x and shifts it by 2 along y, after the plain Unpack, so the
        // transform works on a save that was already unpacked.
        save.UnpackAndTransform(Mat2Make(-1, 0, 0, 1), Vec2Make(0, 2));
        save.ToByteVector();
    }
    catch (const ParseException&)
    {
    }
    return 0;
}
