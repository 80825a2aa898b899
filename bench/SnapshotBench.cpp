/*
 * Times copying a completely filled simulation out to a snapshot or a save and putting it back.
 * Each benchmark builds its own field before its timed loop, so the cost of filling it stays out
 * of the result. The loops never step the simulation, so each pass works on the field that the
 * setup or the previous pass left. The snapshot benchmarks also report the size of the copied data
 * as a counter beside the time.
 */
#include "client/GameSave.h"
#include "client/SaveBuilders.h"
#include "physics/Simulation.h"
#include "physics/Snapshot.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace
{
// Every pixel holds a particle with every field set, with walls, fans and signs.
std::unique_ptr<Simulation> FullField()
{
    auto sim = std::make_unique<Simulation>();
    std::unique_ptr<GameSave> save = save_builders::MakeFullFieldSave();
    sim->ImportSave(save.get());
    return sim;
}

// Counts elements in use, not spare capacity, and leaves out memory an element itself owns
// elsewhere: 100 floats of 4 bytes give 400.
template <typename T> size_t BytesOf(const std::vector<T>& values)
{
    return values.size() * sizeof(T);
}

size_t SnapshotBytes(const Snapshot& s)
{
    // The sum is written out by hand, so a vector added to the snapshot must be added here too or
    // the reported size falls short.
    return BytesOf(s.pressure) + BytesOf(s.airVelocityX) + BytesOf(s.airVelocityY) + BytesOf(s.ambientHeat) +
           BytesOf(s.particles) + BytesOf(s.portalStore) + BytesOf(s.wirelessChannels) + BytesOf(s.gravityX) +
           BytesOf(s.gravityY) + BytesOf(s.gravityMagnitude) + BytesOf(s.gravityMass) + BytesOf(s.wallMap) +
           BytesOf(s.electricMap) + BytesOf(s.fanVelocityX) + BytesOf(s.fanVelocityY) + BytesOf(s.stickmen) +
           BytesOf(s.signs);
}

void BM_TakeSnapshotOfFullField(benchmark::State& state)
{
    std::unique_ptr<Simulation> sim = FullField();
    size_t bytes = 0;
    for (auto _ : state)
    {
        // The snapshot dies at the end of each pass, so the time includes allocating and freeing
        // its storage.
        std::unique_ptr<Snapshot> snapshot = sim->TakeSnapshot();
        bytes = SnapshotBytes(*snapshot);
        benchmark::DoNotOptimize(snapshot.get());
    }
    state.counters["snapshot_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_TakeSnapshotOfFullField)->Unit(benchmark::kMillisecond);

// What a stroke costs the undo history, which takes the new snapshot into the storage of the one it replaces.
void BM_TakeSnapshotOfFullFieldIntoTheLastOne(benchmark::State& state)
{
    std::unique_ptr<Simulation> sim = FullField();
    // Taken before the loop, so that even the first timed pass has a filled snapshot to write
    // over.
    std::unique_ptr<Snapshot> snapshot = sim->TakeSnapshot();
    for (auto _ : state)
    {
        sim->TakeSnapshot(*snapshot);
        benchmark::DoNotOptimize(snapshot->particles.data());
    }
    state.counters["snapshot_bytes"] = static_cast<double>(SnapshotBytes(*snapshot));
}
BENCHMARK(BM_TakeSnapshotOfFullFieldIntoTheLastOne)->Unit(benchmark::kMillisecond);

// The restore includes rebuilding the free list, maps and counts of all 235,008 slots.
void BM_RestoreSnapshotOfFullField(benchmark::State& state)
{
    std::unique_ptr<Simulation> sim = FullField();
    std::unique_ptr<Snapshot> snapshot = sim->TakeSnapshot();
    for (auto _ : state)
    {
        sim->RestoreSnapshot(*snapshot);
        benchmark::DoNotOptimize(sim->particleMap[100][100]);
    }
    state.counters["snapshot_bytes"] = static_cast<double>(SnapshotBytes(*snapshot));
}
BENCHMARK(BM_RestoreSnapshotOfFullField)->Unit(benchmark::kMillisecond);

void BM_ExportFullField(benchmark::State& state)
{
    std::unique_ptr<Simulation> sim = FullField();
    for (auto _ : state)
    {
        // Freeing the save at the end of the pass is timed along with the export.
        std::unique_ptr<GameSave> save = sim->ExportSave();
        benchmark::DoNotOptimize(save.get());
    }
}
BENCHMARK(BM_ExportFullField)->Unit(benchmark::kMillisecond);

// Over a full field, so every particle replaces the one on its pixel.
void BM_ImportFullField(benchmark::State& state)
{
    std::unique_ptr<Simulation> sim = FullField();
    std::unique_ptr<GameSave> save = sim->ExportSave();
    for (auto _ : state)
    {
        sim->ImportSave(save.get());
        benchmark::DoNotOptimize(sim->particleMap[100][100]);
    }
}
BENCHMARK(BM_ImportFullField)->Unit(benchmark::kMillisecond);
} // namespace
