#pragma once

#include <string>
#include <utility>
#include <vector>

#include "toolkit/Component.h"

namespace ui
{
class DropDownAction;

// Shows one selected (text, value) option; a press opens the list of all options over it, and the one
// chosen there becomes the selected option and is reported to the action.
class DropDown : public Component
{
public:
    using Option = std::pair<std::string, int>;

    // Owned; screens set it directly. Null makes a choice silent.
    DropDownAction* Action = nullptr;

    DropDown(Vec2i position, Vec2i size);
    ~DropDown() override;

    void Draw(const Vec2i& screenPos) override;
    void OnMouseEnter(int localX, int localY) override;
    void OnMouseLeave(int localX, int localY) override;
    void OnMouseDownOver(int localX, int localY, unsigned button) override;

    // Appended unless the same text with the same value is already there.
    void AddOption(Option option);
    void SetOptions(std::vector<Option> newOptions) { options = std::move(newOptions); }
    // Removes every option with the text; the selection goes when it was one of them.
    void RemoveOption(const std::string& text);
    const std::vector<Option>& GetOptions() const { return options; }
    // The first matching option becomes the selected one; without a match the selection stays. The
    // action is not called.
    void SelectOptionByValue(int value);
    void SelectOptionByText(const std::string& text);
    // The selected option, or an empty text with value -1 when none is.
    Option GetSelectedOption() const;

private:
    bool hovered = false;
    int selectedIndex = -1;
    std::vector<Option> options;

    void SelectIndex(int index);
};
} // namespace ui
