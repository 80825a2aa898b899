#include "physics/Simulation.h"
#include "physics/element_types/Element_PPIP.h"
#include "physics/tables/ElementIds.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

namespace
{
// One powered-pipe command flooded through a solid body of PPIP covering most of the field, as a spark
// of PSCN, NSCN or INST does. Each iteration floods a command the body does not hold yet.
void BM_PoweredPipeBodyFlood(benchmark::State& state)
{
    SeedRandom(1);
    auto sim = std::make_unique<Simulation>();
    const int side = static_cast<int>(state.range(0));
    for (int y = 10; y < 10 + side / 2; y++)
    {
        for (int x = 10; x < 10 + side; x++)
        {
            sim->CreateParticle(kCreateForced, x, y, PT_PPIP, -1);
        }
    }
    const int commands[] = {PT_PSCN, PT_NSCN, PT_INST};
    int round = 0;
    for (auto _ : state)
    {
        if (round % 3 == 0)
        {
            state.PauseTiming();
            for (int i = 0; i <= sim->highestIndex; i++)
            {
                sim->particles[i].tmp &= 0x1FFFFFFF;
            }
            state.ResumeTiming();
        }
        Element_PPIP::FloodPowerState(sim.get(), 10 + side / 2, 10 + side / 4, commands[round % 3]);
        round++;
    }
    state.counters["pipes"] = sim->typeCounts[PT_PPIP];
}
BENCHMARK(BM_PoweredPipeBodyFlood)->Arg(64)->Arg(256)->Arg(580)->Unit(benchmark::kMicrosecond);
} // namespace
