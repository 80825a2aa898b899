#include "FieldScene.h"

#include "physics/FieldScenes.h"
#include "physics/FrameStepping.h"
#include "physics/tables/ElementIds.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>

using field_scene::Scene;

namespace
{
using field_scenes::Fill;

void Spark(Simulation& sim, int x, int y)
{
    sim.CreateParticle(kCreateWherePossible, x, y, PT_SPRK, -1);
}

int Brightness(uint32_t pixel)
{
    return ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF);
}
} // namespace

// Circuits at work, drawn every frame in the fancy display: batteries driving metal wires into lamps of
// liquid crystal, a WireWorld clock, an electrode arc, a tesla coil, sparked shield and a sensor.
TEST(ElementScenes, ElectronicsInAction)
{
    SeedRandom(7);
    Scene scene;
    scene.renderer->ReplaceRenderModes(scene.renderer->presets[7].renderModes);
    Simulation& sim = *scene.sim;

    // Battery, wire, PSCN and a lamp of crystal that lights up.
    for (int row = 0; row < 3; row++)
    {
        const int y = 60 + row * 6;
        sim.CreateParticle(kCreateForced, 40, y, PT_BTRY, -1);
        Fill(sim, PT_METL, 41, y, 70, y);
        Fill(sim, PT_PSCN, 71, y, 71, y);
    }
    Fill(sim, PT_LCRY, 72, 56, 110, 76);

    // A WireWorld loop with one electron, and the tail behind it.
    Fill(sim, PT_WIRE, 200, 60, 260, 60);
    Fill(sim, PT_WIRE, 200, 80, 260, 80);
    Fill(sim, PT_WIRE, 200, 61, 200, 79);
    Fill(sim, PT_WIRE, 260, 61, 260, 79);
    sim.particles[sim.particleMap[60][201] >> 8].ctype = 1;
    sim.particles[sim.particleMap[60][200] >> 8].ctype = 2;

    // Two electrodes, one of them sparked now and then, and a pocket of noble gas sparked once.
    sim.CreateParticle(kCreateForced, 320, 70, PT_ETRD, -1);
    sim.CreateParticle(kCreateForced, 360, 70, PT_ETRD, -1);
    Fill(sim, PT_NBLE, 440, 60, 470, 80);

    // A tesla coil on a battery.
    Fill(sim, PT_TESC, 60, 200, 90, 230);
    for (int y = 200; y <= 230; y++)
    {
        sim.particles[sim.particleMap[y][75] >> 8].tmp = 300;
    }
    sim.CreateParticle(kCreateForced, 58, 215, PT_BTRY, -1);

    // Shield beside a sparked wire grows over it.
    Fill(sim, PT_METL, 200, 215, 280, 215);
    sim.CreateParticle(kCreateForced, 199, 215, PT_BTRY, -1);
    Fill(sim, PT_SHLD1, 230, 213, 250, 214);

    // Hot tungsten, gold and an EMP beside a wire of PSCN.
    Fill(sim, PT_TUNG, 340, 200, 380, 230);
    for (int y = 200; y <= 230; y++)
    {
        for (int x = 340; x <= 380; x++)
        {
            sim.particles[sim.particleMap[y][x] >> 8].temp = 2000.0f + (x - 340) * 30.0f;
        }
    }
    Fill(sim, PT_GOLD, 420, 200, 460, 230);
    Fill(sim, PT_PSCN, 500, 215, 560, 215);
    sim.CreateParticle(kCreateForced, 499, 215, PT_BTRY, -1);
    Fill(sim, PT_EMP, 520, 212, 540, 213);

    sim.ApplyEdgeMode(1);
    for (int frame = 0; frame < 40; frame++)
    {
        if (frame % 10 == 0)
        {
            Spark(sim, 320, 70);
        }
        if (frame == 20)
        {
            Spark(sim, 455, 70);
        }
        RunFrame(sim);
        scene.RenderFrame();
    }
    const std::string path = scene.SavePng("elements_electronics.png");
    EXPECT_FALSE(path.empty());
    EXPECT_GT(Brightness(scene.Pixel(90, 66)), Brightness(scene.Pixel(90, 66 + 40)) + 3 * 100)
        << "the lamp is lit";
    EXPECT_GT(sim.typeCounts[PT_SHLD1] + sim.typeCounts[PT_SHLD2], 42) << "the shield grew";
}

// One block of each look of the electronics, drawn without stepping the field.
TEST(ElementScenes, LooksOfTheElectronics)
{
    const field_scene::LookBlock blocks[] = {
        {PT_SPRK, 4, PT_METL, 0, 0, 295.0f}, {PT_SWCH, 0, 0, 0, 0, 295.0f},  {PT_SWCH, 10, 0, 0, 0, 295.0f},
        {PT_HSWC, 10, 0, 0, 0, 295.0f},      {PT_WIRE, 0, 0, 0, 0, 295.0f},  {PT_WIRE, 0, 1, 0, 0, 295.0f},
        {PT_WIRE, 0, 2, 0, 0, 295.0f},       {PT_DLAY, 2, 0, 0, 0, 277.15f}, {PT_LCRY, 0, 0, 0, 0, 295.0f},
        {PT_LCRY, 10, 0, 3, 10, 295.0f},     {PT_WIFI, 0, 0, 0, 0, 295.0f},  {PT_WIFI, 0, 0, 0, 0, 5000.0f},
        {PT_CRMC, 0, 0, 0, 4, 295.0f},       {PT_PUMP, 10, 0, 0, 0, 273.0f}, {PT_GPMP, 10, 0, 0, 0, 273.0f},
        {PT_EMP, 150, 0, 0, 0, 295.0f},      {PT_GOLD, 0, 0, 0, 0, 295.0f},  {PT_TUNG, 0, 0, 0, 0, 3500.0f},
        {PT_SHLD4, 0, 0, 0, 0, 295.0f},      {PT_BTRY, 0, 0, 0, 0, 295.0f},
    };
    Scene scene;
    scene.renderer->ReplaceRenderModes(scene.renderer->presets[7].renderModes);
    field_scene::ShowLooks(scene, blocks, static_cast<int>(std::size(blocks)));
    scene.SavePng("elements_electronics_looks.png");
    const int middle = field_scene::kLookBlockSize / 2;
    const uint32_t switchedOn =
        scene.Pixel(field_scene::LookBlockLeft(2) + middle, field_scene::LookBlockTop(2) + middle);
    EXPECT_GT((switchedOn >> 8) & 0xFF, (switchedOn >> 16) & 0xFF) << "an on switch is green";
}
