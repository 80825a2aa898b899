#pragma once

#include "screens/dialogs/PromptResult.h"

// What the owner of a confirmation box hears when it is answered, after the box has left the screen.
class ConfirmDialogueCallback
{
public:
    virtual void DialogueClosed(PromptResult) {}
    virtual ~ConfirmDialogueCallback() = default;
};
