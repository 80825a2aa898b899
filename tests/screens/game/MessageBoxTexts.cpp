/*
 * Collects label texts by walking the window's components in index order and looking one level
 * into panels, so a label in a panel that itself lies inside a panel is not found.
 */
#include "MessageBoxTexts.h"

#include "toolkit/Label.h"
#include "toolkit/Panel.h"

std::vector<std::string> MessageBoxTexts(const ui::Window& box)
{
    std::vector<std::string> texts;
    for (unsigned i = 0; i < box.GetComponentCount(); ++i)
    {
        ui::Component* component = box.GetComponent(i);
        if (auto* label = dynamic_cast<ui::Label*>(component))
            texts.push_back(label->GetText());
        if (auto* panel = dynamic_cast<ui::Panel*>(component))
            for (unsigned j = 0; j < panel->GetChildCount(); ++j)
                if (auto* child = dynamic_cast<ui::Label*>(panel->GetChild(j)))
                    texts.push_back(child->GetText());
    }
    return texts;
}
