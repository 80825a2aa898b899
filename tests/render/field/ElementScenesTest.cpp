#include "FieldScene.h"

#include "physics/ElementIds.h"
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
    struct Block
    {
        int type;
        int life, ctype, tmp, tmp2;
        float temp, vx;
    };
    const Block blocks[] = {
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
    Simulation& sim = *scene.sim;
    sim.paused = 1;
    constexpr int kBlock = 24;
    constexpr int kGap = 12;
    constexpr int kPerRow = 8;
    for (int b = 0; b < static_cast<int>(std::size(blocks)); b++)
    {
        const Block& block = blocks[b];
        const int left = 20 + (b % kPerRow) * (kBlock + kGap + 36);
        const int top = 120 + (b / kPerRow) * (kBlock + 60);
        for (int y = top; y < top + kBlock; y++)
        {
            for (int x = left; x < left + kBlock; x++)
            {
                const int index = sim.CreateParticle(kCreateForced, x, y, block.type, -1);
                ASSERT_GE(index, 0);
                Particle& particle = sim.particles[index];
                particle.life = block.life;
                particle.ctype = block.ctype;
                particle.tmp = block.tmp;
                particle.tmp2 = block.tmp2;
                particle.temp = block.temp;
                particle.vx = block.vx;
                particle.vy = 0.0f;
            }
        }
    }
    for (int frame = 0; frame < 10; frame++)
    {
        sim.PreUpdate(); // maps only: the field is paused
        scene.RenderFrame();
    }
    scene.SavePng("elements_looks.png");
    EXPECT_NE(scene.Pixel(20 + kBlock / 2, 120 + kBlock / 2) & 0xFFFFFF, 0u) << "the flame block glows";
}
