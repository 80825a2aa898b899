#include "client/GameSave.h"
#include "client/SaveBuilders.h"
#include "physics/FieldScenes.h"
#include "physics/FrameStepping.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
// The pseudo-random worst case: every pixel holds a particle with every field set, plus walls, fans
// and signs.
std::unique_ptr<GameSave> PseudoRandomField()
{
    return save_builders::MakeFullFieldSave();
}

// A field as players make them: sand poured over water, saved after 100 frames.
std::unique_ptr<GameSave> RealisticField()
{
    SeedRandom(1);
    auto sim = std::make_unique<Simulation>();
    field_scenes::SandOverWater(*sim);
    for (int frame = 0; frame < 100; frame++)
    {
        RunFrame(*sim);
    }
    return sim->ExportSave();
}

void WriteSave(benchmark::State& state, const GameSave& save)
{
    size_t fileBytes = 0;
    for (auto _ : state)
    {
        std::vector<unsigned char> bytes = save.ToByteVector();
        fileBytes = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["file_bytes"] = static_cast<double>(fileBytes);
    state.counters["particles"] = save.particleCount;
}

// Reading as opening a file does: the check on construction, then the unpack of the content.
void ReadSave(benchmark::State& state, const GameSave& source)
{
    std::vector<unsigned char> bytes = source.ToByteVector();
    for (auto _ : state)
    {
        GameSave save(bytes);
        save.Unpack();
        benchmark::DoNotOptimize(save.particles.get());
    }
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}

void BM_WriteFullField(benchmark::State& state)
{
    WriteSave(state, *PseudoRandomField());
}
BENCHMARK(BM_WriteFullField)->Unit(benchmark::kMillisecond);

void BM_ReadFullField(benchmark::State& state)
{
    ReadSave(state, *PseudoRandomField());
}
BENCHMARK(BM_ReadFullField)->Unit(benchmark::kMillisecond);

void BM_WriteRealisticField(benchmark::State& state)
{
    WriteSave(state, *RealisticField());
}
BENCHMARK(BM_WriteRealisticField)->Unit(benchmark::kMillisecond);

void BM_ReadRealisticField(benchmark::State& state)
{
    ReadSave(state, *RealisticField());
}
BENCHMARK(BM_ReadRealisticField)->Unit(benchmark::kMillisecond);
} // namespace
