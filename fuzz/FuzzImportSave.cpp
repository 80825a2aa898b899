#include "QuietStandardOutput.h"
#include "client/GameSave.h"
#include "client/ParseException.h"
#include "physics/Simulation.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{
Simulation& Field()
{
    static std::unique_ptr<Simulation> field = std::make_unique<Simulation>();
    return *field;
}

// The bookkeeping an import must leave consistent: every slot is either live or on the free list
// exactly once, counts match, and map entries name live particles of their type.
void CheckBookkeeping(const Simulation& sim)
{
    int live = 0;
    int counts[kElementSlots] = {};
    for (const Particle& particle : sim.particles)
    {
        if (particle.type < 0 || particle.type >= kElementSlots ||
            !(particle.temp >= 0.0f && particle.temp <= 9999.0f))
        {
            __builtin_trap();
        }
        live += particle.type != 0;
        counts[particle.type]++;
    }
    int freeSlots = 0;
    for (int slot = sim.freeHead; slot != -1; slot = sim.particles[slot].life)
    {
        if (slot < 0 || slot >= kMaxParticles || sim.particles[slot].type != 0 || ++freeSlots > kMaxParticles)
        {
            __builtin_trap();
        }
    }
    for (int type = 1; type < kElementSlots; type++)
    {
        if (counts[type] != sim.typeCounts[type])
        {
            __builtin_trap();
        }
    }
    for (int y = 0; y < kFieldHeight; y++)
    {
        for (int x = 0; x < kFieldWidth; x++)
        {
            for (int32_t entry : {sim.particleMap[y][x], sim.photonMap[y][x]})
            {
                if (entry != 0 && sim.particles[MapEntryIndex(entry)].type != MapEntryType(entry))
                {
                    __builtin_trap();
                }
            }
        }
    }
    if (live + freeSlots != kMaxParticles || sim.signs.size() > 16 || sim.fighterCount > kFighterSlots)
    {
        __builtin_trap();
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return SilenceStandardOutput();
}

// A save from a file or the server, placed twice (the second time over the first) at offsets taken
// from the input, must never corrupt the field.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
    {
        return 0;
    }
    const int x = static_cast<int8_t>(data[0]) * 5;
    const int y = static_cast<int8_t>(data[1]) * 3;
    std::vector<unsigned char> bytes(data + 2, data + size);
    Simulation& sim = Field();
    sim.Clear();
    try
    {
        GameSave save(bytes);
        sim.ImportSave(&save);
        sim.ImportSave(x, y, &save);
    }
    catch (const ParseException&)
    {
    }
    CheckBookkeeping(sim);
    return 0;
}
