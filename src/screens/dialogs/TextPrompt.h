#pragma once

#include <string>

#include "screens/dialogs/MessageWindow.h"
#include "screens/dialogs/PromptResult.h"

class TextDialogueCallback;
namespace ui
{
class Textbox;
}

// The box that asks for one line of text: an amber title, the message, a text box with the focus,
// "Cancel" (also Escape) and "Okay" (also Return). The multi-line form only wraps the text over a taller
// box; line breaks cannot be typed. Created with new, it shows itself at once; once answered it leaves
// the screen, tells the callback the text and deletes itself with the callback after the event.
class TextPrompt : public MessageWindow
{
public:
    // The box owns the callback, which may be null.
    TextPrompt(std::string title, std::string message, std::string text, std::string placeholder,
               bool multiline, TextDialogueCallback* callback);
    ~TextPrompt() override;

    // Shows the box and runs frames until it is answered: the text when confirmed, the empty string when
    // cancelled or when the program stopped first.
    static std::string Blocking(std::string title, std::string message, std::string text,
                                std::string placeholder, bool multiline);

private:
    ui::Textbox* textField;
    TextDialogueCallback* callback;

    void Answer(PromptResult result);
};
