#pragma once

#include "toolkit/Window.h"

#include <cstdint>
#include <vector>

class ConsoleController;
class ConsoleModel;

namespace ui
{
class Label;
class Textbox;
} // namespace ui

// The console strip across the top of the screen: the newest history rows over the command box.
class ConsoleView : public ui::Window
{
public:
    static constexpr int kWidth = 629;
    static constexpr int kHeight = 150;
    static constexpr int kRowHeight = 16;

    ConsoleView();
    ~ConsoleView() override;

    void AttachController(ConsoleController* owner) { controller = owner; }
    ui::Textbox* CommandBox() const { return commandBox; }

    void NotifyHistoryChanged(ConsoleModel* model);
    void NotifySelectionChanged(ConsoleModel* model);
    // Shows the box's text in its highlighted form.
    void ShowHighlighted(ui::Textbox* box);

    void DispatchKeyDown(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;
    void OnDraw() override;

private:
    ConsoleController* controller = nullptr;
    ui::Textbox* commandBox;
    std::vector<ui::Label*> historyLabels;

    ui::Label* AddHistoryLabel(int x, int y, const std::string& text);
};
