#include "physics/Simulation.h"
#include "physics/air/Air.h"
#include "physics/air/NewtonianGravity.h"
#include "physics/tables/SimulationTables.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <memory>

namespace
{
// A wall with a gap and a row of fans blowing right, with random pressure and heat everywhere (busy)
// or one burst of pressure and a warm patch (calm).
std::unique_ptr<Simulation> AirScene(bool busy)
{
    SeedRandom(1);
    auto sim = std::make_unique<Simulation>();
    Air& air = *sim->air;
    air.ResetAmbientHeat();
    for (int y = 0; y < kCellsHigh; y++)
        for (int x = 0; x < kCellsWide; x++)
        {
            bool patch = std::abs(x - 60) < 6 && std::abs(y - 48) < 6;
            if (busy || patch)
            {
                air.pressure[y][x] = busy ? static_cast<float>(Random() % 200 - 100) : 100.0f;
                air.ambientHeat[y][x] = 250.0f + static_cast<float>(Random() % 200);
            }
        }
    for (int y = 10; y < 80; y++)
        if (y < 40 || y > 50)
        {
            sim->wallMap[y][100] = WL_WALL;
            air.airBlocked[y][100] = Air::kAirBlockedValue;
            air.heatBlocked[y][100] = Air::kHeatBlockedBit;
        }
    for (int y = 30; y < 60; y++)
    {
        sim->wallMap[y][20] = WL_FAN;
        sim->fanVelocityX[y][20] = 2.0f;
    }
    return sim;
}

void BM_AirUpdateFlow(benchmark::State& state)
{
    auto sim = AirScene(state.range(0) != 0);
    for (auto _ : state)
    {
        sim->air->UpdateFlow();
        benchmark::DoNotOptimize(sim->air->pressure[48][76]);
    }
}
BENCHMARK(BM_AirUpdateFlow)->ArgName("busy")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Both steps, as a frame with ambient heat on runs them.
void BM_AirUpdateFlowAndAmbientHeat(benchmark::State& state)
{
    auto sim = AirScene(state.range(0) != 0);
    for (auto _ : state)
    {
        sim->air->UpdateFlow();
        sim->air->UpdateAmbientHeat();
        benchmark::DoNotOptimize(sim->air->ambientHeat[48][76]);
    }
}
BENCHMARK(BM_AirUpdateFlowAndAmbientHeat)->ArgName("busy")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void ScatterMasses(NewtonianGravity::FloatMap mass, float scale)
{
    for (int i = 0; i < 200; i++)
        mass[(i * 37) % kCellsHigh][(i * 53) % kCellsWide] += scale;
}

// The worker's computation on the calling thread: a changed mass every time, so each call runs the
// forward and both inverse transforms.
void BM_GravityCompute(benchmark::State& state)
{
    NewtonianGravity gravity;
    gravity.InitTransforms();
    float scale = 1.0f;
    for (auto _ : state)
    {
        scale = -scale;
        ScatterMasses(gravity.workMass, scale);
        gravity.Compute();
        benchmark::DoNotOptimize(gravity.workForceX[48][76]);
    }
}
BENCHMARK(BM_GravityCompute)->Unit(benchmark::kMicrosecond);

// Planning: the first solver of a process measures; later ones reuse what the planner learnt.
void BM_GravityInitTransforms(benchmark::State& state)
{
    for (auto _ : state)
    {
        NewtonianGravity gravity;
        auto start = std::chrono::steady_clock::now();
        gravity.InitTransforms();
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}
BENCHMARK(BM_GravityInitTransforms)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GravityInitTransforms)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The main thread's part of a frame while the worker runs: masses written, then the hand-over.
void BM_GravityHandOver(benchmark::State& state)
{
    auto sim = std::make_unique<Simulation>();
    NewtonianGravity& gravity = *sim->gravity;
    gravity.Start();
    int collected = 0;
    for (auto _ : state)
    {
        ScatterMasses(gravity.mass, 1.0f);
        gravity.CollectResults();
        collected += gravity.forceX[48][76] != 0;
    }
    gravity.Stop();
    state.counters["frames_with_field"] = collected;
}
BENCHMARK(BM_GravityHandOver)->Unit(benchmark::kMicrosecond);

void BM_GravityBuildMask(benchmark::State& state)
{
    auto sim = std::make_unique<Simulation>();
    for (int box = 0; box < 4; box++)
        for (int x = 10 + 35 * box; x <= 35 + 35 * box; x++)
            for (int y = 20; y <= 70; y++)
                if (x == 10 + 35 * box || x == 35 + 35 * box || y == 20 || y == 70)
                    sim->wallMap[y][x] = WL_GRVTY;
    for (auto _ : state)
    {
        sim->gravity->BuildMask();
        benchmark::DoNotOptimize(sim->gravity->mask[48][76]);
    }
}
BENCHMARK(BM_GravityBuildMask)->Unit(benchmark::kMicrosecond);
} // namespace
