/*
 * Checks the state a renderer starts with, how its lists of render and display modes combine into
 * bit masks, and what a frame leaves in the canvas, trail and warp buffers. Two of the mode tests
 * dirty the fire maps and trails, change a list and then look whether the buffers were cleared.
 * The frame tests that draw place one flat particle and read single pixels back. Trail and warp
 * buffers have rows of full screen width, so a pixel is found at y * 629 + x.
 */
#include "FieldScene.h"

#include "physics/tables/PixelMode.h"
#include "render/PixelBuffer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace field_scene;
using Modes = std::vector<uint32_t>;

namespace
{
// Scans every fire cell in three colours and then the trail buffer, which has the field's height
// but the screen's width. One non-zero value anywhere is enough for false, so a false result does
// not tell which buffer was left dirty.
bool FireMapsAndTrailsAreClear(const Renderer& renderer)
{
    for (int y = 0; y < kCellsHigh; y++)
        for (int x = 0; x < kCellsWide; x++)
            if (renderer.fireRed[y][x] || renderer.fireGreen[y][x] || renderer.fireBlue[y][x])
                return false;
    for (int i = 0; i < kFieldHeight * kScreenWidth; i++)
        if (renderer.persistentBuffer[i])
            return false;
    return true;
}

// Sets a few scattered entries, enough for FireMapsAndTrailsAreClear to fail until both the fire
// maps and the trails have been wiped. Entry 1000 of the trails is row 1, column 371.
void DirtyFireMapsAndTrails(Renderer& renderer)
{
    renderer.fireRed[3][4] = 10;
    renderer.fireBlue[95][152] = 20;
    renderer.persistentBuffer[1000] = 0x123456;
}

// A flat particle of the test element at (x, y) in the given colour.
void AddFlatParticle(Scene& scene, int x, int y, uint32_t colour)
{
    int r = (colour >> 16) & 0xFF, g = (colour >> 8) & 0xFF, b = colour & 0xFF;
    // Full alpha and zero fire values make the particle paint exactly its own colour and feed no
    // fire. The look belongs to the element, so a second call in the same scene would recolour the
    // particles added before.
    scene.SetLook(kTestType, {static_cast<int>(PixelMode::Flat), 255, r, g, b, 0, 0, 0, 0, true}, colour);
    scene.Add(kTestType, static_cast<float>(x), static_cast<float>(y));
}
} // namespace

TEST(RendererState, NewRendererStartsWithPointFireAndSpark)
{
    Scene scene;
    Renderer& renderer = *scene.renderer;
    EXPECT_EQ(renderer.RenderModeList(), (Modes{RenderLayer::Point, RenderLayer::Fire, RenderLayer::Spark}));
    // The mask is the OR of the three listed layers, so it must change together with the list.
    EXPECT_EQ(renderer.renderMode, 0x0407F381u);
    EXPECT_TRUE(renderer.DisplayModeList().empty());
    EXPECT_EQ(renderer.displayMode, 0u);
    EXPECT_EQ(renderer.CurrentColourMode(), 0u);
    EXPECT_EQ(renderer.simulation, scene.sim.get());
    // Draw routines receive the renderer as a RendererState pointer, so the simulation has to be
    // reachable through the base as well.
    EXPECT_EQ(static_cast<RendererState*>(&renderer)->simulation, scene.sim.get());
    // The renderer draws straight into the canvas's own memory; nothing is copied over afterwards.
    EXPECT_EQ(renderer.target, scene.canvas->pixels);
    EXPECT_EQ(renderer.decorationsShown, 1);
    EXPECT_FALSE(renderer.blackDecorationsOnly);
    EXPECT_EQ(renderer.pickedColour, 0xFFFFFFFFu);
    EXPECT_EQ(renderer.zoomSourceSize, 32);
    EXPECT_EQ(renderer.magnification, 8);
    EXPECT_FALSE(renderer.zoomShown);
    EXPECT_EQ(renderer.gridSize, 0);
    EXPECT_EQ(renderer.spotlightElement, 0);
    EXPECT_TRUE(FireMapsAndTrailsAreClear(renderer));
    for (const ElementGraphics& graphics : renderer.elementGraphics)
        EXPECT_EQ(graphics.ready, 0);
}

TEST(RendererState, GradientsAndFireKernelAreBuilt)
{
    Scene scene;
    Renderer& renderer = *scene.renderer;
    // Entry 0 is the colour at position 0; the last entries approach the colour at 1.0.
    EXPECT_EQ(renderer.fireGradient[0], 0);
    // Three bytes make one entry, so 199 * 3 is the red of entry 199: 175 * 0.95 + 223 * 0.05 =
    // 177.4, cut to 177.
    EXPECT_EQ(renderer.fireGradient[199 * 3], 177);       // 0xAF * 0.95 + 0xDF * 0.05
    EXPECT_EQ(renderer.plasmaGradient[199 * 3 + 1], 255); // 0xFF between two 0xAFFFFF stops
    EXPECT_EQ(renderer.plasmaGradient[0], 0);
    // The two middle entries on the diagonal are equal and the value falls off outwards, down to
    // zero at the corner.
    EXPECT_EQ(renderer.fireKernel[5][5], 193);
    EXPECT_EQ(renderer.fireKernel[6][6], 193);
    EXPECT_EQ(renderer.fireKernel[4][4], 141);
    EXPECT_EQ(renderer.fireKernel[0][0], 0);
    for (int i = 0; i < Renderer::kFireKernelSize; i++)
    {
        EXPECT_EQ(renderer.fireKernel[11][i], 0);
        EXPECT_EQ(renderer.fireKernel[i][11], 0);
    }
}

// Compares the presets by position, so their order is part of what is fixed here, along with the
// order of modes inside each list.
TEST(RendererState, PresetsBundleTheNamedViews)
{
    using namespace RenderLayer;
    struct Row
    {
        const char* name;
        Modes render;
        Modes display;
        uint32_t colour;
    };
    const Row expected[] = {
        {"Alternative Velocity Display", {0xFF00F270, 0x0400F381}, {0x01}, 0},
        {"Velocity Display", {0xFF00F270, 0x0400F381}, {0x04}, 0},
        {"Pressure Display", {0xFF00F270, 0x0400F381}, {0x02}, 0},
        {"Persistent Display", {0xFF00F270, 0x0400F381}, {0x20}, 0},
        {"Fire Display", {0x0003F380, 0x0004F380, 0xFF00F270, 0x0400F381}, {}, 0},
        {"Blob Display", {0x0003F380, 0x0004F380, 0xFF00F270, 0x0000F382}, {}, 0},
        {"Heat Display", {0x0400F381}, {0x08}, 1},
        {"Fancy Display",
         {0x0003F380, 0x0004F380, 0x0000F388, 0x0000F384, 0xFF00F270, 0x0400F381},
         {0x10},
         0},
        {"Nothing Display", {0x0400F381}, {}, 0},
        {"Heat Gradient Display", {0x0400F381}, {}, 4},
        {"Life Gradient Display", {0x0400F381}, {}, 2},
    };
    Scene scene;
    // Has to stop the test on a mismatch: with fewer presets than rows, the loop below would index
    // past the end of the vector.
    ASSERT_EQ(scene.renderer->presets.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); i++)
    {
        // Adds the preset's name to any failure message from this pass of the loop.
        SCOPED_TRACE(expected[i].name);
        const RenderPreset& preset = scene.renderer->presets[i];
        EXPECT_EQ(preset.name, expected[i].name);
        EXPECT_EQ(preset.renderModes, expected[i].render);
        EXPECT_EQ(preset.displayModes, expected[i].display);
        EXPECT_EQ(preset.colourMode, expected[i].colour);
    }
}

// Runs one renderer through a chain of list changes, each step starting from the list the previous
// one left. The buffers are dirtied once at the start, so the first check for dirt covers the
// include, the exclude and the replacement before it.
TEST(RendererModes, RenderListOperationsRecomputeAndClearOnLosingFire)
{
    using namespace RenderLayer;
    Scene scene;
    Renderer& renderer = *scene.renderer;

    DirtyFireMapsAndTrails(renderer);
    // Fire is already in the list, so this must neither add it twice nor move it.
    renderer.IncludeRenderMode(Fire);
    EXPECT_EQ(renderer.RenderModeList(), (Modes{Point, Fire, Spark}));
    // Blob is not in the list. Taking it out must leave the mask alone, including the bits it
    // shares with layers that remain.
    renderer.ExcludeRenderMode(Blob);
    EXPECT_EQ(renderer.renderMode, 0x0407F381u);
    renderer.ReplaceRenderModes({Spark, Effects});
    EXPECT_EQ(renderer.renderMode, Spark | Effects);
    EXPECT_FALSE(FireMapsAndTrailsAreClear(renderer)) << "another list with fire bits clears nothing";

    // The old list had fire bits and this one has none, which is the change that wipes the fire
    // maps and trails.
    renderer.ReplaceRenderModes({Point, Glow});
    EXPECT_EQ(renderer.renderMode, Point | Glow);
    EXPECT_TRUE(FireMapsAndTrailsAreClear(renderer));

    // A new mode goes to the end, while Point, already present, keeps its place at the front.
    renderer.IncludeRenderMode(Blur);
    renderer.IncludeRenderMode(Point);
    EXPECT_EQ(renderer.RenderModeList(), (Modes{Point, Glow, Blur}));
    // Even when a list was given with Point twice, one exclusion leaves no copy of it behind.
    renderer.ReplaceRenderModes({Point, Point, Blur});
    renderer.ExcludeRenderMode(Point);
    EXPECT_EQ(renderer.RenderModeList(), (Modes{Blur}));
    renderer.ReplaceRenderModes({});
    EXPECT_EQ(renderer.renderMode, 0u);
}

// The air modes in these cases are 0x02 and 0x04. Including any mode first drops the air modes
// already listed, even when the new one is not an air mode: {0x20, 0x04} with 0x10 becomes {0x20,
// 0x10}, mask 0x30. Other modes stay in order, and one that is already listed is not added again.
TEST(RendererModes, IncludingADisplayModeDropsAirModesBeforeIt)
{
    struct Case
    {
        Modes start;
        uint32_t included;
        Modes expected;
        uint32_t expectedMode;
    };
    const Case cases[] = {
        {{0x02}, 0x04, {0x04}, 0x04},
        {{0x04}, 0x20, {0x20}, 0x20},
        {{0x20}, 0x04, {0x20, 0x04}, 0x24},
        {{0x20, 0x04}, 0x10, {0x20, 0x10}, 0x30},
        {{0x02, 0x04}, 0x20, {0x20}, 0x20},
        {{0x02, 0x04}, 0x04, {0x04}, 0x04},
        {{0x20, 0x10}, 0x20, {0x20, 0x10}, 0x30},
        {{}, 0x08, {0x08}, 0x08},
    };
    for (const Case& c : cases)
    {
        // A fresh scene for each case keeps one case's list out of the next.
        Scene scene;
        scene.renderer->ReplaceDisplayModes(c.start);
        scene.renderer->IncludeDisplayMode(c.included);
        EXPECT_EQ(scene.renderer->DisplayModeList(), c.expected) << "including " << c.included;
        EXPECT_EQ(scene.renderer->displayMode, c.expectedMode);
    }
}

TEST(RendererModes, TurningPersistentOffClearsTheEffectBuffers)
{
    Scene scene;
    Renderer& renderer = *scene.renderer;
    DirtyFireMapsAndTrails(renderer);
    renderer.IncludeDisplayMode(DisplayLayer::Persistent);
    EXPECT_FALSE(FireMapsAndTrailsAreClear(renderer));
    // Velocity was never switched on, so excluding it must not count as a loss that clears the
    // buffers.
    renderer.ExcludeDisplayMode(DisplayLayer::Velocity);
    EXPECT_FALSE(FireMapsAndTrailsAreClear(renderer));
    // The fire layer is still in the render list here, yet losing Persistent wipes the fire maps
    // as well as the trails.
    renderer.ExcludeDisplayMode(DisplayLayer::Persistent);
    EXPECT_EQ(renderer.displayMode, 0u);
    EXPECT_TRUE(FireMapsAndTrailsAreClear(renderer));

    renderer.SelectColourMode(ColourMode::HeatGradient);
    EXPECT_EQ(renderer.CurrentColourMode(), ColourMode::HeatGradient);
}

TEST(RendererFrame, PickCaptureAndPixelReadTheTarget)
{
    Scene scene;
    Renderer& renderer = *scene.renderer;
    // Every pixel holds its own index, so a value read back tells exactly where it came from. The
    // largest index, 423 * 629 + 628 = 266695, fits in 24 bits, so the mask changes none.
    for (int i = 0; i < kScreenWidth * kScreenHeight; i++)
        renderer.target[i] = static_cast<uint32_t>(i) & 0xFFFFFF;
    renderer.PickColourAt(628, 423);
    EXPECT_EQ(renderer.pickedColour, static_cast<uint32_t>(423 * 629 + 628));
    // Column 629 of row 0 would land on index 629, the start of row 1, if only the flat index were
    // checked. Zero shows that x is tested by itself.
    renderer.PickColourAt(629, 0);
    EXPECT_EQ(renderer.pickedColour, 0u);
    EXPECT_EQ(renderer.PixelAt(-1, 5), 0u);
    EXPECT_EQ(renderer.PixelAt(3, 424), 0u);

    // The captured frame belongs to the caller, so the unique_ptr frees it.
    std::unique_ptr<PixelBuffer> frame(renderer.CaptureFrame());
    ASSERT_EQ(frame->width, kFieldWidth);
    ASSERT_EQ(frame->height, kFieldHeight);
    EXPECT_EQ(frame->pixels[0], 0u);
    EXPECT_EQ(frame->pixels[611], 611u);
    EXPECT_EQ(frame->pixels[612], 629u) << "the second row starts at the field's edge, not the tool column";
    EXPECT_EQ(frame->pixels[383 * 612 + 611], static_cast<uint32_t>(383 * 629 + 611));
}

TEST(RendererFrame, PersistentTrailsFadeOneStepAFrameUnderNewParticles)
{
    Scene scene;
    Renderer& renderer = *scene.renderer;
    renderer.IncludeDisplayMode(DisplayLayer::Persistent);
    AddFlatParticle(scene, 10, 10, Rgb(200, 1, 0));
    scene.RenderFrame();
    EXPECT_EQ(scene.Pixel(10, 10), Rgb(200, 1, 0));
    // The buffer is stored after drawing, with each channel lowered by one and stopped at zero:
    // 200, 1, 0 becomes 199, 0, 0.
    EXPECT_EQ(renderer.persistentBuffer[10 * 629 + 10], Rgb(199, 0, 0));

    // The particle moves: the old place shows the faded copy, the new place the particle itself.
    scene.sim->particles[0].x = 11;
    scene.RenderFrame();
    EXPECT_EQ(scene.Pixel(10, 10), Rgb(199, 0, 0));
    EXPECT_EQ(scene.Pixel(11, 10), Rgb(200, 1, 0));
    EXPECT_EQ(renderer.persistentBuffer[10 * 629 + 10], Rgb(198, 0, 0));
    EXPECT_EQ(renderer.persistentBuffer[10 * 629 + 11], Rgb(199, 0, 0));

    // The tool bar below the field is neither copied nor stored.
    scene.canvas->pixels[400 * 629 + 5] = Rgb(9, 9, 9);
    // Called on the renderer directly, because the scene's RenderFrame would wipe the mark before
    // drawing.
    renderer.RenderFrame();
    EXPECT_EQ(scene.Pixel(5, 400), Rgb(9, 9, 9));
}

TEST(RendererFrame, WarpDrawsTheLayersIntoTheWarpBuffer)
{
    Scene scene;
    Renderer& renderer = *scene.renderer;
    renderer.IncludeDisplayMode(DisplayLayer::Warp);
    // Stale data far from the particle, to prove that the buffer is emptied before the layers are
    // drawn.
    renderer.warpBuffer[300 * 629 + 300] = Rgb(1, 2, 3);
    AddFlatParticle(scene, 20, 30, Rgb(50, 60, 70));
    renderer.RenderFrame();
    // The target points at the warp buffer only while the layers are drawn and must be back on the
    // canvas afterwards.
    EXPECT_EQ(renderer.target, scene.canvas->pixels);
    EXPECT_EQ(renderer.warpBuffer[30 * 629 + 20], Rgb(50, 60, 70));
    EXPECT_EQ(renderer.warpBuffer[300 * 629 + 300], 0u) << "the warp frame starts black";
}
