/*
 * Checks what reaches an SDL surface when a canvas of 32-bit pixels is presented plain, doubled or
 * in stereo, and which canvas pixels the software cursor changes. A presentation test fills the
 * canvas, points the platform state at an off-screen surface, presents, and compares the surface's
 * memory with values worked out from the canvas. The target surface, the cursor position and the
 * stereo depth are not arguments but shared state, so they have to be set before the call that
 * uses them.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <cstring>
#include <memory>
#include <vector>

#include "ScriptedLoopServices.h"
#include "app/frame/FramePresentation.h"
#include "app/frame/PlatformState.h"
#include "app/frame/SoftwareCursor.h"
#include "toolkit/WindowManager.h"

namespace
{
constexpr int kWidth = 629;
constexpr int kHeight = 424;

struct SurfaceDeleter
{
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Surface MakeSurface(int width, int height, int bits, Uint32 red, Uint32 green, Uint32 blue)
{
    // The alpha mask is 0, so the surfaces have no alpha channel. With 8 bits and all masks 0 the
    // result is a palettised surface.
    Surface surface(SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, bits, red, green, blue, 0));
    // ASSERT_NE would not compile here, since it returns without a value.
    EXPECT_NE(surface, nullptr) << SDL_GetError();
    return surface;
}

Uint32 RgbSurfacePixel(const SDL_Surface& surface, int x, int y)
{
    Uint32 value;
    // Rows are stepped by the pitch in bytes, not by the width, because a surface's rows may be
    // padded. Copying the bytes avoids reading them through a pointer of another type.
    std::memcpy(&value, static_cast<const uint8_t*>(surface.pixels) + y * surface.pitch + x * 4, 4);
    return value;
}

Uint16 ShortSurfacePixel(const SDL_Surface& surface, int x, int y)
{
    Uint16 value;
    // The pitch matters here even at the exact frame width: 629 pixels of 2 bytes make 1258 bytes,
    // which is not a multiple of 4, so a row can end in padding.
    std::memcpy(&value, static_cast<const uint8_t*>(surface.pixels) + y * surface.pitch + x * 2, 2);
    return value;
}

// Presentation into off-screen surfaces: SDL's video runs on the dummy driver, the canvas is a buffer
// of exactly 629 × 424 pixels, so that any write past it is caught.
class FramePresentationTest : public ::testing::Test
{
protected:
    // Declared first, so that video is up before the other members exist and goes down after them.
    frame_test::DummyVideo video;
    frame_test::ScriptedLoopServices services;
    std::vector<uint32_t> canvas = std::vector<uint32_t>(kWidth * kHeight);

    // The window manager is one instance shared by all tests. Resetting it on both sides keeps a
    // stereo depth set by one test from changing how the next one presents.
    FramePresentationTest() { ui::WindowManager::Instance().Reset(); }
    ~FramePresentationTest() override { ui::WindowManager::Instance().Reset(); }

    // Every pixel different, with the top byte set too.
    void FillPattern()
    {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                canvas[y * kWidth + x] = static_cast<uint32_t>(x * 2654435761u ^ y * 40503u ^ 0xA5000000u);
    }

    void Fill(uint32_t colour) { std::fill(canvas.begin(), canvas.end(), colour); }

    void PresentInto(SDL_Surface& surface)
    {
        // Only a pointer is stored, so the surface has to stay alive while it is the presentation
        // target.
        Platform().screenSurface = &surface;
        PresentFrame(canvas.data());
    }
};

TEST_F(FramePresentationTest, CanvasOrderSurfaceGetsEveryPixelUnchangedAndItsRowPaddingUntouched)
{
    FillPattern();
    // 640 columns leave at least 11 × 4 = 44 bytes after the frame in each row, which makes a
    // write past column 628 visible.
    Surface surface = MakeSurface(640, kHeight, 32, 0xFF0000, 0x00FF00, 0x0000FF);
    std::memset(surface->pixels, 0x5A, surface->pitch * surface->h);
    PresentInto(*surface);
    for (int y = 0; y < kHeight; ++y)
    {
        const uint8_t* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        ASSERT_EQ(std::memcmp(row, &canvas[y * kWidth], kWidth * 4), 0) << "row " << y;
        // The first byte after the frame, at offset 2516, must still hold the fill value.
        ASSERT_EQ(row[kWidth * 4], 0x5A) << "row " << y;
    }
}

TEST_F(FramePresentationTest, OtherChannelOrdersAndSixteenBitSurfacesGetTheColoursShifted)
{
    FillPattern();
    Surface bgr = MakeSurface(kWidth, kHeight, 32, 0x0000FF, 0x00FF00, 0xFF0000);
    Surface rgb565 = MakeSurface(kWidth, kHeight, 16, 0xF800, 0x07E0, 0x001F);
    PresentInto(*bgr);
    PresentInto(*rgb565);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            const uint32_t pixel = canvas[y * kWidth + x];
            const uint32_t red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
            // A canvas pixel 0xA5123456 is expected as 0x563412: red and blue change places and
            // the top byte is gone.
            ASSERT_EQ(RgbSurfacePixel(*bgr, x, y), blue << 16 | green << 8 | red) << x << "," << y;
            // The low bits are cut off, not rounded: 0x123456 gives 2, 13 and 10, packed as
            // 0x11AA.
            ASSERT_EQ(ShortSurfacePixel(*rgb565, x, y), (red >> 3) << 11 | (green >> 2) << 5 | blue >> 3)
                << x << "," << y;
        }
}

TEST_F(FramePresentationTest, DoubledFrameWritesEachPixelAsATwoByTwoBlock)
{
    FillPattern();
    Surface surface = MakeSurface(2 * kWidth, 2 * kHeight, 32, 0xFF0000, 0x00FF00, 0x0000FF);
    Platform().screenSurface = surface.get();
    PresentFrameDoubled(canvas.data(), 2);
    // Integer division maps both columns 1256 and 1257 to canvas column 628, so the last column
    // and row are covered too.
    for (int y = 0; y < 2 * kHeight; ++y)
        for (int x = 0; x < 2 * kWidth; ++x)
            ASSERT_EQ(RgbSurfacePixel(*surface, x, y), canvas[(y / 2) * kWidth + x / 2]) << x << "," << y;
}

TEST_F(FramePresentationTest, SurfacesThatCannotHoldTheFrameAreLeftAlone)
{
    FillPattern();
    Surface small = MakeSurface(kWidth - 1, kHeight, 32, 0xFF0000, 0x00FF00, 0x0000FF);
    Surface palettised = MakeSurface(kWidth, kHeight, 8, 0, 0, 0);
    // Large enough for the plain frame but not for the doubled one, which needs 1258 × 848.
    Surface single = MakeSurface(kWidth, kHeight, 32, 0xFF0000, 0x00FF00, 0x0000FF);
    for (SDL_Surface* surface : {small.get(), palettised.get(), single.get()})
        std::memset(surface->pixels, 0x5A, surface->pitch * surface->h);
    PresentInto(*small);
    PresentInto(*palettised);
    Platform().screenSurface = single.get();
    PresentFrameDoubled(canvas.data(), 2);
    for (SDL_Surface* surface : {small.get(), palettised.get(), single.get()})
    {
        const uint8_t* bytes = static_cast<const uint8_t*>(surface->pixels);
        // Counting over the whole pitch includes any row padding, so a single changed byte
        // anywhere fails the test.
        EXPECT_EQ(std::count(bytes, bytes + surface->pitch * surface->h, 0x5A), surface->pitch * surface->h);
    }
}

TEST_F(FramePresentationTest, StereoPictureTakesRedFromTheLeftAndGreenAndBlueFromTheRight)
{
    struct Case
    {
        int depth;
        uint32_t canvasColour;
        int column;
        uint32_t expected;
    };
    // The edge columns fit red coming from 10 columns to the left and green and blue from 10 to
    // the right: column 9 would need column -1, and column 619 would need column 629.
    const Case cases[] = {
        {10, 0xFFFFFF, 0, 0x004CFC}, // no left-eye source: no red
        {10, 0xFFFFFF, 9, 0x004CFC},
        {10, 0xFFFFFF, 10, 0xFC4CFC}, // 252, 76, 252
        {10, 0xFFFFFF, 618, 0xFC4CFC},
        {10, 0xFFFFFF, 619, 0xFC0000}, // no right-eye source: no green or blue
        {10, 0xFFFFFF, 628, 0xFC0000},
        {10, 0xFF0000, 300, 0xAF004C}, // pure red: 175 for the left eye, blue 76 for the right
        {10, 0x00FF00, 300, 0x4C4C4C}, // pure green: 76 each
        {-10, 0xFFFFFF, 0, 0xFC0000},  // a negative depth swaps the eyes
        {-10, 0xFFFFFF, 628, 0x004CFC},
        {10, 0xFF123456, 300, 0x350F50}, // the top byte is dropped
    };
    Surface surface = MakeSurface(kWidth, kHeight, 32, 0xFF0000, 0x00FF00, 0x0000FF);
    Surface bgr = MakeSurface(kWidth, kHeight, 32, 0x0000FF, 0x00FF00, 0xFF0000);
    // The cursor sits in the bottom-right corner, away from the rows checked.
    Platform().cursorX = 628;
    Platform().cursorY = 423;
    for (const Case& c : cases)
    {
        // Stereo presentation draws the cursor into the canvas, so each case starts from a fresh
        // fill.
        Fill(c.canvasColour);
        ui::WindowManager::Instance().Depth3d = c.depth;
        PresentInto(*surface);
        EXPECT_EQ(RgbSurfacePixel(*surface, c.column, 100), c.expected)
            << "depth " << c.depth << ", colour " << std::hex << c.canvasColour << ", column " << std::dec
            << c.column;
        PresentInto(*bgr);
        // Exchanges the outer bytes for the BGR surface: 0x350F50 becomes 0x500F35.
        const uint32_t swapped = (c.expected & 0xFF) << 16 | (c.expected & 0xFF00) | (c.expected >> 16);
        EXPECT_EQ(RgbSurfacePixel(*bgr, c.column, 200), swapped) << "BGR, column " << c.column;
    }
}

TEST_F(FramePresentationTest, TheSoftwareCursorIsDrawnIntoTheCanvasOnlyInStereo)
{
    Surface surface = MakeSurface(kWidth, kHeight, 32, 0xFF0000, 0x00FF00, 0x0000FF);
    Platform().cursorX = 100;
    Platform().cursorY = 50;
    Fill(0x123456);
    PresentInto(*surface);
    // Relies on the reset in the fixture having left stereo off.
    EXPECT_EQ(canvas[50 * kWidth + 100], 0x123456u);
    ui::WindowManager::Instance().Depth3d = 3;
    PresentInto(*surface);
    // The arrow's top left pixel lies exactly on the cursor position and is white; the one 2
    // columns right and 5 rows down is black.
    EXPECT_EQ(canvas[50 * kWidth + 100], 0xFFFFFFFFu);
    EXPECT_EQ(canvas[55 * kWidth + 102], 0xFF000000u);
}

TEST_F(FramePresentationTest, TheCursorAtTheEdgeIsCutPixelByPixelWithoutWrapping)
{
    constexpr uint32_t kUntouched = 0x123456;
    struct Case
    {
        int x;
        int y;
        int pixelsDrawn;
    };
    // The arrow has 105 drawn pixels; at (620, 410) only columns 0-8 of rows 0-13 stay on the canvas.
    const Case cases[] = {{100, 100, 105}, {620, 410, 83}, {-8, -12, 7}, {700, 500, 0}};
    for (const Case& c : cases)
    {
        Fill(kUntouched);
        Platform().cursorX = c.x;
        Platform().cursorY = c.y;
        DrawSoftwareCursor(canvas.data());
        EXPECT_EQ(std::count_if(canvas.begin(), canvas.end(), [](uint32_t p) { return p != kUntouched; }),
                  c.pixelsDrawn)
            << c.x << "," << c.y;
    }
    Fill(kUntouched);
    Platform().cursorX = 620;
    Platform().cursorY = 410;
    DrawSoftwareCursor(canvas.data());
    EXPECT_EQ(canvas[410 * kWidth + 620], 0xFFFFFFFFu);
    EXPECT_EQ(canvas[420 * kWidth + 628], 0xFFFFFFFFu);
    // A pixel drawn one column beyond (628, 420) would land at this index, as 420 * 629 + 629
    // equals 421 * 629.
    EXPECT_EQ(canvas[421 * kWidth + 0], kUntouched);
}
} // namespace
