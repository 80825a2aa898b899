#pragma once

#include <functional>

#include "toolkit/Window.h"

// The base of the message boxes: their black box with a grey outline, and the one way they close.
class MessageWindow : public ui::Window
{
public:
    MessageWindow(ui::Vec2i position, ui::Vec2i size);

protected:
    void OnDraw() override;

    // Closes the box, once: it leaves the screen (when it is the top window), then its owner hears the
    // answer through the function, then the box deletes itself after the current event. A second answer
    // arriving before the deletion (Return and a click in one frame) is dropped.
    void Close(const std::function<void()>& tellOwner = nullptr);

private:
    bool closed = false;
};
