#pragma once

#include <string>
#include <vector>

#include "toolkit/Component.h"

namespace ui
{
class ButtonAction;

// A clickable widget showing a text and an optional icon, with left and right click actions, an
// optional toggle mode and a tooltip. A text too wide for the button is shown cut, with "...". Its
// window's Return and Escape conventions run it through TriggerAction.
class Button : public Component
{
public:
    Button(Vec2i position, Vec2i size, std::string text, std::string toolTip);
    ~Button() override;

    void Draw(const Vec2i& screenPos) override;
    void OnHover(int localX, int localY) override;
    void OnMouseEnter(int localX, int localY) override;
    void OnMouseLeave(int localX, int localY) override;
    void OnMouseUpAnywhere(int x, int y, unsigned button) override;
    void OnMouseDownOver(int localX, int localY, unsigned button) override;
    void OnMouseUpOver(int localX, int localY, unsigned button) override;

    // Cuts the text to the width (with or without the icon) and lays out what is shown.
    virtual void UpdateDisplayText();
    // Runs the action's click when the button is enabled and has an action.
    virtual void TriggerAction();
    // Runs the action's right click when the button is enabled and has an action.
    virtual void TriggerAltAction();

    void SetText(std::string newText);
    const std::string& GetText() const { return text; }
    // The text as drawn, cut to the button's width.
    const std::string& GetDisplayText() const { return displayText; }
    void SetToolTip(std::string newToolTip) { toolTip = std::move(newToolTip); }
    const std::string& GetToolTip() const { return toolTip; }
    // An icon number of the canvas's icon table (0 for none), drawn left of the text.
    void SetIcon(int icon);

    // Switching the mode on or off also switches the toggle off.
    void SetToggleMode(bool toggleMode);
    bool IsToggleMode() const { return toggleMode; }
    void SetToggledOn(bool on) { toggledOn = on; }
    bool IsToggledOn() const { return toggledOn; }

    // Deletes the action held and keeps the new one (null allowed); the button owns it. An action that
    // replaces itself is deleted only once it has returned.
    void SetAction(ButtonAction* action);
    ButtonAction* GetAction() const { return action; }

    // Whether a left press over the button waits for its release.
    bool IsLeftPressed() const { return leftPressed; }
    bool IsHovered() const { return hovered; }

protected:
    std::string text;
    std::string toolTip;
    std::string displayText;
    bool leftPressed = false;
    bool rightPressed = false;
    bool hovered = false;
    bool toggleMode = false;
    bool toggledOn = false;

private:
    ButtonAction* action = nullptr;
    // Actions replaced while one of theirs was running, deleted when it returns.
    std::vector<ButtonAction*> retiredActions;
    int runningActions = 0;

    void RunAction(void (ButtonAction::*callback)(Button*));
};
} // namespace ui
