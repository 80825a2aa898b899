#pragma once

#include <string>

namespace ui
{
// The system clipboard as the widgets see it. The platform layer installs its implementation at
// start-up; until one is installed, copies are dropped and pastes give nothing. Main thread only.
class Clipboard
{
public:
    virtual ~Clipboard() = default;
    // The text becomes the clipboard's contents.
    virtual void SetClipboardText(const std::string& text) = 0;
    virtual std::string GetClipboardText() = 0;

    // The clipboard every widget uses from now on (not owned; null removes it).
    static void Install(Clipboard* clipboard);
    static Clipboard* Installed();
};

// Through the installed clipboard, when there is one.
void SetClipboardText(const std::string& text);
std::string GetClipboardText();
} // namespace ui
