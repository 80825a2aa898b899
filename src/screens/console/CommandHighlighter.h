#pragma once

#include "toolkit/TextboxAction.h"

class ConsoleView;

// Colours the console's line after every edit; the line itself stays plain.
class CommandHighlighter : public ui::TextboxAction
{
public:
    explicit CommandHighlighter(ConsoleView* view) : view(view) {}
    void OnTextChanged(ui::Textbox* box) override;

private:
    ConsoleView* view;
};
