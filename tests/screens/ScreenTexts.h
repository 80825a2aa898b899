#pragma once

#include <string>
#include <vector>

#include "toolkit/Label.h"
#include "toolkit/Panel.h"
#include "toolkit/Window.h"

namespace screens_test
{
// The texts of every label of the window in order, those inside panels (a message box's scrolling
// message) included: what a player reads in it.
inline std::vector<std::string> ShownTexts(const ui::Window& window)
{
    std::vector<std::string> texts;
    auto collect = [&texts](ui::Component* component, auto& self) -> void
    {
        if (auto* label = dynamic_cast<ui::Label*>(component))
            texts.push_back(label->GetText());
        if (auto* panel = dynamic_cast<ui::Panel*>(component))
            for (unsigned i = 0; i < panel->GetChildCount(); ++i)
                self(panel->GetChild(i), self);
    };
    for (unsigned i = 0; i < window.GetComponentCount(); ++i)
        collect(window.GetComponent(i), collect);
    return texts;
}
} // namespace screens_test
