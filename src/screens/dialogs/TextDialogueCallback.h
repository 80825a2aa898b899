#pragma once

#include <string>

#include "screens/dialogs/PromptResult.h"

// What the owner of a text prompt hears when it is answered, after the prompt has left the screen: the
// text of the box, for Cancel as well as for Okay.
class TextDialogueCallback
{
public:
    virtual void TextEntered(PromptResult, std::string) {}
    virtual ~TextDialogueCallback() = default;
};
