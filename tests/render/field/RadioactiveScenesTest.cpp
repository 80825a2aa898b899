#include "FieldScene.h"

#include "physics/FieldScenes.h"
#include "physics/FrameStepping.h"
#include "physics/tables/ElementIds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iterator>

using field_scene::Scene;

namespace
{
using field_scenes::Fill;

// A photon of the given wavelengths at (x, y), flying at (vx, vy).
void Photon(Simulation& sim, int x, int y, int wavelengths, float vx, float vy)
{
    const int index = sim.CreateParticle(kCreateForced, x, y, PT_PHOT, -1);
    if (index >= 0)
    {
        sim.particles[index].ctype = wavelengths;
        sim.particles[index].vx = vx;
        sim.particles[index].vy = vy;
    }
}

int Brightness(uint32_t pixel)
{
    return ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF);
}

int CountBright(const Scene& scene, int left, int top, int right, int bottom)
{
    int bright = 0;
    for (int x = left; x <= right; x++)
    {
        for (int y = top; y <= bottom; y++)
        {
            bright += Brightness(scene.Pixel(x, y)) > 200;
        }
    }
    return bright;
}
} // namespace

// The energy particles and nuclear matter at work, drawn every frame in the fancy display: a beam of white
// light through a band of filters, neutrons into plutonium, deuterium fusing under neutrons, charged
// exotic matter, vibranium counting down and a singularity swallowing sand.
TEST(ElementScenes, RadioactiveMatterInAction)
{
    SeedRandom(11);
    Scene scene;
    scene.renderer->ReplaceRenderModes(scene.renderer->presets[7].renderModes);
    Simulation& sim = *scene.sim;

    // Light through filters of three bands.
    const int bands[] = {0x1F << 3, 0x1F << 12, 0x1F << 24};
    for (int i = 0; i < 3; i++)
    {
        Fill(sim, PT_FILT, 100, 40 + 20 * i, 102, 55 + 20 * i);
        for (int y = 40 + 20 * i; y <= 55 + 20 * i; y++)
        {
            for (int x = 100; x <= 102; x++)
            {
                sim.particles[sim.particleMap[y][x] >> 8].ctype = bands[i];
            }
        }
    }

    // Plutonium on a floor, with neutrons flying in.
    Fill(sim, PT_DMND, 250, 110, 330, 112);
    Fill(sim, PT_PLUT, 260, 80, 320, 109);

    // Deuterium in a basin.
    Fill(sim, PT_DMND, 400, 110, 480, 112);
    Fill(sim, PT_DMND, 400, 60, 402, 109);
    Fill(sim, PT_DMND, 478, 60, 480, 109);
    Fill(sim, PT_DEUT, 403, 85, 477, 109);

    // Exotic matter, charged and excited, in a box.
    Fill(sim, PT_DMND, 60, 250, 160, 252);
    Fill(sim, PT_EXOT, 70, 220, 150, 249);
    for (int y = 220; y <= 249; y++)
    {
        for (int x = 70; x <= 150; x++)
        {
            Particle& exotic = sim.particles[sim.particleMap[y][x] >> 8];
            exotic.tmp2 = (x - 70) * 60;
            exotic.life = x > 110 ? 1500 : 1000;
        }
    }

    // Vibranium at every stage of its countdown, and full of energy.
    Fill(sim, PT_VIBR, 250, 220, 330, 250);
    for (int y = 220; y <= 250; y++)
    {
        for (int x = 250; x <= 330; x++)
        {
            Particle& vibranium = sim.particles[sim.particleMap[y][x] >> 8];
            vibranium.tmp = (x - 250) * 12;
            vibranium.life = y > 240 ? 40 + (x - 250) * 8 : 0;
        }
    }

    // A singularity in a heap of sand.
    Fill(sim, PT_DMND, 400, 280, 500, 282);
    Fill(sim, PT_SAND, 420, 240, 480, 279);
    sim.CreateParticle(kCreateForced, 450, 260, PT_SING, -1);

    for (int frame = 0; frame < 40; frame++)
    {
        if (frame < 30)
        {
            for (int i = 0; i < 3; i++)
            {
                Photon(sim, 40, 47 + 20 * i, 0x3FFFFFFF, 3.0f, 0.0f);
            }
            const int neutron = sim.CreateParticle(kCreateForced, 230, 90 + frame % 15, PT_NEUT, -1);
            if (neutron >= 0)
            {
                sim.particles[neutron].vx = 3.0f;
                sim.particles[neutron].vy = 0.0f;
            }
            const int fusing = sim.CreateParticle(kCreateForced, 440, 80, PT_NEUT, -1);
            if (fusing >= 0)
            {
                sim.particles[fusing].vx = 0.0f;
                sim.particles[fusing].vy = 2.0f;
            }
        }
        RunFrame(sim);
        scene.RenderFrame();
    }
    const std::string path = scene.SavePng("elements_radioactive.png");
    EXPECT_FALSE(path.empty());

    // Behind each filter the beam has its band's colour: blue, green, red.
    const uint32_t blue = scene.Pixel(140, 47);
    const uint32_t green = scene.Pixel(140, 67);
    const uint32_t red = scene.Pixel(140, 87);
    EXPECT_GT(blue & 0xFF, (blue >> 16) & 0xFF) << "blue light behind the first filter";
    EXPECT_GT((green >> 8) & 0xFF, (green >> 16) & 0xFF) << "green light behind the second";
    EXPECT_GT((red >> 16) & 0xFF, red & 0xFF) << "red light behind the third";
    EXPECT_GT(CountBright(scene, 250, 220, 330, 250), 200) << "the counting vibranium flickers";
}

// One block of each look of these families, drawn without stepping the field: photons of four colours,
// electrons, neutrons, protons, gravitons, deuterium by what it holds, exotic matter calm, charged and
// excited, vibranium calm, full and counting down (defused or not), warp and antimatter.
TEST(ElementScenes, LooksOfTheRadioactiveElements)
{
    const field_scene::LookBlock blocks[] = {
        {PT_PHOT, 680, 0x3FFFFFFF, 0, 0, 900.0f},
        {PT_PHOT, 680, 0x1F, 0, 0, 900.0f},
        {PT_PHOT, 680, 0x1F << 12, 0, 0, 900.0f},
        {PT_PHOT, 680, 0x1F << 25, 0, 0, 900.0f},
        {PT_ELEC, 680, 0, 0, 0, 495.0f},
        {PT_NEUT, 600, 0, 0, 0, 299.0f},
        {PT_PROT, 680, 0, 0, 0, 295.0f},
        {PT_GRVT, 300, 0, 7, 0, 295.0f},
        {PT_DEUT, 10, 0, 0, 0, 293.0f},
        {PT_DEUT, 100, 0, 0, 0, 293.0f},
        {PT_DEUT, 300, 0, 0, 0, 293.0f},
        {PT_EXOT, 1000, 0, 244, 1, 293.0f},
        {PT_EXOT, 1000, 0, 100, 900, 293.0f},
        {PT_EXOT, 1500, 0, 250, 1, 293.0f},
        {PT_VIBR, 0, 0, 0, 0, 273.0f},
        {PT_VIBR, 0, 0, 900, 0, 273.0f},
        {PT_VIBR, 300, 0, 0, 0, 273.0f},
        {PT_BVBR, 300, 0, 0, 1, 273.0f},
        {PT_WARP, 100, 0, 0, 0, 295.0f},
        {PT_AMTR, 0, 0, 0, 0, 295.0f},
        {PT_PLUT, 0, 0, 0, 0, 295.0f},
        {PT_URAN, 0, 0, 0, 0, 295.0f},
        {PT_ISOZ, 0, 0, 0, 0, 295.0f},
        {PT_SING, 60, 0, 0, 0, 295.0f},
    };
    Scene scene;
    scene.renderer->ReplaceRenderModes(scene.renderer->presets[7].renderModes);
    field_scene::ShowLooks(scene, blocks, static_cast<int>(std::size(blocks)));
    scene.SavePng("elements_radioactive_looks.png");
    const int middle = field_scene::kLookBlockSize / 2;
    auto centre = [&](int block)
    {
        return scene.Pixel(field_scene::LookBlockLeft(block) + middle,
                           field_scene::LookBlockTop(block) + middle);
    };
    EXPECT_GT(centre(1) & 0xFF, (centre(1) >> 16) & 0xFF) << "the bluest photons are blue";
    EXPECT_GT((centre(3) >> 16) & 0xFF, centre(3) & 0xFF) << "the reddest photons are red";
    EXPECT_EQ(centre(18) & 0xFFFFFF, 0u) << "warp is invisible";
}
