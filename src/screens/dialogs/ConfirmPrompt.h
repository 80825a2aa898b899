#pragma once

#include <string>

#include "screens/dialogs/MessageWindow.h"
#include "screens/dialogs/PromptResult.h"

class ConfirmDialogueCallback;

// The box that asks for a confirmation: an amber title, the message (scrolling when it is 206 pixels or
// taller), "Cancel" (also Escape) and a confirm button (also Return). Created with new, it shows itself
// at once; once answered it leaves the screen, tells the callback and deletes itself with the callback
// after the event. The caller keeps no pointer to it.
class ConfirmPrompt : public MessageWindow
{
public:
    // The confirm button says "Continue". The box owns the callback, which may be null.
    ConfirmPrompt(std::string title, std::string message, ConfirmDialogueCallback* callback);
    // The confirm button shows the button text; the box is 15 pixels taller than the first form's.
    ConfirmPrompt(std::string title, std::string message, std::string buttonText,
                  ConfirmDialogueCallback* callback);
    ~ConfirmPrompt() override;

    // Shows the box and runs frames until it is answered: true when confirmed, false when cancelled or
    // when the program stopped first.
    static bool Blocking(std::string title, std::string message, std::string buttonText);

private:
    ConfirmDialogueCallback* callback;

    ConfirmPrompt(const std::string& title, const std::string& message, const std::string& buttonText,
                  int baseHeight, ConfirmDialogueCallback* callback);
    void Answer(PromptResult result);
};
