/*
 * Brings SDL's video up and leaves the desktop size in the platform state for the start-up steps
 * that follow. The window icon is computed rather than loaded: one function paints its colours,
 * another builds the one-bit mask of its opaque area. InitVideo must run before the video mode is
 * set, since SDL takes the icon only until then.
 */
#include "app/entry/VideoSetup.h"

#include <SDL.h>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "app/frame/PlatformState.h"

namespace
{
constexpr int kIconSize = 48;
constexpr int kIconDepth = 24;
constexpr int kIconPitch = kIconSize * 3;
constexpr int kMaskPitch = kIconSize / 8;

// The mask's opaque area: rows 5 to 39 across columns 0 to 43, and row 40 across columns 0 to 42.
constexpr int kMaskTop = 5;
constexpr int kMaskBottom = 40;
constexpr int kMaskWidth = 44;
constexpr int kMaskLastRowWidth = 43;

using IconPixels = std::array<unsigned char, kIconPitch * kIconSize>;
using IconMaskBits = std::array<unsigned char, kMaskPitch * kIconSize>;

// A sand-coloured heap under a dark sky: a picture of the game's own.
IconPixels IconPicture()
{
    IconPixels picture{};
    for (int y = 0; y < kIconSize; y++)
        for (int x = 0; x < kIconSize; x++)
        {
            const int distance = x < kIconSize / 2 ? kIconSize / 2 - x : x - kIconSize / 2;
            // The heap peaks in the middle: at x = 24 sand starts at row 17, at x = 0, with
            // distance 24, at row 29.
            const bool sand = y > kIconSize / 3 + distance / 2;
            unsigned char* pixel = &picture[static_cast<size_t>(y * kIconPitch + x * 3)];
            // With a red mask of 0xFF0000 the bytes of a 24-bit pixel are blue, green, red.
            pixel[0] = sand ? 0xA0 : 0x40;
            pixel[1] = sand ? 0xE0 : 0x20;
            pixel[2] = sand ? 0xFF : 0x20;
        }
    return picture;
}

IconMaskBits IconMask()
{
    IconMaskBits mask{};
    for (int y = kMaskTop; y <= kMaskBottom; y++)
    {
        const int width = y == kMaskBottom ? kMaskLastRowWidth : kMaskWidth;
        // The leftmost pixel is the highest bit of its byte: x = 10 sets 0x20 in the row's second
        // byte.
        for (int x = 0; x < width; x++)
            mask[static_cast<size_t>(y * kMaskPitch + x / 8)] |= static_cast<unsigned char>(0x80 >> (x % 8));
    }
    return mask;
}

void SetWindowIcon()
{
    IconPixels picture = IconPicture();
    IconMaskBits mask = IconMask();
    // The surface borrows the picture's bytes instead of copying them, so the array must outlive
    // it.
    SDL_Surface* icon = SDL_CreateRGBSurfaceFrom(picture.data(), kIconSize, kIconSize, kIconDepth, kIconPitch,
                                                 0xFF0000, 0x00FF00, 0x0000FF, 0);
    if (!icon)
        return;
    SDL_WM_SetIcon(icon, mask.data());
    SDL_FreeSurface(icon);
}
} // namespace

int InitVideo()
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
    {
        std::fprintf(stderr, "Initializing SDL: %s\n", SDL_GetError());
        return 1;
    }
    const SDL_VideoInfo* desktop = SDL_GetVideoInfo();
    // An unknown desktop counts as 0 by 0, which never passes for a large one.
    Platform().desktopWidth = desktop ? desktop->current_w : 0;
    Platform().desktopHeight = desktop ? desktop->current_h : 0;
    // Without this SDL leaves the character of key events at zero.
    SDL_EnableUNICODE(1);
    SetWindowIcon();
    SDL_WM_SetCaption("The Gritbox", "Gritbox");
    std::atexit(SDL_Quit);
    return 0;
}
