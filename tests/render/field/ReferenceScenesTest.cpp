/*
 * Paints hand-made fields and saves them as PNG images, without ever stepping the simulation: what
 * a test places is what gets drawn. The builders in the unnamed namespace fill a Scene by adding
 * particles and writing straight into the cell maps. Most tests then choose the render settings,
 * draw a single frame, save it and read back a few pixels. WallPreviews needs no Scene and pastes
 * ready-made previews into one sheet. Grain shades come from the shared random generator, so tests
 * with sand seed it before building.
 */
#include "FieldScene.h"

#include "physics/painting/Sign.h"
#include "physics/tables/ElementIds.h"
#include "physics/tables/PixelMode.h"
#include "physics/tables/SimulationTables.h"
#include "platform/ImageWriters.h"
#include "render/PixelBuffer.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// Scenes written to the test artefacts for a person to look at; the checks only guard their outline.
using namespace field_scene;

namespace
{
constexpr uint32_t kSandColour = 0xFFD090;
constexpr uint32_t kWaterColour = 0x2030D0;

// Row 0 is the single grain at the peak and each row below is two grains wider, so a pile holds
// height * height grains. baseY itself stays empty: with baseY 380 and height 90 the rows run from
// y 290 to 379.
void BuildSandPile(Scene& scene, int centreX, int baseY, int height)
{
    for (int row = 0; row < height; row++)
        for (int x = centreX - row; x <= centreX + row; x++)
        {
            Particle& grain = scene.sim->particles[scene.Add(PT_SAND, static_cast<float>(x),
                                                             static_cast<float>(baseY - height + row))];
            // A little decoration noise, as the sand effect gives powders.
            int shade = Random() % 40;
            // One shade goes into all three colour bytes, which keeps the noise grey: shade 20
            // gives 0x30141414.
            grain.dcolour = 0x30000000u | static_cast<uint32_t>(shade << 16 | shade << 8 | shade);
        }
}

// Both ends of each range are filled, so 330 to 600 is 271 columns.
void BuildWaterPool(Scene& scene, int left, int right, int top, int bottom)
{
    for (int y = top; y <= bottom; y++)
        for (int x = left; x <= right; x++)
            scene.Add(PT_WATR, static_cast<float>(x), static_cast<float>(y));
}

void BuildStickman(Scene& scene, int x, int y)
{
    scene.SetLook(PT_STKM, {static_cast<int>(PixelMode::StickFigure), 255, 0, 0, 0, 0, 0, 0, 0, true},
                  0xFFE0A0);
    scene.Add(PT_STKM, static_cast<float>(x), static_cast<float>(y));
    StickmanRecord& record = scene.sim->stickman1;
    record.element = PT_SAND;
    // Four floats for each leg point, with x and y first and zeros after. The feet end 11 below
    // the body, at y 287 for a figure at 276, just above a pile whose peak is at 290.
    const float legs[16] = {x - 2.0f, y + 6.0f, 0, 0, x - 3.0f, y + 11.0f, 0, 0,
                            x + 2.0f, y + 6.0f, 0, 0, x + 3.0f, y + 11.0f, 0, 0};
    std::copy(std::begin(legs), std::end(legs), record.legPoints);
}

// Air with a high and a low, a whirl between them, heat rising to the right, and a mass pulling
// everything towards the middle of the field; walls and a little sand sit on top.
void BuildWeatherScene(Scene& scene)
{
    Simulation& sim = *scene.sim;
    sim.ambientHeatEnable = 1;
    for (int cy = 0; cy < kCellsHigh; cy++)
        for (int cx = 0; cx < kCellsWide; cx++)
        {
            // The high is centred on cell (40, 48) and the low on (112, 48). They cancel out at
            // column 76, halfway between, where the whirl has its centre.
            float hx = cx - 40.0f, hy = cy - 48.0f, lx = cx - 112.0f, ly = cy - 48.0f;
            sim.pressure[cy][cx] =
                10 * expf(-(hx * hx + hy * hy) / 300) - 10 * expf(-(lx * lx + ly * ly) / 300);
            float wx = cx - 76.0f, wy = cy - 48.0f;
            float whirl = 6 * expf(-(wx * wx + wy * wy) / 500);
            // The velocity is the offset from the centre turned by a right angle, which makes the
            // air circle. Ten cells to the right of the centre, whirl is about 4.9, so the air
            // there moves at (0, 4.9).
            sim.airVelocityX[cy][cx] = -wy * whirl / 10;
            sim.airVelocityY[cy][cx] = wx * whirl / 10;
            sim.ambientHeat[cy][cx] = 200.0f + cx * 25.0f + cy * 10.0f;
            float gx = 76.0f - cx, gy = 48.0f - cy;
            // The added 4 keeps the divisor above zero at the centre cell, where the pull comes
            // out as 0. The pull is strongest 4 cells away: 60 * 4 / 64 = 3.75.
            float distance = sqrtf(gx * gx + gy * gy) + 4;
            sim.gravityX[cy][cx] = 60 * gx / (distance * distance);
            sim.gravityY[cy][cx] = 60 * gy / (distance * distance);
        }
    // The floor fills the bottom row of cells; DisplayModesOfOneScene looks for it at y 381.
    for (int cx = 0; cx < kCellsWide; cx++)
        sim.wallMap[kCellsHigh - 1][cx] = WL_WALL;
    const int walls[] = {WL_CNDTW, WL_EWALL, WL_DTECT, WL_FAN,  WL_LIQD,
                         WL_CNDTR, WL_EHOLE, WL_GRVTY, WL_ENRGY};
    int column = 10;
    // Blocks three cells wide with gaps of two: the nine walls start at columns 10, 15 and so on
    // up to 50.
    for (int wall : walls)
    {
        for (int cy = 6; cy < 10; cy++)
            for (int cx = column; cx < column + 3; cx++)
                sim.wallMap[cy][cx] = static_cast<uint8_t>(wall);
        column += 5;
    }
    for (int cy = 20; cy < 80; cy += 6)
        sim.wallMap[cy][70] = WL_STRM;
    sim.elements[PT_SAND].Colour = kSandColour;
    sim.elements[PT_SAND].Properties = ELEM_POWDER;
    BuildSandPile(scene, 500, 380, 40);
}

// Repeats each source pixel factor times both ways with no smoothing, so small previews keep hard
// edges: at factor 4, output columns 0 to 3 all read source column 0.
std::vector<unsigned char> UpscaledPng(const PixelBuffer& image, int factor)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(image.width * factor * image.height * factor));
    for (int y = 0; y < image.height * factor; y++)
        for (int x = 0; x < image.width * factor; x++)
            pixels[static_cast<size_t>(y * image.width * factor + x)] =
                image.pixels[(y / factor) * image.width + x / factor];
    return ImageToPng(image.width * factor, image.height * factor, pixels.data());
}
} // namespace

TEST(ReferenceScenes, SandWaterStickmanSignAndMagnifier)
{
    SeedRandom(11);
    Scene scene;
    Renderer& renderer = *scene.renderer;
    renderer.ReplaceRenderModes(renderer.presets[7].renderModes);
    Simulation& sim = *scene.sim;
    sim.elements[PT_SAND].Colour = kSandColour;
    sim.elements[PT_SAND].Properties = ELEM_POWDER;
    sim.elements[PT_WATR].Colour = kWaterColour;
    sim.elements[PT_WATR].Properties = ELEM_LIQUID;

    BuildSandPile(scene, 150, 380, 90);
    BuildWaterPool(scene, 330, 600, 300, 380);
    BuildStickman(scene, 150, 276);
    renderer.cursorX = 150;
    renderer.cursorY = 276;
    // Finds the stickman through the highest index, which relies on it being the last particle
    // added. Put any further particles before BuildStickman.
    scene.sim->particles[scene.sim->highestIndex].life = 100;

    renderer.zoomShown = true;
    renderer.zoomSourceX = 134;
    renderer.zoomSourceY = 262;
    renderer.zoomSourceSize = 32;
    renderer.magnifierX = 340;
    renderer.magnifierY = 10;
    // The frame is drawn by hand here instead of through scene.RenderFrame, because the signs have
    // to be painted between RenderFrame and FinishFrame.
    renderer.WipeScreen(1.0f);
    renderer.RenderFrame();
    std::string label = "Sand pile";
    // The box is 46 wide and starts 23 left of the sign, which centres it on x 150. Its bottom
    // edge, 182 + 15 = 197, stays 3 above the sign's own point.
    renderer.PaintSign(Sign(label, 150, 200, Sign::Centre), label, 0, 150 - 23, 182, 46, 15);
    std::string link = "Press";
    renderer.PaintSign(Sign("{b|Press}", 470, 280, Sign::Left), link, 'b', 470, 262, 30, 15);
    renderer.FinishFrame();
    std::string path = scene.SavePng("field_reference_scene.png");

    uint32_t sand = scene.Pixel(150, 379);
    EXPECT_GT((sand >> 16) & 0xFF, sand & 0xFF) << "sand stays sandy under its shading";
    uint32_t water = scene.Pixel(450, 350);
    EXPECT_GT(water & 0xFF, (water >> 16) & 0xFF) << "water is blue";
    // The expected colour is kSandColour written in decimal; it reaches the head through the
    // record's element, set to PT_SAND.
    EXPECT_EQ(scene.Pixel(150, 278), Rgb(255, 208, 144) & 0xFFFFFF) << "the head in the sand colour";
    EXPECT_FALSE(path.empty());
}

TEST(ReferenceScenes, PixelModeGallery)
{
    Scene scene;
    scene.renderer->ReplaceRenderModes({RenderLayer::Point, RenderLayer::Blur, RenderLayer::Glow,
                                        RenderLayer::Fire, RenderLayer::Spark, RenderLayer::Effects});
    const uint32_t modes[] = {PixelMode::Flat,  PixelMode::Blend,     PixelMode::Additive,
                              PixelMode::Glow,  PixelMode::Blur,      PixelMode::Spark,
                              PixelMode::Flare, PixelMode::LongFlare, PixelMode::GravityIn};
    int type = 100;
    int row = 0;
    for (uint32_t mode : modes)
    {
        // A look belongs to a type, so each mode takes a type of its own, counting up from 100,
        // and a row of its own.
        scene.SetLook(type, {static_cast<int>(mode), 160, 255, 160, 60, 0, 0, 0, 0, true}, 0xFFA03C);
        for (int k = 0; k < 8; k++)
        {
            Particle& particle = scene.sim->particles[scene.Add(type, 40.0f + k * 70, 20.0f + row * 40)];
            // Life, ctype and speed all grow with k, so each row shows its mode over a range of
            // particle states. At k = 1 the ctype is 0xBE6410.
            particle.life = k * 4 + (k << 8 | k << 16) * 24;
            particle.ctype = k * 16 | (k * 40 + 60) << 8 | (k * 70 + 120) << 16;
            particle.vx = k * 0.7f;
        }
        type++;
        row++;
    }
    SeedRandom(3);
    scene.RenderFrame();
    scene.SavePng("field_pixel_modes.png");
    EXPECT_NE(scene.Pixel(40, 20), 0u);
}

TEST(ReferenceScenes, WallPreviews)
{
    // Six columns by three rows of 30 by 18 slots, room for 18 walls; a larger kWallTypeCount
    // needs a larger sheet, or the copy below writes past its end.
    PixelBuffer sheet(6 * 30, 3 * 18);
    for (int wall = 0; wall < kWallTypeCount; wall++)
    {
        std::unique_ptr<PixelBuffer> preview(Renderer::WallPreview(wall, 26, 14));
        ASSERT_NE(preview, nullptr);
        // The 26 by 14 preview sits 2 pixels inside its slot: wall 7 goes to left 32, top 20.
        int left = (wall % 6) * 30 + 2, top = (wall / 6) * 18 + 2;
        for (int y = 0; y < 14; y++)
            for (int x = 0; x < 26; x++)
                sheet.pixels[(top + y) * sheet.width + left + x] = preview->pixels[y * 26 + x];
    }
    testing_support::WriteFile(testing_support::ArtifactPath("field_wall_previews.png"),
                               UpscaledPng(sheet, 4));
}

TEST(ReferenceScenes, HeatColourRamp)
{
    Scene scene;
    scene.renderer->SelectColourMode(ColourMode::Heat);
    scene.SetLook(field_scene::kTestType,
                  {static_cast<int>(PixelMode::Flat), 255, 0, 0, 0, 0, 0, 0, 0, true});
    for (int x = 0; x < kFieldWidth; x++)
        for (int y = 100; y < 140; y++)
            scene.sim
                ->particles[scene.Add(field_scene::kTestType, static_cast<float>(x), static_cast<float>(y))]
                .temp = x * (9999.0f / (kFieldWidth - 1));
    scene.RenderFrame();
    scene.SavePng("field_heat_ramp.png");
    EXPECT_EQ(scene.Pixel(0, 120), Rgb(43, 0, 255));
    EXPECT_EQ(scene.Pixel(611, 120), Rgb(255, 0, 212));
}

TEST(ReferenceScenes, DisplayModesOfOneScene)
{
    const struct
    {
        const char* file;
        int preset;
        bool gravityField;
    } views[] = {
        {"field_view_pressure.png", 2, false},     {"field_view_velocity.png", 1, false},
        {"field_view_alt_velocity.png", 0, false}, {"field_view_heat.png", 6, false},
        {"field_view_gravity_field.png", 8, true}, {"field_view_warp.png", 7, true},
    };
    for (const auto& view : views)
    {
        // Each view gets the same seed and a freshly built scene, so the images differ only by
        // their display settings and nothing carries over from the view before.
        SeedRandom(5);
        Scene scene;
        BuildWeatherScene(scene);
        Renderer& renderer = *scene.renderer;
        const RenderPreset& preset = renderer.presets[view.preset];
        renderer.ReplaceRenderModes(preset.renderModes);
        renderer.ReplaceDisplayModes(preset.displayModes);
        renderer.SelectColourMode(preset.colourMode);
        renderer.gravityFieldShown = view.gravityField;
        scene.RenderFrame();
        scene.SavePng(view.file);
        EXPECT_NE(scene.Pixel(300, 381), 0u) << view.file << ": the floor is drawn";
    }
}
