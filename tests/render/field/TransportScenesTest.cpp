#include "FieldScene.h"

#include "physics/FieldScenes.h"
#include "physics/FrameStepping.h"
#include "physics/tables/ElementIds.h"

#include <gtest/gtest.h>

#include <cstdlib>

using field_scene::Scene;

namespace
{
using field_scenes::Fill;

// Walls on all four sides of the cells around the pixels from (left, top) to (right, bottom).
void WallBox(Simulation& sim, int left, int top, int right, int bottom)
{
    for (int cx = left / kCellSize - 1; cx <= right / kCellSize + 1; cx++)
    {
        sim.wallMap[top / kCellSize - 1][cx] = WL_WALL;
        sim.wallMap[bottom / kCellSize + 1][cx] = WL_WALL;
    }
    for (int cy = top / kCellSize - 1; cy <= bottom / kCellSize + 1; cy++)
    {
        sim.wallMap[cy][left / kCellSize - 1] = WL_WALL;
        sim.wallMap[cy][right / kCellSize + 1] = WL_WALL;
    }
}

int Place(Simulation& sim, int type, int x, int y, int ctype)
{
    const int index = sim.CreateParticle(kCreateForced, x, y, type, -1);
    if (index >= 0)
    {
        sim.particles[index].ctype = ctype;
    }
    return index;
}

void Advance(Simulation& sim, int frames)
{
    for (int i = 0; i < frames; i++)
    {
        RunFrame(sim);
    }
}
} // namespace

// Clones, voids, a converter, portals, a pipe and optics at work in walled boxes: a water clone filling
// its box, a sand clone above a void floor, sand turning to stone on a converter, sand poured into a
// portal coming out of another, water carried along a pipe into a basin, and a powered photon clone
// shining through a filter wall onto glass and quartz.
TEST(TransportScenes, ClonesPortalsPipesAndOpticsAtWork)
{
    SeedRandom(5);
    Scene scene;
    scene.renderer->ReplaceRenderModes(scene.renderer->presets[7].renderModes);
    Simulation& sim = *scene.sim;
    sim.ApplyEdgeMode(1);

    WallBox(sim, 20, 20, 100, 100);
    Place(sim, PT_CLNE, 60, 24, PT_WATR);

    WallBox(sim, 130, 20, 210, 100);
    Place(sim, PT_CLNE, 170, 24, PT_SAND);
    Fill(sim, PT_VOID, 130, 98, 210, 100);

    WallBox(sim, 240, 20, 320, 100);
    Place(sim, PT_CLNE, 280, 24, PT_SAND);
    Fill(sim, PT_CONV, 250, 80, 310, 82);
    for (int i = 0; i <= sim.highestIndex; i++)
    {
        if (sim.particles[i].type == PT_CONV)
        {
            sim.particles[i].ctype = PT_STNE;
        }
    }

    WallBox(sim, 350, 20, 590, 100);
    Place(sim, PT_CLNE, 370, 24, PT_SAND);
    Fill(sim, PT_PRTI, 365, 70, 375, 72);
    Fill(sim, PT_PRTO, 560, 40, 562, 42);

    WallBox(sim, 20, 140, 300, 260);
    for (int x = 60; x <= 79; x++)
    {
        Place(sim, PT_PIPE, x, 170, 0);
    }

    WallBox(sim, 340, 140, 590, 360);
    const int lamp = Place(sim, PT_PCLN, 360, 250, PT_PHOT);
    sim.particles[lamp].life = 10;
    Fill(sim, PT_FILT, 420, 200, 422, 300);
    for (int i = 0; i <= sim.highestIndex; i++)
    {
        if (sim.particles[i].type == PT_FILT)
        {
            sim.particles[i].ctype = sim.particles[i].y < 250 ? 0x3FF00000 : 0x000003FF;
        }
    }
    Fill(sim, PT_GLAS, 480, 200, 490, 240);
    Fill(sim, PT_QRTZ, 480, 260, 490, 300);

    Advance(sim, 61);
    // Open the pipe's shell at its left end, down to the box floor.
    for (int x = 58; x <= 59; x++)
    {
        for (int y = 170; y <= 172; y++)
        {
            sim.RemoveParticleAt(x, y);
        }
    }
    Advance(sim, 50 + 3 * 21);
    for (int frame = 0; frame < 40; frame++)
    {
        const int32_t entry = sim.particleMap[170][79];
        if (MapEntryType(entry) == PT_PIPE && (sim.particles[MapEntryIndex(entry)].tmp & 0xFF) == 0)
        {
            sim.particles[MapEntryIndex(entry)].tmp |= PT_WATR;
        }
        RunFrame(sim);
    }
    for (int frame = 0; frame < 4; frame++)
    {
        RunFrame(sim);
        scene.RenderFrame();
    }
    const std::string path = scene.SavePng("elements_clones_portals_pipes_optics.png");
    EXPECT_FALSE(path.empty());
    EXPECT_GT(sim.typeCounts[PT_WATR], 100) << "the clone fills its box";
    EXPECT_GT(sim.typeCounts[PT_STNE], 20) << "the converter turned sand to stone";
    int cameOut = 0;
    int pipeWater = 0;
    for (int i = 0; i <= sim.highestIndex; i++)
    {
        const Particle& p = sim.particles[i];
        cameOut += p.type == PT_SAND && p.x > 450 && p.y < 110;
        pipeWater += p.type == PT_WATR && p.x < 60 && p.y > 140 && p.y < 270;
    }
    EXPECT_GT(cameOut, 10) << "sand came out of the far portal";
    EXPECT_GT(pipeWater, 2) << "the pipe carried water to its open end";
    EXPECT_GT(sim.typeCounts[PT_PHOT], 20) << "the lamp shines";
}

// Rays at work: battery-powered emitters fire every few frames; a ray through a red filter, crossed by
// an uncoloured one, a beam of sand from a particle emitter, and a duplicator copying a block of water.
TEST(TransportScenes, RaysAtWork)
{
    SeedRandom(9);
    Scene scene;
    scene.renderer->ReplaceRenderModes(scene.renderer->presets[7].renderModes);
    Simulation& sim = *scene.sim;
    sim.ApplyEdgeMode(1);
    WallBox(sim, 20, 20, 590, 360);
    const int rows[] = {60, 150, 240};
    for (int y : rows)
    {
        Place(sim, PT_BTRY, 40, y, 0);
        Place(sim, PT_METL, 41, y, 0);
    }
    Place(sim, PT_ARAY, 42, 60, 0);
    Fill(sim, PT_FILT, 200, 58, 202, 62);
    for (int x = 200; x <= 202; x++)
    {
        for (int y = 58; y <= 62; y++)
        {
            sim.particles[MapEntryIndex(sim.particleMap[y][x])].ctype = 0x3E000000;
        }
    }
    Place(sim, PT_BTRY, 400, 30, 0);
    Place(sim, PT_METL, 400, 31, 0);
    Place(sim, PT_ARAY, 400, 32, 0);
    const int cray = Place(sim, PT_CRAY, 42, 150, PT_SAND);
    sim.particles[cray].tmp = 20;
    const int dray = Place(sim, PT_DRAY, 42, 240, 0);
    sim.particles[dray].tmp = 6;
    Fill(sim, PT_DMND, 43, 245, 60, 247);
    Fill(sim, PT_WATR, 43, 238, 48, 244);
    Advance(sim, 40);
    for (int frame = 0; frame < 4; frame++)
    {
        RunFrame(sim);
        scene.RenderFrame();
    }
    const std::string path = scene.SavePng("elements_rays.png");
    EXPECT_FALSE(path.empty());
    EXPECT_GT(sim.typeCounts[PT_BRAY], 100);
    EXPECT_GT(sim.typeCounts[PT_SAND], 20) << "the sand beams";
    int redPoints = 0;
    for (int i = 0; i <= sim.highestIndex; i++)
    {
        redPoints += sim.particles[i].type == PT_BRAY && sim.particles[i].ctype == 0x3E000000;
    }
    ASSERT_GT(redPoints, 0) << "the ray beyond the filter carries its band";
    const uint32_t beyond = scene.Pixel(300, 60);
    EXPECT_GT((beyond >> 16) & 0xFF, 2 * ((beyond >> 8) & 0xFF)) << std::hex << beyond;
    EXPECT_GT((beyond >> 16) & 0xFF, 2 * (beyond & 0xFF)) << std::hex << beyond;
}
