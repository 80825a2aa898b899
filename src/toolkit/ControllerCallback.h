#pragma once

// What a screen's controller tells its opener: the screen has closed. The controller that is given one
// owns it and deletes it with itself; the opener deletes the controller later, never inside the call.
class ControllerCallback
{
public:
    virtual void ControllerClosed() {}
    virtual ~ControllerCallback() = default;
};
