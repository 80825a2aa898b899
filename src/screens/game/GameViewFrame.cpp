/*
 * Draws one game frame in a fixed order: the field, the colour pick under the pointer, one of
 * three previews chosen by selectMode, the captures to disk, and last the HUD. The previews read
 * the pointer, stroke and selection members that the input code sets, and draw through the
 * renderer. Captures take their pixels from the renderer too and number their files with counters
 * kept in the view, so numbering carries on from one frame to the next.
 */
#include "client/Client.h"
#include "platform/ImageWriters.h"
#include "render/PixelBuffer.h"
#include "render/field/Renderer.h"
#include "screens/game/GameController.h"
#include "screens/game/GameModel.h"
#include "screens/game/GameView.h"
#include "screens/game/brushes/BrushPreview.h"

#include "physics/painting/Brush.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace
{
constexpr int kFieldRight = 611;
constexpr int kFieldBottom = 383;
constexpr int kShadeAlpha = 100;
constexpr int kPlacingAlpha = 128;

// Six-digit padding keeps the files in order when sorted by name: "frame_", 12 and ".ppm" give
// frame_000012.ppm.
std::string CaptureName(const char* prefix, int counter, const char* extension)
{
    char name[64];
    std::snprintf(name, sizeof(name), "%s%06d%s", prefix, counter, extension);
    return name;
}
} // namespace

// The colour is picked before a preview is drawn over the field. WriteCaptures runs before
// DrawHud, so the recording line already shows the counter moved past the picture just written.
void GameView::OnDraw()
{
    if (renderer)
    {
        renderer->WipeScreen(0.0f);
        renderer->RenderFrame();
        const ui::Vec2i picked = controller->ScreenToSim(pointerScreen);
        renderer->PickColourAt(picked.X, picked.Y);
        if (selectMode == SelectNone)
            DrawBrushPreview();
        else if (selectMode == PlaceSave)
            DrawPlacingPreview();
        else
            DrawSelectionOverlay();
        renderer->FinishFrame();
        WriteCaptures();
    }
    DrawHud();
}

void GameView::DrawBrushPreview()
{
    if (IsZoomFollowingMouse() || !brush)
        return;
    // Off the field the preview disappears, unless a stroke is under way: a box or line dragged
    // past the edge stays visible.
    if (!strokeActive && (pointerScreen.X > kFieldRight || pointerScreen.Y > kFieldBottom))
        return;
    ui::Vec2i c = controller->ScreenToSim(pointerScreen);
    ui::Vec2i s = lineStart;
    if (wallToolLast)
    {
        // Walls fill whole cells, so both ends move to the cell grid before a shape is built from
        // them.
        c = GameController::SnapToWallGrid(c);
        s = GameController::SnapToWallGrid(s);
    }
    if (drawMode == DrawBox && strokeActive)
    {
        if (snapStrokes)
            c = SnapRectCorner(s, c);
        // On each axis the larger coordinate grows. If both are equal, s grows, so a box without
        // movement still outlines one full cell.
        if (wallToolLast)
        {
            // Whole cells: the far side of the box reaches the end of its cell.
            (s.X < c.X ? c.X : s.X) += kCellSize - 1;
            (s.Y < c.Y ? c.Y : s.Y) += kCellSize - 1;
        }
        brush_preview::Rect(*renderer, s, c);
        return;
    }
    if (drawMode == DrawLine && strokeActive)
    {
        if (snapStrokes)
            c = SnapLineEnd(s, c);
        brush_preview::Line(*renderer, s, c);
        DrawPointPreview(c);
        return;
    }
    if (drawMode == DrawFill)
    {
        if (!decorationToolActive)
            brush_preview::Fill(*renderer, c);
        return;
    }
    // Reached for plain points, and for box or line mode while no stroke is active.
    DrawPointPreview(c);
}

void GameView::DrawPointPreview(ui::Vec2i c)
{
    // For walls, c must already be on the cell grid, as DrawBrushPreview leaves it. A radius that
    // snaps to 0 gives a square of exactly one cell.
    if (!wallToolLast)
    {
        brush_preview::Point(*renderer, *brush, c);
        return;
    }
    const ui::Vec2i r = GameController::SnapToWallGrid(brush->radius);
    const int x1 = c.X - r.X;
    const int x2 = c.X + r.X + kCellSize - 1;
    const int y1 = c.Y - r.Y;
    const int y2 = c.Y + r.Y + kCellSize - 1;
    renderer->ContrastLine(x1, y1, x2, y1);
    renderer->ContrastLine(x1, y2, x2, y2);
    // The sides leave out the corner rows, which the horizontal lines cover.
    renderer->ContrastLine(x1, y1 + 1, x1, y2 - 1);
    renderer->ContrastLine(x2, y1 + 1, x2, y2 - 1);
}

void GameView::DrawPlacingPreview()
{
    if (!placeThumbnail || selectionEnd.X == -1)
        return;
    const int w = placeThumbnail->width;
    const int h = placeThumbnail->height;
    const ui::Vec2i p =
        GameController::SnapToWallGrid({selectionEnd.X - w / 2 + 2, selectionEnd.Y - h / 2 + 2});
    // With a thumbnail 100 wide, an x of 512 or more would pass the last column, 611, so the image
    // is moved back against the right edge.
    int x = std::max(p.X, 0);
    if (x + w > kFieldRight)
        x = kFieldWidth - w;
    int y = std::max(p.Y, 0);
    if (y + h > kFieldBottom)
        y = kFieldHeight - h;
    renderer->BlitBuffer(placeThumbnail, x, y, kPlacingAlpha);
    renderer->ContrastRect(x, y, w, h);
}

void GameView::DrawSelectionOverlay()
{
    // An X of -1 means no corner has been set yet: the whole field is shaded.
    if (selectionStart.X == -1)
    {
        renderer->FillRectangle(0, 0, kFieldWidth, kFieldHeight, 0, 0, 0, kShadeAlpha);
        return;
    }
    const int x1 = std::min(selectionStart.X, selectionEnd.X);
    const int x2 = std::min(std::max(selectionStart.X, selectionEnd.X), kFieldRight);
    const int y1 = std::min(selectionStart.Y, selectionEnd.Y);
    const int y2 = std::min(std::max(selectionStart.Y, selectionEnd.Y), kFieldBottom);
    // Four bands surround the selection without overlapping, which keeps the shade even. With y2
    // at 100, the lower band starts at row 101 and is 283 high, ending at row 383.
    renderer->FillRectangle(0, 0, kFieldWidth, y1, 0, 0, 0, kShadeAlpha);
    renderer->FillRectangle(0, y2 + 1, kFieldWidth, kFieldBottom - y2, 0, 0, 0, kShadeAlpha);
    renderer->FillRectangle(0, y1, x1, y2 - y1 + 1, 0, 0, 0, kShadeAlpha);
    renderer->FillRectangle(x2 + 1, y1, kFieldRight - x2, y2 - y1 + 1, 0, 0, 0, kShadeAlpha);
    renderer->ContrastRect(x1, y1, x2 - x1 + 1, y2 - y1 + 1);
}

void GameView::WriteCaptures()
{
    if (screenshotPending)
    {
        // Cleared before writing, so one request makes one attempt even if the write fails.
        screenshotPending = false;
        WriteCapture("screenshot_", screenshotCounter, ".png", true);
    }
    if (recording)
        WriteCapture("frame_", frameCounter, ".ppm", false);
}

// The counter is passed by reference: it skips taken names, then moves on by one, so the next
// capture starts its search after this one.
void GameView::WriteCapture(const char* prefix, int& counter, const char* extension, bool png)
{
    // A new run counts from 0 again but leaves the pictures of earlier runs alone.
    std::string name = CaptureName(prefix, counter, extension);
    std::error_code missing;
    while (std::filesystem::exists(name, missing))
        name = CaptureName(prefix, ++counter, extension);
    counter++;
    std::unique_ptr<PixelBuffer> frame(renderer->CaptureFrame());
    const std::vector<unsigned char> bytes = png ? ImageToPng(frame->width, frame->height, frame->pixels)
                                                 : ImageToPpm(frame->width, frame->height, frame->pixels);
    // A failed write is logged and leaves recording switched on.
    if (client.WriteWholeFile(bytes, name) != 0)
        controller->Model()->Log("Could not write " + name, true);
}
