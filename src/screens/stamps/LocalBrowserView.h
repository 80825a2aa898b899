#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "toolkit/Window.h"

class LocalBrowserController;
class LocalBrowserModel;
namespace ui
{
class Button;
class Label;
class SaveButton;
class Textbox;
} // namespace ui

// The stamps browser's window over the whole screen: up to twenty stamp tiles in five columns and four
// rows, and a bottom row with the page buttons, the page number box, "Rescan", and "Delete" in place of
// the page box while stamps are selected. A typed page number is applied 600 ms after the last key.
class LocalBrowserView : public ui::Window
{
public:
    // Milliseconds of a monotonic clock.
    using Clock = std::function<int64_t()>;
    static constexpr int kPageNumberDelay = 600;

    LocalBrowserView();
    ~LocalBrowserView() override;

    // Rebuilds the tiles from the model's list; each tile takes over its stamp.
    void NotifySavesListChanged(LocalBrowserModel* model);
    // The page count, the page box and labels and the page buttons.
    void NotifyPageChanged(LocalBrowserModel* model);
    // The tiles' selection marks, and "Delete" in place of the page box while any stamp is selected.
    void NotifySelectedChanged(LocalBrowserModel* model);
    // The page box was edited: a number past the last page becomes the page count, and the wait starts.
    void textChanged();
    // For tests: the clock that times the typed page number (the monotonic clock by default).
    void SetClock(Clock newClock) { clock = std::move(newClock); }

    // Set by the controller right after construction.
    LocalBrowserController* c = nullptr;

protected:
    void OnTick(float dt) override;
    void OnMouseWheel(int x, int y, int delta) override;
    void OnKeyDown(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;
    void OnKeyUp(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;

private:
    std::vector<ui::SaveButton*> stampButtons;
    ui::Button* undeleteButton;
    ui::Button* previousButton;
    ui::Button* nextButton;
    ui::Label* pageLabel;
    ui::Label* pageCountLabel;
    ui::Textbox* pageTextbox;
    ui::Button* removeSelected;
    bool changed = false;
    int64_t lastChanged = 0;
    int pageCount = 0;
    Clock clock;

    // The page box and its labels show while the page has stamps and none is selected; "Delete" shows
    // while any is, so the two never lie over each other.
    void ShowPageOrDeleteControls(LocalBrowserModel* model);
};
