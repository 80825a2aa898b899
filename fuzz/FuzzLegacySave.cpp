#include "CompressedBody.h"
#include "QuietStandardOutput.h"
#include "client/GameSave.h"
#include "client/ParseException.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The input is six header bytes (magic selector: even "GSv", odd "fuC"; option byte; version;
// cell size; width and height in cells) followed by the uncompressed body.
namespace
{
constexpr size_t kInputHeaderLength = 6;

std::vector<unsigned char> WrapAsLegacyFile(const uint8_t* data, size_t size)
{
    uint32_t bodyLength = static_cast<uint32_t>(size - kInputHeaderLength);
    const char* magic = data[0] % 2 ? "fuC" : "GSv";
    std::vector<unsigned char> file = {static_cast<unsigned char>(magic[0]),
                                       static_cast<unsigned char>(magic[1]),
                                       static_cast<unsigned char>(magic[2]),
                                       data[1],
                                       data[2],
                                       data[3],
                                       data[4],
                                       data[5],
                                       static_cast<unsigned char>(bodyLength),
                                       static_cast<unsigned char>(bodyLength >> 8),
                                       static_cast<unsigned char>(bodyLength >> 16),
                                       static_cast<unsigned char>(bodyLength >> 24)};
    if (!AppendCompressedBody(file, data + kInputHeaderLength, size - kInputHeaderLength))
    {
        return {};
    }
    return file;
}

int LiveParticles(const GameSave& save)
{
    int live = 0;
    for (int i = 0; i < save.particleCount; i++)
    {
        live += save.particles[i].type != 0;
    }
    return live;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return SilenceStandardOutput();
}

// Old saves come from files and the server like new ones: no body may crash the reader or make it
// read outside its buffers, and whatever it accepts must survive being stored in today's format.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size <= kInputHeaderLength)
    {
        return 0;
    }
    std::vector<unsigned char> file = WrapAsLegacyFile(data, size);
    if (file.empty())
    {
        return 0;
    }
    try
    {
        GameSave save(file);
        save.Unpack();
        std::vector<unsigned char> rewritten = save.ToByteVector();
        if (rewritten.empty())
        {
            return 0;
        }
        GameSave again(rewritten);
        again.Unpack();
        if (LiveParticles(again) != LiveParticles(save))
        {
            __builtin_trap();
        }
    }
    catch (const ParseException&)
    {
    }
    return 0;
}
