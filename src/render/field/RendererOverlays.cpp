/*
 * Draws two overlays into the picture: the signs and the magnifier. For each sign with text,
 * PaintSigns works out the shown string, the kind of link and the box, and PaintSign draws frame,
 * text and pointer from these. PaintMagnifier reads back pixels already painted and repeats them
 * as enlarged cells, so it shows whatever was drawn before it.
 */
#include "render/field/Renderer.h"

#include "physics/Simulation.h"
#include "physics/painting/Sign.h"

#include <string>

namespace
{
constexpr uint32_t kSignFrame = 0xC0C0C0;
// Anchors above this row hang their box below the anchor, so the pointer runs down.
constexpr int kSignHangRow = 19;
constexpr int kNoPointer = 3;
} // namespace

void Renderer::PaintSigns()
{
    for (const Sign& sign : simulation->signs)
    {
        if (sign.text.empty())
            continue;
        std::string shown = sign.DisplayText(simulation);
        char linkKind = 0;
        Sign::ParseLink(sign.text.c_str(), &linkKind);
        int boxX, boxY, boxWidth, boxHeight;
        sign.Bounds(shown, &boxX, &boxY, &boxWidth, &boxHeight);
        PaintSign(sign, shown, linkKind, boxX, boxY, boxWidth, boxHeight);
    }
}

void Renderer::PaintSign(const Sign& sign, const std::string& shown, char linkKind, int boxX, int boxY,
                         int boxWidth, int boxHeight)
{
    // One column more than boxWidth is cleared because the right side of the frame stands at boxX
    // + boxWidth.
    EraseRectangle(boxX, boxY, boxWidth + 1, boxHeight);
    FillSolid(boxX, boxY, boxWidth + 1, 1, kSignFrame);
    FillSolid(boxX, boxY + boxHeight - 1, boxWidth + 1, 1, kSignFrame);
    FillSolid(boxX, boxY + 1, 1, boxHeight - 2, kSignFrame);
    FillSolid(boxX + boxWidth, boxY + 1, 1, boxHeight - 2, kSignFrame);
    if (linkKind == 0)
        PrintText(boxX + 3, boxY + 3, shown, 255, 255, 255, 255);
    else if (linkKind == 'b')
        PrintText(boxX + 3, boxY + 3, shown, 211, 211, 40, 255);
    else
        PrintText(boxX + 3, boxY + 3, shown, 0, 191, 255, 255);
    if (sign.justification == kNoPointer)
        return;
    // Justification 0 gives a step of 1, 1 gives 0 and 2 gives -1, so the four-pixel pointer leans
    // right, runs straight or leans left.
    int dx = 1 - sign.justification;
    int dy = sign.y < kSignHangRow ? 1 : -1;
    for (int k = 0; k <= 3; k++)
        PutPixel(sign.x + k * dx, sign.y + k * dy, kSignFrame);
}

void Renderer::PaintMagnifier()
{
    if (!zoomShown)
        return;
    int n = zoomSourceSize, m = magnification;
    int side = n * m;
    FillSolid(magnifierX, magnifierY, side, side, 0);
    StrokeRectangle(magnifierX - 2, magnifierY - 2, side + 3, side + 3, 192, 192, 192, 255);
    StrokeRectangle(magnifierX - 1, magnifierY - 1, side + 1, side + 1, 0, 0, 0, 255);
    // The last row and column of each magnified cell stay black: a grid between the pixels.
    for (int j = 0; j < n; j++)
        for (int i = 0; i < n; i++)
            FillSolid(magnifierX + i * m, magnifierY + j * m, m - 1, m - 1,
                      PixelAt(zoomSourceX + i, zoomSourceY + j));
    // The outline runs one pixel outside the source square and follows the copy, so the cells are
    // read without it. The vertical lines leave out the corners, which the horizontal ones already
    // cover.
    int left = zoomSourceX - 1, right = zoomSourceX + n, top = zoomSourceY - 1, bottom = zoomSourceY + n;
    ContrastLine(left, top, right, top);
    ContrastLine(left, bottom, right, bottom);
    if (n > 0)
    {
        ContrastLine(left, top + 1, left, bottom - 1);
        ContrastLine(right, top + 1, right, bottom - 1);
    }
}
