#include "FieldScene.h"

#include "physics/tables/ElementIds.h"
#include "physics/FieldScenes.h"
#include "physics/FrameStepping.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>

using field_scene::Scene;

namespace
{
using field_scenes::Fill;

// A wall floor and sides of cells around the pixels from left to right and above bottom.
void WallBasin(Simulation& sim, int left, int right, int bottom)
{
    const int cellBottom = bottom / kCellSize + 1;
    for (int cx = left / kCellSize - 1; cx <= right / kCellSize + 1; cx++)
    {
        sim.wallMap[cellBottom][cx] = WL_WALL;
    }
    for (int cy = cellBottom - 12; cy < cellBottom; cy++)
    {
        sim.wallMap[cy][left / kCellSize - 1] = WL_WALL;
        sim.wallMap[cy][right / kCellSize + 1] = WL_WALL;
    }
}

// The fire layer builds up over the drawn frames, as on screen: every frame is drawn.
void RunFrames(Scene& scene, int frames)
{
    for (int i = 0; i < frames; i++)
    {
        RunFrame(*scene.sim);
        scene.RenderFrame();
    }
}

int Red(uint32_t pixel)
{
    return (pixel >> 16) & 0xFF;
}

int Blue(uint32_t pixel)
{
    return pixel & 0xFF;
}
} // namespace

// Fire over a block of wood and lava poured into a basin of water, a few frames in, drawn with the
// real element looks in the fancy display.
TEST(ElementScenes, FireOverWoodAndLavaIntoWater)
{
    SeedRandom(5);
    Scene scene;
    scene.renderer->ReplaceRenderModes(scene.renderer->presets[7].renderModes);
    Simulation& sim = *scene.sim;

    Fill(sim, PT_WOOD, 100, 300, 219, 339);
    Fill(sim, PT_FIRE, 100, 296, 219, 299);

    WallBasin(sim, 360, 519, 340);
    Fill(sim, PT_WATR, 360, 310, 519, 340);
    Fill(sim, PT_LAVA, 420, 270, 459, 289);

    RunFrames(scene, 40);
    const std::string path = scene.SavePng("elements_fire_wood_lava_water.png");
    EXPECT_FALSE(path.empty());

    EXPECT_GT(Red(scene.Pixel(160, 335)), Blue(scene.Pixel(160, 335))) << "the wood at the bottom is brown";
    EXPECT_GT(Blue(scene.Pixel(370, 338)), Red(scene.Pixel(370, 338))) << "the water at the edge is blue";
    // Count the bright pixels of an area: the flames and the lava glow in the fire layer.
    auto brightPixels = [&](int left, int top, int right, int bottom)
    {
        int bright = 0;
        for (int x = left; x <= right; x++)
        {
            for (int y = top; y <= bottom; y++)
            {
                bright += Red(scene.Pixel(x, y)) > 200;
            }
        }
        return bright;
    };
    EXPECT_GT(brightPixels(100, 270, 219, 299), 1000) << "flames above the wood";
    EXPECT_GT(brightPixels(400, 270, 479, 310), 200) << "glowing lava on the water";
    EXPECT_EQ(brightPixels(100, 100, 519, 200), 0) << "nothing glows far above the scene";

    // The same field by temperature: the flames and the lava stand out hot.
    scene.renderer->ReplaceRenderModes(scene.renderer->presets[6].renderModes);
    scene.renderer->colourMode = scene.renderer->presets[6].colourMode;
    scene.RenderFrame();
    scene.SavePng("elements_fire_wood_lava_water_heat.png");
}

// One block of each look of these families, drawn without stepping the field: flames by life, smoke,
// embers by tmp, hot coal, charred wood, shimmering carbonated water, clay, a powered brick, moving
// GRAV, lava and acid by strength.
TEST(ElementScenes, LooksOfTheElements)
{
    const field_scene::LookBlock blocks[] = {
        {PT_FIRE, 150, 0, 0, 0, 700.0f, 0.0f},       {PT_PLSM, 150, 0, 0, 0, 9000.0f, 0.0f},
        {PT_CFLM, 300, 0, 0, 0, 100.0f, 0.0f},       {PT_SMKE, 200, 0, 0, 0, 400.0f, 0.0f},
        {PT_EMBR, 40, 0, 0, 0, 800.0f, 0.0f},        {PT_EMBR, 40, 0x3060FF, 1, 0, 800.0f, 0.0f},
        {PT_EMBR, 40, 0xFF4000, 2, 0, 800.0f, 0.0f}, {PT_COAL, 110, 0, 50, 700, 500.0f, 0.0f},
        {PT_WOOD, 0, 0, 700, 0, 300.0f, 0.0f},       {PT_CBNW, 0, 0, 0, 35, 293.0f, 0.0f},
        {PT_CLST, 0, 0, 2, 0, 295.0f, 0.0f},         {PT_BRCK, 0, 0, 1, 0, 295.0f, 0.0f},
        {PT_GRAV, 0, 0, 0, 0, 295.0f, 2.0f},         {PT_LAVA, 100, PT_STNE, 0, 0, 1800.0f, 0.0f},
        {PT_ACID, 75, 0, 0, 0, 295.0f, 0.0f},        {PT_ACID, 52, 0, 0, 0, 295.0f, 0.0f},
    };
    Scene scene;
    scene.renderer->ReplaceRenderModes(scene.renderer->presets[7].renderModes);
    field_scene::ShowLooks(scene, blocks, static_cast<int>(std::size(blocks)));
    scene.SavePng("elements_looks.png");
    const int middle = field_scene::kLookBlockSize / 2;
    EXPECT_NE(scene.Pixel(field_scene::LookBlockLeft(0) + middle, field_scene::LookBlockTop(0) + middle) &
                  0xFFFFFF,
              0u)
        << "the flame block glows";
}

// The living, sticky and automaton families at work in walled boxes: soap foaming under pressure,
// gel and sponge in water, plants drinking and a vine along wood, warm yeast, LIFE of several rules,
// three TRON snakes, bizarre liquid painting diamond, a virus eating into water, glow and Boyle gas.
TEST(ElementScenes, LivingAndAutomatonFamiliesAtWork)
{
    SeedRandom(11);
    Scene scene;
    scene.renderer->ReplaceRenderModes(scene.renderer->presets[7].renderModes);
    Simulation& sim = *scene.sim;
    sim.ApplyEdgeMode(1);
    WallBasin(sim, 20, 100, 120);
    Fill(sim, PT_SOAP, 40, 60, 80, 110);
    for (int cx = 20 / kCellSize; cx <= 100 / kCellSize; cx++)
    {
        for (int cy = 60 / kCellSize; cy <= 120 / kCellSize; cy++)
        {
            sim.pressure[cy][cx] = 2.0f;
        }
    }
    WallBasin(sim, 130, 200, 120);
    Fill(sim, PT_WATR, 130, 90, 200, 120);
    Fill(sim, PT_GEL, 140, 70, 155, 85);
    Fill(sim, PT_SPNG, 175, 100, 190, 120);
    WallBasin(sim, 230, 300, 120);
    Fill(sim, PT_WATR, 230, 110, 300, 120);
    Fill(sim, PT_PLNT, 240, 100, 250, 109);
    Fill(sim, PT_WOOD, 270, 80, 272, 109);
    sim.CreateParticle(kCreateForced, 273, 109, PT_VINE, -1);
    WallBasin(sim, 330, 380, 120);
    Fill(sim, PT_YEST, 340, 110, 370, 120);
    for (int i = 0; i <= sim.highestIndex; i++)
    {
        if (sim.particles[i].type == PT_YEST)
        {
            sim.particles[i].temp = 310.0f;
        }
    }
    for (int rule = 0; rule < 8; rule++)
    {
        for (int k = 0; k < 60; k++)
        {
            sim.CreateParticle(kCreateForced, 400 + rule * 25 + Random() % 20, 40 + Random() % 20, PT_LIFE, rule);
        }
    }
    for (int snake = 0; snake < 3; snake++)
    {
        sim.CreateParticle(kCreateForced, 120 + snake * 150, 200 + snake * 30, PT_TRON, -1);
    }
    Fill(sim, PT_DMND, 60, 300, 120, 340);
    Fill(sim, PT_BIZR, 80, 290, 100, 299);
    for (int i = 0; i <= sim.highestIndex; i++)
    {
        if (sim.particles[i].type == PT_BIZR)
        {
            sim.particles[i].dcolour = 0xFFFF2080;
        }
    }
    WallBasin(sim, 400, 470, 360);
    Fill(sim, PT_WATR, 400, 330, 470, 360);
    Fill(sim, PT_VIRS, 430, 325, 440, 329);
    Fill(sim, PT_GLOW, 500, 340, 540, 360);
    Fill(sim, PT_BOYL, 200, 320, 260, 340);
    for (int frame = 0; frame < 50; frame++)
    {
        RunFrame(sim);
    }
    RunFrames(scene, 4);
    const std::string path = scene.SavePng("elements_living_and_automata.png");
    EXPECT_FALSE(path.empty());
    EXPECT_GT(sim.typeCounts[PT_TRON], 3) << "the snakes left trails";
    EXPECT_GT(sim.typeCounts[PT_VRSS] + sim.typeCounts[PT_VIRS], 50) << "the virus spread";
    EXPECT_GT(sim.typeCounts[PT_YEST], 31 * 11) << "warm yeast multiplied";
}

// The explosive and mechanical families at work: a TNT block lit at one end, a bomb dropped on sand
// beside diamond, fireworks lit from below, a fuse burning, a stick figure with a fighter on a floor, a
// piston with its arm out against a frame, and a lightning bolt painted over all of it.
TEST(ElementScenes, ExplosiveAndMechanicalFamiliesAtWork)
{
    SeedRandom(17);
    Scene scene;
    scene.renderer->ReplaceRenderModes(scene.renderer->presets[7].renderModes);
    Simulation& sim = *scene.sim;
    sim.ApplyEdgeMode(1);
    Fill(sim, PT_BRCK, 20, 340, 590, 343);
    Fill(sim, PT_BANG, 40, 300, 100, 339);
    sim.CreateParticle(kCreateForced, 39, 339, PT_FIRE, -1);
    Fill(sim, PT_SAND, 140, 320, 200, 339);
    Fill(sim, PT_DMND, 160, 310, 170, 319);
    sim.CreateParticle(kCreateForced, 150, 314, PT_BOMB, -1);
    for (int x = 240; x <= 300; x += 12)
    {
        sim.CreateParticle(kCreateForced, x, 330, PT_FIRW, -1);
        sim.CreateParticle(kCreateForced, x, 331, PT_FIRE, -1);
    }
    Fill(sim, PT_FUSE, 330, 336, 420, 337);
    sim.CreateParticle(kCreateForced, 329, 336, PT_FIRE, -1);
    const int figure = sim.CreateParticle(kCreateWherePossible, 450, 327, PT_STKM, -1);
    sim.CreateParticle(kCreateWherePossible, 520, 327, PT_FIGH, -1);
    Fill(sim, PT_PSTN, 430, 250, 431, 250);
    Fill(sim, PT_PSTN, 432, 250, 440, 250);
    for (int x = 432; x <= 440; x++)
    {
        sim.particles[MapEntryIndex(sim.particleMap[250][x])].life = 1;
    }
    Fill(sim, PT_FRME, 441, 240, 441, 260);
    Fill(sim, PT_BRCK, 442, 245, 460, 255);
    if (figure >= 0)
    {
        sim.stickman1.command = 2;
    }
    for (int frame = 0; frame < 26; frame++)
    {
        RunFrame(sim);
    }
    RunFrames(scene, 2);
    // A bolt lives for a frame or two: it is painted just before the last frame drawn.
    sim.CreateParticle(kCreateWherePossible, 330, 40, PT_LIGH, 50);
    RunFrames(scene, 1);
    const std::string path = scene.SavePng("elements_explosives_and_mechanics.png");
    EXPECT_FALSE(path.empty());
    EXPECT_LT(sim.typeCounts[PT_BANG], 61 * 40) << "the TNT went off";
    EXPECT_EQ(sim.typeCounts[PT_BOMB], 0) << "the bomb went off";
    EXPECT_EQ(sim.typeCounts[PT_DMND], 11 * 10) << "the diamond survived";
    EXPECT_GT(sim.typeCounts[PT_EMBR], 40) << "embers of the blasts and bursts";
    EXPECT_GT(sim.typeCounts[PT_LIGH], 10) << "the bolt grew";
}
