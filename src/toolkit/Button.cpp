#include "toolkit/Button.h"

#include <utility>

#include "toolkit/ButtonAction.h"

namespace ui
{
Button::Button(Vec2i position, Vec2i size, std::string text, std::string toolTip)
    : Component(position, size), text(std::move(text)), toolTip(std::move(toolTip))
{
    LayoutText(this->text);
}

Button::~Button()
{
    delete action;
}

void Button::SetAction(ButtonAction* newAction)
{
    delete action;
    action = newAction;
}

void Button::TriggerAction()
{
    if (Enabled && action)
        action->OnClicked(this);
}
} // namespace ui
