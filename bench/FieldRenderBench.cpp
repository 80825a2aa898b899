#include "client/GameSave.h"
#include "physics/FieldScenes.h"
#include "physics/tables/ElementIds.h"
#include "render/PixelBuffer.h"
#include "render/field/FieldScene.h"
#include "render/field/RenderModes.h"
#include "render/field/SaveRenderer.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

namespace
{
using field_scene::Scene;

// A field with a particle on every pixel: gas at the top, then water, then sand. With glow, the
// middle band of the sand is radioactive and glows.
void FillField(Scene& scene, bool glowingBand)
{
    Simulation& sim = *scene.sim;
    sim.elements[PT_GAS].Colour = 0xE0FF20;
    sim.elements[PT_GAS].Properties = ELEM_GAS;
    sim.elements[PT_WATR].Colour = 0x2030D0;
    sim.elements[PT_WATR].Properties = ELEM_LIQUID;
    sim.elements[PT_SAND].Colour = 0xFFD090;
    sim.elements[PT_SAND].Properties = ELEM_POWDER;
    sim.elements[PT_PLUT].Colour = 0x407020;
    sim.elements[PT_PLUT].Properties = ELEM_POWDER | ELEM_RADIOACTIVE;
    for (int y = 0; y < kFieldHeight; y++)
        for (int x = 0; x < kFieldWidth; x++)
        {
            int type = y < 128 ? PT_GAS : y < 256 ? PT_WATR : PT_SAND;
            if (glowingBand && y >= 300 && y < 340)
                type = PT_PLUT;
            scene.Add(type, static_cast<float>(x), static_cast<float>(y));
        }
}

void RenderFrames(benchmark::State& state, Scene& scene)
{
    for (auto _ : state)
    {
        scene.renderer->WipeScreen(1.0f);
        scene.renderer->RenderFrame();
        benchmark::DoNotOptimize(scene.canvas->pixels[1000]);
    }
    state.counters["particles"] = scene.sim->highestIndex + 1;
}

// The game screen's starting view: fire, effects and points.
void BM_FullFieldDefaultModes(benchmark::State& state)
{
    Scene scene;
    scene.renderer->ReplaceRenderModes({RenderLayer::Fire, RenderLayer::Effects, RenderLayer::Point});
    FillField(scene, false);
    RenderFrames(state, scene);
}
BENCHMARK(BM_FullFieldDefaultModes)->Unit(benchmark::kMillisecond);

// Fire, sparks, glow, effects and points, with a band of glowing particles.
void BM_FullFieldFireAndGlow(benchmark::State& state)
{
    Scene scene;
    scene.renderer->ReplaceRenderModes(
        {RenderLayer::Fire, RenderLayer::Spark, RenderLayer::Glow, RenderLayer::Effects, RenderLayer::Point});
    FillField(scene, true);
    RenderFrames(state, scene);
}
BENCHMARK(BM_FullFieldFireAndGlow)->Unit(benchmark::kMillisecond);

// The fancy view's layers (blur as well), so that the water band is blurred too.
void BM_FullFieldFancyLayers(benchmark::State& state)
{
    Scene scene;
    scene.renderer->ReplaceRenderModes(scene.renderer->presets[7].renderModes);
    FillField(scene, true);
    RenderFrames(state, scene);
}
BENCHMARK(BM_FullFieldFancyLayers)->Unit(benchmark::kMillisecond);
// The air maps alone, under the view that ramps both velocities and the pressure of every cell: an
// empty field over air that varies from cell to cell, up to beyond the ends of the ramps.
void BM_AirMapsUnderAlternativeVelocity(benchmark::State& state)
{
    Scene scene;
    scene.renderer->ReplaceRenderModes({});
    scene.renderer->ReplaceDisplayModes({DisplayLayer::AltAir});
    Simulation& sim = *scene.sim;
    for (int cy = 0; cy < kCellsHigh; cy++)
        for (int cx = 0; cx < kCellsWide; cx++)
        {
            sim.pressure[cy][cx] = static_cast<float>((cx * 7 + cy * 3) % 41 - 20);
            sim.airVelocityX[cy][cx] = static_cast<float>((cx * 5 + cy) % 61 - 30);
            sim.airVelocityY[cy][cx] = static_cast<float>((cx + cy * 11) % 53 - 26);
        }
    RenderFrames(state, scene);
}
BENCHMARK(BM_AirMapsUnderAlternativeVelocity)->Unit(benchmark::kMicrosecond);

// The thumbnail of a whole field of sand over water, with decorations and fire, as save lists draw it.
void BM_ThumbnailOfFullField(benchmark::State& state)
{
    SeedRandom(1);
    auto sim = std::make_unique<Simulation>();
    field_scenes::SandOverWater(*sim);
    std::unique_ptr<GameSave> save = sim->ExportSave();
    for (auto _ : state)
    {
        std::unique_ptr<PixelBuffer> thumbnail(SaveRenderer::Instance().Render(save.get(), true, true));
        benchmark::DoNotOptimize(thumbnail->pixels);
    }
    state.counters["particles"] = save->particleCount;
}
BENCHMARK(BM_ThumbnailOfFullField)->Unit(benchmark::kMillisecond);

// What a thumbnail spends before it draws: clearing the simulation and placing the save in it.
void BM_ThumbnailImportOfFullField(benchmark::State& state)
{
    SeedRandom(1);
    auto sim = std::make_unique<Simulation>();
    field_scenes::SandOverWater(*sim);
    std::unique_ptr<GameSave> save = sim->ExportSave();
    auto field = std::make_unique<Simulation>();
    for (auto _ : state)
    {
        field->Clear();
        benchmark::DoNotOptimize(field->ImportSave(0, 0, save.get()));
    }
    state.counters["particles"] = save->particleCount;
}
BENCHMARK(BM_ThumbnailImportOfFullField)->Unit(benchmark::kMillisecond);

// The clearing alone, of a field that held a whole save.
void BM_ClearOfFullField(benchmark::State& state)
{
    SeedRandom(1);
    auto field = std::make_unique<Simulation>();
    field_scenes::SandOverWater(*field);
    for (auto _ : state)
    {
        field->Clear();
        benchmark::DoNotOptimize(field->particles[0].life);
    }
}
BENCHMARK(BM_ClearOfFullField)->Unit(benchmark::kMillisecond);
} // namespace
