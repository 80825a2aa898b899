#pragma once

namespace ui
{
class Textbox;

// What a text box reports to the screen that built it. The text box owns its action and deletes it.
class TextboxAction
{
public:
    // After every edit of the text.
    virtual void OnTextChanged(Textbox*) {}
    virtual ~TextboxAction() = default;
};
} // namespace ui
