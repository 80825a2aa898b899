#pragma once

#include <string>

#include "screens/dialogs/MessageWindow.h"

class ErrorMessageCallback;

// The box that reports a failure: a red title, the message and a "Dismiss" button that Return and Escape
// also run. Created with new, it shows itself at once, and once dismissed it leaves the screen, tells the
// callback and deletes itself with the callback after the event. The caller keeps no pointer to it.
class ErrorMessage : public MessageWindow
{
public:
    // The box owns the callback, which may be null.
    ErrorMessage(std::string title, std::string message, ErrorMessageCallback* callback);
    ~ErrorMessage() override;

    // Shows the box and runs frames until it is dismissed (or the program stops).
    static void Blocking(std::string title, std::string message);

private:
    ErrorMessageCallback* callback;

    void Answer();
};
