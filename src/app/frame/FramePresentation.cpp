#include "app/frame/FramePresentation.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <cstring>

#include "app/frame/PlatformState.h"
#include "app/frame/SoftwareCursor.h"
#include "render/Canvas.h"
#include "toolkit/WindowManager.h"

namespace
{
constexpr int kDoubledRows = 2;
// The canvas's own channel order, recognised by the colour a surface maps this probe to.
constexpr uint32_t kProbeColour = 0x335577;
// Pitches are advanced in whole 32-bit words.
constexpr int kPitchMask = 0xFFFC;
// Each eye sees its own channel at this share and a mix of the other two at kMixedShare.
constexpr float kOwnShare = 0.69f;
constexpr float kMixedShare = 0.3f;

int RedOf(uint32_t pixel)
{
    return (pixel >> 16) & 0xFF;
}

int GreenOf(uint32_t pixel)
{
    return (pixel >> 8) & 0xFF;
}

int BlueOf(uint32_t pixel)
{
    return pixel & 0xFF;
}

// How the surface stores red, green and blue.
struct SurfaceLayout
{
    const SDL_PixelFormat* format;
    // The surface's order is the canvas's: values go over unchanged.
    bool canvasOrder;

    uint32_t Pack(int red, int green, int blue) const
    {
        if (canvasOrder)
            return static_cast<uint32_t>(red << 16 | green << 8 | blue);
        return static_cast<uint32_t>(red >> format->Rloss) << format->Rshift |
               static_cast<uint32_t>(green >> format->Gloss) << format->Gshift |
               static_cast<uint32_t>(blue >> format->Bloss) << format->Bshift;
    }
};

uint32_t PlainValue(uint32_t pixel, const SurfaceLayout& layout)
{
    return layout.canvasOrder ? pixel : layout.Pack(RedOf(pixel), GreenOf(pixel), BlueOf(pixel));
}

bool OnCanvasRow(long long column)
{
    return column >= 0 && column < kScreenWidth;
}

// The left eye's red comes from `depth` columns to the left, the right eye's green and blue from `depth`
// columns to the right; a column whose source lies off the row gets none of that eye.
uint32_t StereoValue(const uint32_t* row, int column, int depth, const SurfaceLayout& layout)
{
    int red = 0;
    int green = 0;
    int blue = 0;
    const long long leftSource = static_cast<long long>(column) - depth;
    if (OnCanvasRow(leftSource))
    {
        const uint32_t left = row[leftSource];
        red = static_cast<int>(std::min(GreenOf(left) + BlueOf(left), 255) * kMixedShare +
                               RedOf(left) * kOwnShare);
    }
    const long long rightSource = static_cast<long long>(column) + depth;
    if (OnCanvasRow(rightSource))
    {
        const uint32_t right = row[rightSource];
        green = static_cast<int>(GreenOf(right) * kMixedShare);
        blue = static_cast<int>(std::min(GreenOf(right) + RedOf(right), 255) * kMixedShare +
                                BlueOf(right) * kOwnShare);
    }
    return layout.Pack(red, green, blue);
}

void WriteSurfacePixel(uint8_t* destination, int bytesPerPixel, uint32_t value)
{
    if (bytesPerPixel == 4)
    {
        std::memcpy(destination, &value, sizeof value);
        return;
    }
    const uint16_t narrow = static_cast<uint16_t>(value);
    std::memcpy(destination, &narrow, sizeof narrow);
}

// Writes every canvas pixel `columnRepeat` times side by side and every canvas row `rowRepeat` times.
void WriteFrame(SDL_Surface& surface, const uint32_t* pixels, int columnRepeat, int rowRepeat, int depth)
{
    const SurfaceLayout layout{surface.format, SDL_MapRGB(surface.format, 0x33, 0x55, 0x77) == kProbeColour};
    const int bytesPerPixel = surface.format->BytesPerPixel;
    const int rowStride = surface.pitch & kPitchMask;
    const bool copyRows = depth == 0 && layout.canvasOrder && columnRepeat == 1;
    std::array<uint32_t, kScreenWidth> values;
    uint8_t* destinationRow = static_cast<uint8_t*>(surface.pixels);
    for (int y = 0; y < kScreenHeight; ++y)
    {
        const uint32_t* source = pixels + y * kScreenWidth;
        if (!copyRows)
            for (int x = 0; x < kScreenWidth; ++x)
                values[x] =
                    depth != 0 ? StereoValue(source, x, depth, layout) : PlainValue(source[x], layout);
        for (int repeat = 0; repeat < rowRepeat; ++repeat, destinationRow += rowStride)
        {
            if (copyRows)
            {
                std::memcpy(destinationRow, source, kScreenWidth * sizeof *source);
                continue;
            }
            uint8_t* destination = destinationRow;
            for (int x = 0; x < kScreenWidth; ++x)
                for (int copy = 0; copy < columnRepeat; ++copy, destination += bytesPerPixel)
                    WriteSurfacePixel(destination, bytesPerPixel, values[x]);
        }
    }
}

// Values are written in the surface's own pixel size; other sizes, and surfaces smaller than the frame,
// would be overrun and are not presented.
bool SurfaceFits(const SDL_Surface& surface, int columnRepeat, int rowRepeat)
{
    const int bytesPerPixel = surface.format->BytesPerPixel;
    return (bytesPerPixel == 2 || bytesPerPixel == 4) && rowRepeat >= 1 &&
           surface.w >= static_cast<long long>(kScreenWidth) * columnRepeat &&
           surface.h >= static_cast<long long>(kScreenHeight) * rowRepeat;
}

void Present(uint32_t* pixels, int columnRepeat, int rowRepeat)
{
    SDL_Surface* surface = Platform().screenSurface;
    if (!surface)
        return;
    const int depth = ui::WindowManager::Instance().Depth3d;
    if (depth != 0)
        DrawSoftwareCursor(pixels);
    if (!SurfaceFits(*surface, columnRepeat, rowRepeat))
        return;
    const bool locked = SDL_MUSTLOCK(surface);
    if (locked && SDL_LockSurface(surface) < 0)
        return;
    WriteFrame(*surface, pixels, columnRepeat, rowRepeat, depth);
    if (locked)
        SDL_UnlockSurface(surface);
    SDL_UpdateRect(surface, 0, 0, 0, 0);
}
} // namespace

void PresentFrame(uint32_t* pixels)
{
    Present(pixels, 1, 1);
}

void PresentFrameDoubled(uint32_t* pixels, int rows)
{
    Present(pixels, 2, rows);
}

void PresentScreen()
{
    const ui::WindowManager& manager = ui::WindowManager::Instance();
    if (!manager.Screen)
        return;
    if (manager.Scale == 2)
        PresentFrameDoubled(manager.Screen->pixels, kDoubledRows);
    else
        PresentFrame(manager.Screen->pixels);
}
