#include "platform/ImageWriters.h"
#include "platform/WorkerPool.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <vector>

namespace
{
constexpr int kScreenWidth = 629;
constexpr int kScreenHeight = 424;

// A screen-sized picture with smooth gradients and a noisy band, like a field with particles.
std::vector<uint32_t> ScreenLikePicture()
{
    std::vector<uint32_t> pixels(kScreenWidth * kScreenHeight);
    uint32_t noise = 12345;
    for (int y = 0; y < kScreenHeight; y++)
        for (int x = 0; x < kScreenWidth; x++)
        {
            noise = noise * 1103515245u + 12345u;
            uint32_t band = (y > 200 && y < 300) ? (noise >> 8) & 0x3F3F3F : 0;
            pixels[y * kScreenWidth + x] = ((x * 255 / kScreenWidth) << 16 | (y * 255 / kScreenHeight) << 8) + band;
        }
    return pixels;
}

void BM_ImageToPngScreen(benchmark::State& state)
{
    std::vector<uint32_t> pixels = ScreenLikePicture();
    size_t bytes = 0;
    for (auto _ : state)
    {
        std::vector<unsigned char> png = ImageToPng(kScreenWidth, kScreenHeight, pixels.data());
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ImageToPngScreen)->Unit(benchmark::kMillisecond);

// The hand-over of a batch of empty jobs, one for each thread and the caller, back to back as the
// batches of a frame come: what splitting a piece of work costs before any of it is done.
void BM_WorkerPoolEmptyBatch(benchmark::State& state)
{
    WorkerPool& pool = WorkerPool::Shared();
    pool.RunEach(2, [](size_t) {});
    const size_t jobs = static_cast<size_t>(pool.StartedThreads()) + 1;
    for (auto _ : state)
    {
        pool.RunEach(jobs, [](size_t job) { benchmark::DoNotOptimize(job); });
    }
    state.counters["jobs"] = static_cast<double>(jobs);
}
BENCHMARK(BM_WorkerPoolEmptyBatch)->Unit(benchmark::kMicrosecond);
} // namespace
