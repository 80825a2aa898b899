/*
 * Words the question about double size from the measured desktop and the size required, and undoes
 * the switch if the player declines. Scale 2 is already in force when it is asked, so confirming
 * changes nothing.
 */
#include "app/entry/LargeScreenPrompt.h"

#include "client/Client.h"
#include "screens/dialogs/ConfirmPrompt.h"
#include "toolkit/WindowManager.h"

namespace
{
constexpr int kDoubledWidth = 1258;
constexpr int kDoubledHeight = 848;
} // namespace

std::string LargeScreenMessage(int desktopWidth, int desktopHeight)
{
    return "Switching to double size mode since your screen was determined to be large enough: " +
           std::to_string(desktopWidth) + "x" + std::to_string(desktopHeight) + " detected, " +
           std::to_string(kDoubledWidth) + "x" + std::to_string(kDoubledHeight) + " required" +
           "\nTo undo this, hit Cancel. You can toggle double size mode in settings at any time.";
}

void ShowLargeScreenPrompt(Client& client, int desktopWidth, int desktopHeight)
{
    if (ConfirmPrompt::Blocking("Large screen detected", LargeScreenMessage(desktopWidth, desktopHeight),
                                "Confirm"))
        return;
    // Both must change: shutdown stores the window manager's scale, which would overwrite a
    // preference reset alone.
    client.StorePref("Scale", 1);
    ui::WindowManager::Instance().Scale = 1;
}
