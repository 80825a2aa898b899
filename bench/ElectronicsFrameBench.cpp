#include "physics/FieldScenes.h"
#include "physics/FrameStepping.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <memory>

namespace
{
// One frame in which 1,000 sparks trigger 1,000 EMP, so that the pulse of all of them runs at its end.
// Each iteration builds the field afresh and times that frame alone.
void BM_FrameThousandSparksWithEmp(benchmark::State& state)
{
    int triggered = 0;
    for (auto _ : state)
    {
        SeedRandom(1);
        auto sim = std::make_unique<Simulation>();
        field_scenes::SparksBesideEmp(*sim);
        // The first frame lowers the sparks to life 4; in the second they trigger the EMP, which pulse.
        RunFrame(*sim);
        const auto start = std::chrono::steady_clock::now();
        RunFrame(*sim);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
        triggered = 0;
        for (int i = 0; i <= sim->highestIndex; i++)
        {
            triggered += sim->particles[i].type == PT_EMP && sim->particles[i].life > 0;
        }
    }
    state.counters["triggered"] = triggered;
}
BENCHMARK(BM_FrameThousandSparksWithEmp)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// A steady field of detectors scanning their whole range every frame.
void BM_FrameDetectorsAtLargestRange(benchmark::State& state)
{
    SeedRandom(1);
    auto sim = std::make_unique<Simulation>();
    field_scenes::DetectorsAtLargestRange(*sim, static_cast<int>(state.range(0)));
    for (int frame = 0; frame < 3; frame++)
    {
        RunFrame(*sim);
    }
    for (auto _ : state)
    {
        RunFrame(*sim);
        benchmark::DoNotOptimize(sim->particles[0].life);
    }
    state.counters["detectors"] = sim->typeCounts[PT_DTEC];
}
BENCHMARK(BM_FrameDetectorsAtLargestRange)->ArgName("side")->Arg(100)->Unit(benchmark::kMillisecond);
} // namespace
