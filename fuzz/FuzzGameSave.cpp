#include "QuietStandardOutput.h"
#include "client/GameSave.h"
#include "client/ParseException.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
int LiveParticles(const GameSave& save)
{
    int live = 0;
    for (int i = 0; i < save.particleCount; i++)
    {
        live += save.particles[i].type != 0;
    }
    return live;
}

// Whatever the reader accepts, the writer must store so that the reader takes it back whole.
void CheckRewrite(const GameSave& save)
{
    std::vector<unsigned char> rewritten = save.ToByteVector();
    if (rewritten.empty())
    {
        return;
    }
    try
    {
        GameSave again(rewritten);
        again.Unpack();
        if (LiveParticles(again) != LiveParticles(save) || again.widthCells != save.widthCells)
        {
            __builtin_trap();
        }
    }
    catch (const ParseException&)
    {
        __builtin_trap();
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return SilenceStandardOutput();
}

// Saves come from files, stamps and the server: no byte sequence may crash, hang or read outside.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<unsigned char> bytes(data, data + size);
    try
    {
        GameSave save(bytes);
        save.Unpack();
        CheckRewrite(save);
        save.UnpackAndTransform(Mat2Make(0, -1, 1, 0), Vec2Make(3, 0));
    }
    catch (const ParseException&)
    {
    }
    return 0;
}
