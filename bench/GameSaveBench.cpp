#include "client/GameSave.h"
#include "client/SaveBuilders.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace
{
// A full field: every pixel holds a particle with every field set, plus walls, fans and signs.
void BM_WriteFullField(benchmark::State& state)
{
    std::unique_ptr<GameSave> save = save_builders::MakeFullFieldSave();
    size_t fileBytes = 0;
    for (auto _ : state)
    {
        std::vector<unsigned char> bytes = save->ToByteVector();
        fileBytes = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["file_bytes"] = static_cast<double>(fileBytes);
}
BENCHMARK(BM_WriteFullField)->Unit(benchmark::kMillisecond);

// Reading as opening a file does: the check on construction, then the unpack of the content.
void BM_ReadFullField(benchmark::State& state)
{
    std::vector<unsigned char> bytes = save_builders::MakeFullFieldSave()->ToByteVector();
    for (auto _ : state)
    {
        GameSave save(bytes);
        save.Unpack();
        benchmark::DoNotOptimize(save.particles.get());
    }
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ReadFullField)->Unit(benchmark::kMillisecond);
} // namespace
