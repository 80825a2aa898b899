/*
 * Shows a drop-down's options as a column of buttons in a window that lives for one opening. The
 * constructor builds the buttons and pushes the window; a click reaches ChooseOption through
 * ItemSelectedAction, while a cancel leaves the selection alone and reports nothing. Both ways pop
 * the window first and then schedule its deletion.
 */
#include "toolkit/DropDownWindow.h"

#include "toolkit/Button.h"
#include "toolkit/ButtonAction.h"
#include "toolkit/DropDown.h"
#include "toolkit/DropDownAction.h"
#include "toolkit/WidgetDrawing.h"
#include "toolkit/WindowManager.h"

#include "render/Canvas.h"

namespace ui
{
namespace
{
constexpr int kOptionHeight = 16;
// The list reaches a little beyond the drop-down on every side.
constexpr Vec2i kListOffset(-5, -3);
constexpr int kListExtraWidth = 10;
} // namespace

class DropDownWindow::ItemSelectedAction : public ButtonAction
{
public:
    ItemSelectedAction(DropDownWindow* window, std::string text) : window(window), text(std::move(text)) {}
    void OnClicked(Button*) override { window->ChooseOption(text); }

private:
    DropDownWindow* window;
    std::string text;
};

DropDownWindow::DropDownWindow(DropDown* dropDown)
    : Window(dropDown->ScreenPosition() + kListOffset,
             Vec2i(dropDown->Size.X + kListExtraWidth,
                   kOptionHeight * static_cast<int>(dropDown->GetOptions().size()) + 1)),
      Look(dropDown->Look), dropDown(dropDown)
{
    const std::vector<DropDown::Option>& options = dropDown->GetOptions();
    for (size_t i = 0; i < options.size(); ++i)
    {
        auto* button = new Button(Vec2i(1, 1 + kOptionHeight * static_cast<int>(i)),
                                  Vec2i(Size.X - 2, kOptionHeight), options[i].first, "");
        button->Look = Look;
        // Neighbours share one line.
        if (i > 0)
            button->Look.EdgeWidths = Style::Sides{0, 1, 1, 1};
        button->SetAction(new ItemSelectedAction(this, options[i].first));
        AddComponent(button);
    }
    // Pushed last, when the buttons are already in place.
    WindowManager::Instance().PushWindow(this);
}

void DropDownWindow::ChooseOption(const std::string& text)
{
    // Closing comes before the report, so a window that the action opens is not popped in its
    // place.
    WindowManager::Instance().PopWindow();
    dropDown->SelectOptionByText(text);
    if (dropDown->Action)
        dropDown->Action->OnOptionChosen(dropDown, dropDown->GetSelectedOption());
    // The click comes from a button of this window, and the text belongs to that button's action,
    // so neither may be deleted before the call returns.
    ScheduleDelete();
}

void DropDownWindow::OnDraw()
{
    ScreenCanvas().EraseRectangle(Position.X, Position.Y, Size.X, Size.Y);
}

void DropDownWindow::OnCancelRequested(int)
{
    WindowManager::Instance().PopWindow();
    ScheduleDelete();
}
} // namespace ui
