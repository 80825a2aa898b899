#pragma once

#include <string>

#include "toolkit/Component.h"

namespace ui
{
class ButtonAction;

// A clickable widget with a text and an action. Its window's Return and Escape conventions run it
// through TriggerAction.
class Button : public Component
{
public:
    Button(Vec2i position, Vec2i size, std::string text, std::string toolTip);
    ~Button() override;

    // Deletes the action held and keeps the new one (null allowed); the button owns it.
    void SetAction(ButtonAction* action);
    // Runs the action's click when the button is enabled and has an action.
    virtual void TriggerAction();

protected:
    std::string text;
    std::string toolTip;

private:
    ButtonAction* action = nullptr;
};
} // namespace ui
