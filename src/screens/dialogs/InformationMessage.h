#pragma once

#include <string>

#include "screens/dialogs/MessageWindow.h"

// A box that only informs: a lavender title, the text and a "Dismiss" button that Return and Escape also
// run. The small form fits its height to the text (scrolling beyond 206 pixels); the large form is
// always 400 × 250, for long help texts. Created with new, it shows itself at once and deletes itself
// once dismissed.
class InformationMessage : public MessageWindow
{
public:
    InformationMessage(std::string title, std::string message, bool large);
    ~InformationMessage() override;
};
