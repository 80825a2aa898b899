#include "physics/FieldScenes.h"
#include "physics/FrameStepping.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <memory>

namespace
{
using SceneBuilder = void (*)(Simulation&);

std::unique_ptr<Simulation> BuildScene(SceneBuilder build, int settleFrames)
{
    srand(1);
    auto sim = std::make_unique<Simulation>();
    build(*sim);
    for (int frame = 0; frame < settleFrames; frame++)
    {
        RunFrame(*sim);
    }
    return sim;
}

void ReportPerParticle(benchmark::State& state, const Simulation& sim)
{
    state.counters["particles"] = sim.particleCount;
    state.counters["ns_per_particle"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * sim.particleCount,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A full frame on a scene that stays the same from frame to frame.
void RunSteadyScene(benchmark::State& state, SceneBuilder build, bool paused)
{
    auto sim = BuildScene(build, 5);
    sim->paused = paused ? 1 : 0;
    for (auto _ : state)
    {
        RunFrame(*sim);
        benchmark::DoNotOptimize(sim->particles[0].y);
    }
    ReportPerParticle(state, *sim);
}

void BM_FrameSettledSand(benchmark::State& state)
{
    RunSteadyScene(state, field_scenes::SettledSand, false);
}
BENCHMARK(BM_FrameSettledSand)->Unit(benchmark::kMillisecond);

// The falling scene changes as it falls: each iteration rebuilds it and times its first frames.
void BM_FrameFallingSandAndWater(benchmark::State& state)
{
    constexpr int kFrames = 20;
    int particles = 0;
    for (auto _ : state)
    {
        auto sim = BuildScene(field_scenes::FallingSandAndWater, 0);
        particles = sim->particleCount;
        auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < kFrames; frame++)
        {
            RunFrame(*sim);
        }
        auto elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(elapsed / kFrames);
        particles = sim->particleCount;
    }
    state.counters["particles"] = particles;
    state.counters["ns_per_particle"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * particles,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameFallingSandAndWater)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_FramePausedSandAndWater(benchmark::State& state)
{
    RunSteadyScene(state, field_scenes::FallingSandAndWater, true);
}
BENCHMARK(BM_FramePausedSandAndWater)->Unit(benchmark::kMillisecond);

void BM_FrameGameOfLife(benchmark::State& state)
{
    RunSteadyScene(state, field_scenes::RandomLife, false);
}
BENCHMARK(BM_FrameGameOfLife)->Unit(benchmark::kMillisecond);
} // namespace
