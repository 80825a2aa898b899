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
    SeedRandom(1);
    auto sim = std::make_unique<Simulation>();
    build(*sim);
    for (int frame = 0; frame < settleFrames; frame++)
    {
        RunFrame(*sim);
    }
    return sim;
}

void ReportPerParticle(benchmark::State& state, int particles)
{
    state.counters["particles"] = particles;
    state.counters["ns_per_particle"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * particles,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A full frame on a scene that stays the same from frame to frame, or changes slowly after settleFrames.
void RunSteadyScene(benchmark::State& state, SceneBuilder build, bool paused, int settleFrames = 5)
{
    auto sim = BuildScene(build, settleFrames);
    sim->paused = paused ? 1 : 0;
    for (auto _ : state)
    {
        RunFrame(*sim);
        benchmark::DoNotOptimize(sim->particles[0].y);
    }
    ReportPerParticle(state, sim->particleCount);
}

// A scene that changes as it runs: each iteration rebuilds it and times its first frames.
void RunChangingScene(benchmark::State& state, SceneBuilder build, int frames)
{
    int particles = 0;
    for (auto _ : state)
    {
        auto sim = BuildScene(build, 0);
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < frames; frame++)
        {
            RunFrame(*sim);
        }
        const auto elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(std::chrono::duration<double>(elapsed).count() / frames);
        particles = sim->particleCount;
    }
    ReportPerParticle(state, particles);
}

void BM_FrameSettledSand(benchmark::State& state)
{
    RunSteadyScene(state, field_scenes::SettledSand, false);
}
BENCHMARK(BM_FrameSettledSand)->Unit(benchmark::kMillisecond);

void BM_FrameSandOverWater(benchmark::State& state)
{
    RunChangingScene(state, field_scenes::SandOverWater, 20);
}
BENCHMARK(BM_FrameSandOverWater)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The same field after the sand has sunk for a while: its particles are stirred, and a particle's
// neighbours stand in slots far from its own.
void BM_FrameStirredSandAndWater(benchmark::State& state)
{
    RunSteadyScene(state, field_scenes::SandOverWater, false, 300);
}
BENCHMARK(BM_FrameStirredSandAndWater)->Unit(benchmark::kMillisecond);

void BM_FramePausedSandOverWater(benchmark::State& state)
{
    RunSteadyScene(state, field_scenes::SandOverWater, true);
}
BENCHMARK(BM_FramePausedSandOverWater)->Unit(benchmark::kMillisecond);

void BM_FrameFallingSandAndWater(benchmark::State& state)
{
    RunChangingScene(state, field_scenes::FallingSandAndWater, 20);
}
BENCHMARK(BM_FrameFallingSandAndWater)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_FrameGameOfLife(benchmark::State& state)
{
    RunSteadyScene(state, field_scenes::RandomLife, false);
}
BENCHMARK(BM_FrameGameOfLife)->Unit(benchmark::kMillisecond);

void BM_FrameMixedFamilies(benchmark::State& state)
{
    RunChangingScene(state, field_scenes::MixedFamilies, 60);
}
BENCHMARK(BM_FrameMixedFamilies)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
} // namespace
