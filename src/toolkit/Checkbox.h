#pragma once

#include <string>

#include "toolkit/Component.h"

namespace ui
{
class CheckboxAction;

// A small square that flips between checked and not checked on every press, with a text (or an icon)
// beside it and an optional tooltip.
class Checkbox : public Component
{
public:
    // Set directly by screens; setting it calls no action.
    bool Checked = false;

    Checkbox(Vec2i position, Vec2i size, std::string text, std::string toolTip);
    ~Checkbox() override;

    void Draw(const Vec2i& screenPos) override;
    void OnHover(int localX, int localY) override;
    void OnMouseEnter(int localX, int localY) override;
    void OnMouseLeave(int localX, int localY) override;
    void OnMouseDownOver(int localX, int localY, unsigned button) override;

    void SetText(std::string newText) { text = std::move(newText); }
    const std::string& GetText() const { return text; }
    // The icon replaces the text.
    void SetIcon(int icon);
    // Deletes the action held and keeps the new one (null allowed); the check box owns it.
    void SetAction(CheckboxAction* action);

private:
    std::string text;
    std::string toolTip;
    bool hovered = false;
    CheckboxAction* action = nullptr;
};
} // namespace ui
