/*
 * Passes the two free clipboard functions on to the one installed object and tests for null on
 * each call, so widgets can copy and paste without checking first.
 */
#include "toolkit/Clipboard.h"

namespace ui
{
namespace
{
Clipboard* installedClipboard = nullptr;
} // namespace

void Clipboard::Install(Clipboard* clipboard)
{
    installedClipboard = clipboard;
}

Clipboard* Clipboard::Installed()
{
    return installedClipboard;
}

void SetClipboardText(const std::string& text)
{
    if (installedClipboard)
        installedClipboard->SetClipboardText(text);
}

std::string GetClipboardText()
{
    return installedClipboard ? installedClipboard->GetClipboardText() : std::string();
}
} // namespace ui
