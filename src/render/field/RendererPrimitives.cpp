/*
 * Passes the renderer's drawing calls on to a canvas view of the current target and adds a few
 * pixel-level operations of its own. The forwarders reach the canvas through Surface(), which
 * points the shared view at the target before handing it out. FillSolid writes to the target
 * directly, and SolidLine and the blobs go through the per-pixel calls instead. The blobs differ
 * only in colour and all end in MixNeighbours.
 */
#include "render/field/Renderer.h"

#include "render/Canvas.h"
#include "render/LineWalk.h"
#include "render/PixelMath.h"

#include <algorithm>

namespace
{
// Equal to kPreviewDotGlyph in WallPreview.cpp, which is a separate constant; changing one leaves
// the other as it was.
constexpr uint8_t kWallGlyph = 0x8D;
} // namespace

// Apart from the per-pixel writes, inline in the header for the particle pass, the primitives are the
// canvas's own, drawing into the current target.

Canvas& Renderer::Surface()
{
    // The view keeps its own pixel pointer, so it is set again on every call; otherwise a
    // primitive drawn after a change of target would still land in the old one. The returned
    // reference is to a member, so fetch it anew for each primitive rather than keeping it.
    targetView.pixels = target;
    return targetView;
}

void Renderer::FillSolid(int x, int y, int w, int h, uint32_t colour)
{
    // Clips to the screen before any pointer is formed. With x = -5 and w = 20, left is 0 and
    // right is 15, so only the visible 15 columns are filled.
    int left = std::max(x, 0), right = std::min(x + w, kScreenWidth);
    int top = std::max(y, 0), bottom = std::min(y + h, kScreenHeight);
    // A rectangle above or below the screen gives bottom <= top and no rows. One off to the side
    // still runs the loop: x = -30 and w = 20 give left 0 and right -10, and taking the larger of
    // the two turns that into an empty range instead of a reversed one.
    for (int row = top; row < bottom; row++)
        std::fill(target + row * kScreenWidth + left, target + row * kScreenWidth + std::max(left, right),
                  colour);
}

// The canvas's result is handed back unchanged, here and in the other glyph and text calls.
int Renderer::BlendGlyph(int x, int y, int character, int r, int g, int b, int a)
{
    return Surface().BlendGlyph(x, y, character, r, g, b, a);
}

int Renderer::AddGlyph(int x, int y, int character, int r, int g, int b, int a)
{
    return Surface().AddGlyph(x, y, character, r, g, b, a);
}

int Renderer::PrintText(int x, int y, const char* text, int r, int g, int b, int a)
{
    return Surface().PrintText(x, y, text, r, g, b, a);
}

int Renderer::PrintText(int x, int y, const std::string& text, int r, int g, int b, int a)
{
    return Surface().PrintText(x, y, text, r, g, b, a);
}

int Renderer::PrintTextOutlined(int x, int y, const char* text, int r, int g, int b, int a)
{
    return Surface().PrintTextOutlined(x, y, text, r, g, b, a);
}

int Renderer::PrintTextOutlined(int x, int y, const std::string& text, int r, int g, int b, int a)
{
    return Surface().PrintTextOutlined(x, y, text, r, g, b, a);
}

void Renderer::StrokeLine(int x1, int y1, int x2, int y2, int r, int g, int b, int a)
{
    Surface().StrokeLine(x1, y1, x2, y2, r, g, b, a);
}

void Renderer::StrokeRectangle(int x, int y, int w, int h, int r, int g, int b, int a)
{
    Surface().StrokeRectangle(x, y, w, h, r, g, b, a);
}

void Renderer::FillRectangle(int x, int y, int w, int h, int r, int g, int b, int a)
{
    Surface().FillRectangle(x, y, w, h, r, g, b, a);
}

void Renderer::StrokeEllipse(int x, int y, int rx, int ry, int r, int g, int b, int a)
{
    Surface().StrokeEllipse(x, y, rx, ry, r, g, b, a);
}

void Renderer::FillEllipse(int x, int y, int rx, int ry, int r, int g, int b, int a)
{
    Surface().FillEllipse(x, y, rx, ry, r, g, b, a);
}

void Renderer::EraseRectangle(int x, int y, int w, int h)
{
    Surface().EraseRectangle(x, y, w, h);
}

void Renderer::BlitPixels(const uint32_t* pixels, int x, int y, int w, int h, int alpha)
{
    Surface().BlitPixels(pixels, x, y, w, h, alpha);
}

void Renderer::BlitBuffer(const PixelBuffer* buffer, int x, int y, int alpha)
{
    Surface().BlitBuffer(buffer, x, y, alpha);
}

void Renderer::BlitBuffer(const PixelBuffer& buffer, int x, int y, int alpha)
{
    Surface().BlitBuffer(buffer, x, y, alpha);
}

void Renderer::ContrastLine(int x1, int y1, int x2, int y2)
{
    Surface().ContrastLine(x1, y1, x2, y2);
}

void Renderer::ContrastRect(int x, int y, int w, int h)
{
    Surface().ContrastRect(x, y, w, h);
}

void Renderer::ContrastMask(const uint8_t* mask, int x, int y, int w, int h)
{
    Surface().ContrastMask(mask, x, y, w, h);
}

void Renderer::SolidLine(int x1, int y1, int x2, int y2, int r, int g, int b)
{
    // Packed once for the whole line; there is no alpha, so the points replace what was there
    // instead of blending as StrokeLine can.
    uint32_t colour = PackRgb(r, g, b);
    WalkLine(x1, y1, x2, y2, [&](int x, int y) { PutPixel(x, y, colour); });
}

void Renderer::ColourBlob(int x, int y, int r, int g, int b)
{
    // The pixel at (x, y) itself is not touched; a caller that wants a filled centre draws it
    // separately.
    MixNeighbours(x, y, r, g, b, 112, 64);
}

void Renderer::ColourBlobAlt(int x, int y, int r, int g, int b)
{
    ColourBlob(x, y, r, g, b);
}

void Renderer::DarkBlob(int x, int y)
{
    ColourBlob(x, y, 36, 36, 36);
}

void Renderer::GreyBlob(int x, int y)
{
    ColourBlob(x, y, 128, 128, 128);
}

void Renderer::PaintWallGlyph(int x, int y)
{
    BlendGlyph(x, y, kWallGlyph, 255, 255, 255, 128);
}

// Covers the 3 x 3 block around (x, y) except its centre: the four pixels sharing an edge take
// sideAlpha, the four diagonal ones cornerAlpha. A smaller cornerAlpha makes the spot look round.
void Renderer::MixNeighbours(int x, int y, int r, int g, int b, int sideAlpha, int cornerAlpha)
{
    MixPixel(x + 1, y, r, g, b, sideAlpha);
    MixPixel(x - 1, y, r, g, b, sideAlpha);
    MixPixel(x, y + 1, r, g, b, sideAlpha);
    MixPixel(x, y - 1, r, g, b, sideAlpha);
    MixPixel(x + 1, y - 1, r, g, b, cornerAlpha);
    MixPixel(x - 1, y - 1, r, g, b, cornerAlpha);
    MixPixel(x + 1, y + 1, r, g, b, cornerAlpha);
    MixPixel(x - 1, y + 1, r, g, b, cornerAlpha);
}
