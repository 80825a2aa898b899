#include "physics/FieldScenes.h"
#include "physics/FrameStepping.h"
#include "physics/element_types/Element_TRON.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <memory>

namespace
{
using field_scenes::Fill;
using field_scenes::kBottom;
using field_scenes::kLeft;
using field_scenes::kRight;
using field_scenes::kTop;

// Water over the whole interior in a box of solid edges.
void FullOfWater(Simulation& sim)
{
    sim.ApplyEdgeMode(1);
    Fill(sim, PT_WATR, kLeft, kTop, kRight, kBottom);
}

// Wood over the lower three quarters of the interior with a layer of fire along its top.
void BurningWood(Simulation& sim)
{
    sim.ApplyEdgeMode(1);
    const int top = kTop + (kBottom - kTop) / 4;
    Fill(sim, PT_FIRE, kLeft, top - 4, kRight, top - 1);
    Fill(sim, PT_WOOD, kLeft, top, kRight, kBottom);
}

// Without element steps: the cost of the frame step and the pass alone, for comparison.
void WithoutElementSteps(Simulation& sim)
{
    for (Element& element : sim.elements)
    {
        element.StepFunc = nullptr;
    }
}

std::unique_ptr<Simulation> BuildScene(void (*build)(Simulation&), bool withSteps)
{
    SeedRandom(1);
    auto sim = std::make_unique<Simulation>();
    if (!withSteps)
    {
        WithoutElementSteps(*sim);
    }
    build(*sim);
    return sim;
}

// A field that stays much the same from frame to frame, settled for a few frames first.
void RunSteady(benchmark::State& state, void (*build)(Simulation&))
{
    auto sim = BuildScene(build, state.range(0) != 0);
    for (int frame = 0; frame < 5; frame++)
    {
        RunFrame(*sim);
    }
    for (auto _ : state)
    {
        RunFrame(*sim);
        benchmark::DoNotOptimize(sim->particles[0].temp);
    }
    state.counters["particles"] = sim->particleCount;
}

void BM_FrameFullOfWater(benchmark::State& state)
{
    RunSteady(state, FullOfWater);
}
BENCHMARK(BM_FrameFullOfWater)->ArgName("steps")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FrameFullOfSand(benchmark::State& state)
{
    RunSteady(state, field_scenes::SettledSand);
}
BENCHMARK(BM_FrameFullOfSand)->ArgName("steps")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The fire eats into the wood: each iteration rebuilds the field and times its first frames.
void BM_FrameBurningWood(benchmark::State& state)
{
    constexpr int kFrames = 60;
    int particles = 0;
    for (auto _ : state)
    {
        auto sim = BuildScene(BurningWood, state.range(0) != 0);
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < kFrames; frame++)
        {
            RunFrame(*sim);
        }
        const auto elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(std::chrono::duration<double>(elapsed).count() / kFrames);
        particles = sim->particleCount;
    }
    state.counters["particles"] = particles;
}
BENCHMARK(BM_FrameBurningWood)
    ->ArgName("steps")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
// One step of a TRON head at the front of a snake of the given length, heading right across an empty
// field with its trail behind it: the head looks ahead as far as the snake is long, so its step grows
// with the square of the length. The head is put back after each step.
void BM_TronHeadStep(benchmark::State& state)
{
    const int length = static_cast<int>(state.range(0));
    SeedRandom(1);
    auto sim = std::make_unique<Simulation>();
    constexpr int kHeadX = 100;
    constexpr int kHeadY = kFieldHeight / 2;
    for (int k = 1; k <= length; k++)
    {
        const int segment = sim->CreateParticle(kCreateForced, kHeadX - k, kHeadY, PT_TRON, -1);
        sim->particles[segment].tmp = 0;
        sim->particles[segment].life = length - k + 1;
    }
    const int head = sim->CreateParticle(kCreateForced, kHeadX, kHeadY, PT_TRON, -1);
    Particle& particle = sim->particles[head];
    particle.tmp = 1 | (2 << 5) | 0x10000;
    particle.tmp2 = length;
    const Particle ready = particle;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(
            Element_TRON::Step(sim.get(), head, kHeadX, kHeadY, 8, 0, sim->particles, sim->particleMap));
        state.PauseTiming();
        sim->RemoveParticleAt(kHeadX + 1, kHeadY);
        sim->particles[head] = ready;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TronHeadStep)
    ->ArgName("length")
    ->RangeMultiplier(4)
    ->Range(4, 256)
    ->Unit(benchmark::kMicrosecond);
} // namespace
