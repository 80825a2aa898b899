/*
 * Draws crosshair guides through both ends of the line being dragged and labels them with
 * coordinates and distances. Draw takes the start and the pointer from the view, turns both into
 * field coordinates through the controller, and paints on the canvas. It holds no state between
 * frames, and does nothing while no line is being drawn.
 */
#include "screens/overlays/DebugLines.h"

#include "physics/SimulationConstants.h"
#include "render/Canvas.h"
#include "screens/game/GameController.h"
#include "screens/game/GameViewPort.h"

#include <cstdlib>
#include <string>

DebugLines::DebugLines(int id, GameViewPort* view, GameController* controller, Canvas* canvas)
    : DebugInfo(id), view(view), controller(controller), canvas(canvas)
{
}

void DebugLines::Draw()
{
    if (!view->IsDrawingLine())
    {
        return;
    }
    ui::Vec2i start = controller->ScreenToSim(view->GetLineStart());
    ui::Vec2i end = controller->ScreenToSim(view->GetMousePosition());
    if (view->IsSnapping())
    {
        // Snapping works on field coordinates, so it follows both conversions and comes before
        // anything is drawn; guides and labels then agree on the snapped end.
        end = view->SnapLineEnd(start, end);
    }
    for (ui::Vec2i point : {start, end})
    {
        canvas->StrokeLine(0, point.Y, kFieldWidth, point.Y, 255, 255, 255, 120);
        canvas->StrokeLine(point.X, 0, point.X, kFieldHeight, 255, 255, 255, 120);
    }
    auto label = [&](const std::string& text, int left, int top)
    { canvas->PrintTextOutlined(left, top, text, 255, 255, 255, 200); };
    auto width = [](const std::string& text) { return Canvas::MeasureText(text); };

    std::string endText = std::to_string(end.X) + " x " + std::to_string(end.Y);
    // Labels sit outside the box spanned by the two ends. From (10, 20) to (50, 40) the end text
    // starts at (53, 43), while the start text ends 2 pixels left of x 10 with its top at 10.
    label(endText, start.X < end.X ? end.X + 3 : end.X - width(endText) - 3,
          end.Y >= start.Y ? end.Y + 3 : end.Y - 10);
    std::string startText = std::to_string(start.X) + " x " + std::to_string(start.Y);
    int startLeft = start.X > end.X ? start.X + 3 : start.X - width(startText) - 2;
    int startTop = end.Y <= start.Y ? start.Y + 3 : start.Y - 10;
    label(startText, startLeft, startTop);
    std::string across = std::to_string(std::abs(end.X - start.X));
    label(across, (start.X + end.X) / 2 - width(across) / 2, startTop);
    std::string down = std::to_string(std::abs(end.Y - start.Y));
    label(down, start.X > end.X ? start.X + 3 : start.X - width(down) - 2, (start.Y + end.Y) / 2 - 3);
}
