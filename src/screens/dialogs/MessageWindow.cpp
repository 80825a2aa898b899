#include "screens/dialogs/MessageWindow.h"

#include "render/Canvas.h"
#include "toolkit/WindowManager.h"

namespace
{
constexpr int kOutlineGrey = 200;
// The cleared box reaches two pixels beyond the outline on the top and left, one on the right and bottom.
constexpr int kClearedMargin = 2;
constexpr int kClearedGrowth = 3;
} // namespace

MessageWindow::MessageWindow(ui::Vec2i position, ui::Vec2i size) : ui::Window(position, size) {}

void MessageWindow::OnDraw()
{
    Canvas& canvas = *ui::WindowManager::Instance().Screen;
    canvas.EraseRectangle(Position.X - kClearedMargin, Position.Y - kClearedMargin, Size.X + kClearedGrowth,
                          Size.Y + kClearedGrowth);
    canvas.StrokeRectangle(Position.X, Position.Y, Size.X, Size.Y, kOutlineGrey, kOutlineGrey, kOutlineGrey,
                           255);
}

void MessageWindow::Close(const std::function<void()>& tellOwner)
{
    if (closed)
        return;
    closed = true;
    ui::WindowManager& manager = ui::WindowManager::Instance();
    if (manager.GetWindow() == this)
        manager.PopWindow();
    if (tellOwner)
        tellOwner();
    ScheduleDelete();
}
