#pragma once

#include "screens/dialogs/MessageWindow.h"

// Announces a successful upload and offers the new save's id in a box that copies it to the clipboard
// when clicked. It sits centred over the simulation field; "OK", Escape and a click outside close it,
// Return does not. Created with new, it shows itself at once and deletes itself once closed.
class SaveIDMessage : public MessageWindow
{
public:
    explicit SaveIDMessage(int saveId);
    ~SaveIDMessage() override;

protected:
    // Closes the box whatever the method.
    void OnCancelRequested(int method) override;
};
