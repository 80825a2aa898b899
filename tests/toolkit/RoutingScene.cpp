/*
 * Builds a window with two buttons and three recording components, all writing to one log, for
 * tests of where input goes. The constructor adds the components in stacking order and then
 * empties the log; NoteFocus and IndexOf let a test query the result afterwards.
 */
#include "RoutingScene.h"

#include "toolkit/ButtonAction.h"

namespace ui_test
{
namespace
{
class LoggingAction : public ui::ButtonAction
{
public:
    LoggingAction(std::string name, EventLog& log) : name(std::move(name)), log(log) {}
    void OnClicked(ui::Button*) override { log.Record(name + ".Clicked"); }

private:
    std::string name;
    EventLog& log;
};

// The name serves as both the button's caption and the prefix of its log line.
ui::Button* LoggingButton(const std::string& name, ui::Vec2i position, EventLog& log)
{
    auto* button = new ui::Button(position, ui::Vec2i(40, 20), name, "");
    button->SetAction(new LoggingAction(name, log));
    return button;
}
} // namespace

RoutingScene::RoutingScene()
{
    window = harness.Push(new RecordingWindow("w", {100, 50}, {200, 100}, log));
    ok = LoggingButton("ok", {10, 70}, log);
    cancel = LoggingButton("cancel", {60, 70}, log);
    c = new RecordingComponent("c", {-40, 10}, {30, 20}, log);
    a = new RecordingComponent("a", {10, 10}, {50, 30}, log);
    b = new RecordingComponent("b", {40, 20}, {50, 30}, log);
    // The order matters: later components lie on top, so b receives input where it overlaps a.
    for (ui::Component* component : std::initializer_list<ui::Component*>{ok, cancel, c, a, b})
        window->AddComponent(component);
    window->ConfirmButton = ok;
    window->CancelButton = cancel;
    // Drops whatever the set-up logged, so a test sees its own events alone.
    log.Take();
}

void RoutingScene::NoteFocus()
{
    for (RecordingComponent* component : {a, b, c})
        if (window->IsFocused(component))
        {
            log.Record("focus=" + component->Name());
            return;
        }
    // "focus=other" stands for a focused component outside a, b and c, such as one of the buttons.
    log.Record(window->IsFocused(nullptr) ? "focus=none" : "focus=other");
}

unsigned RoutingScene::IndexOf(const ui::Component* component) const
{
    for (unsigned i = 0; i < window->GetComponentCount(); ++i)
        if (window->GetComponent(i) == component)
            return i;
    // A component that is not in the list yields the count, one past the last valid index.
    return window->GetComponentCount();
}
} // namespace ui_test
