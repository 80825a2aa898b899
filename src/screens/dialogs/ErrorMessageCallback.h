#pragma once

// What the owner of an error box hears when it is dismissed, after the box has left the screen.
class ErrorMessageCallback
{
public:
    virtual void Dismissed() {}
    virtual ~ErrorMessageCallback() = default;
};
