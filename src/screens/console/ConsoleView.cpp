/*
 * Shows the console and turns key presses into controller calls. Enter, Escape, backquote and the
 * arrows are handled here, and other keys go to the base window; the model's notices come back to
 * rebuild the history labels or refill the command box. The controller pointer starts null, so one
 * must be attached before such a key or a selection notice arrives.
 */
#include "screens/console/ConsoleView.h"

#include "render/Canvas.h"
#include "screens/console/CommandHighlighter.h"
#include "screens/console/ConsoleController.h"
#include "screens/console/ConsoleModel.h"
#include "toolkit/KeyCodes.h"
#include "toolkit/Label.h"
#include "toolkit/Textbox.h"
#include "toolkit/WindowManager.h"

#include <deque>

namespace
{
constexpr uint16_t kTilde = '~';
} // namespace

ConsoleView::ConsoleView() : ui::Window(ui::Vec2i(0, 0), ui::Vec2i(kWidth, kHeight))
{
    commandBox = new ui::Textbox(ui::Vec2i(0, kHeight - kRowHeight), ui::Vec2i(kWidth, kRowHeight), "", "");
    commandBox->Look.VerticalPlacement = ui::Style::VMiddle;
    commandBox->Look.HorizontalPlacement = ui::Style::HLeft;
    commandBox->Border = false;
    commandBox->SetAction(new CommandHighlighter(this));
    AddComponent(commandBox);
    SetFocus(commandBox);
}

ConsoleView::~ConsoleView() = default;

ui::Label* ConsoleView::AddHistoryLabel(int x, int y, const std::string& text)
{
    auto* label = new ui::Label(ui::Vec2i(x, y), ui::Vec2i(kWidth / 2, kRowHeight), text);
    label->Look.VerticalPlacement = ui::Style::VMiddle;
    label->Look.HorizontalPlacement = ui::Style::HLeft;
    AddComponent(label);
    historyLabels.push_back(label);
    return label;
}

void ConsoleView::NotifyHistoryChanged(ConsoleModel* model)
{
    // The labels are rebuilt from scratch: each leaves the window before it is released, and the
    // list is then cleared so that it keeps no released pointer.
    for (ui::Label* label : historyLabels)
    {
        RemoveComponent(label);
        ReleaseComponent(label);
    }
    historyLabels.clear();
    std::deque<ConsoleHistoryEntry> history = model->History();
    // Rows climb from just above the command box, newest first, while y stays positive: 150 - 2 *
    // 16 = 118, then 102 and so on to 6, which makes eight rows at most.
    int y = kHeight - 2 * kRowHeight;
    for (auto entry = history.rbegin(); entry != history.rend() && y > 0; ++entry, y -= kRowHeight)
    {
        AddHistoryLabel(kWidth / 2, y, entry->ResultText);
        AddHistoryLabel(0, y, entry->Text);
    }
}

void ConsoleView::NotifySelectionChanged(ConsoleModel* model)
{
    commandBox->SetText(model->SelectedEntry().Text);
    ShowHighlighted(commandBox);
}

void ConsoleView::ShowHighlighted(ui::Textbox* box)
{
    // The colour codes go to the shown text alone; Return submits what GetText gives.
    box->SetShownText(controller->HighlightLine(box->GetText()));
}

void ConsoleView::DispatchKeyDown(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
    switch (key)
    {
    case ui::Key::Return:
    case ui::Key::KeypadEnter:
        // The line must be handed over before the box is emptied.
        controller->SubmitLine(commandBox->GetText());
        commandBox->SetText("");
        commandBox->SetShownText("");
        return;
    case ui::Key::Escape:
    case ui::Key::Backquote:
        // A tilde typed with this key goes to the base window as input; otherwise the key hides
        // the console, as Escape does.
        if (character == kTilde)
        {
            ui::Window::DispatchKeyDown(key, kTilde, shift, ctrl, alt);
        }
        else
        {
            controller->HideConsole();
        }
        return;
    case ui::Key::Up:
        controller->HistoryBack();
        return;
    case ui::Key::Down:
        controller->HistoryForward();
        return;
    default:
        ui::Window::DispatchKeyDown(key, character, shift, ctrl, alt);
    }
}

void ConsoleView::OnDraw()
{
    Canvas& canvas = *ui::WindowManager::Instance().Screen;
    canvas.FillRectangle(Position.X, Position.Y, Size.X, Size.Y, 0, 0, 0, 110);
    int boxTop = Position.Y + Size.Y - kRowHeight;
    canvas.StrokeLine(Position.X, boxTop, Position.X + Size.X, boxTop, 255, 255, 255, 160);
    int bottom = Position.Y + Size.Y;
    canvas.StrokeLine(Position.X, bottom, Position.X + Size.X, bottom, 255, 255, 255, 200);
}
