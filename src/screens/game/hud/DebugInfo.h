#pragma once

#include "platform/Vec2i.h"

// A debug overlay of the game screen. The game controller asks an overlay only while the overlay's bit
// (ID) is set in its debug mask: after the game window has drawn, and for every key press.
class DebugInfo
{
public:
    explicit DebugInfo(int id) : ID(id) {}
    virtual ~DebugInfo() = default;
    DebugInfo(const DebugInfo&) = delete;
    DebugInfo& operator=(const DebugInfo&) = delete;

    virtual void Draw();
    // False asks the controller to drop the key. mouse is the pointer's position on the screen.
    virtual bool OnKeyDown(int key, int character, bool shift, bool ctrl, bool alt, ui::Vec2i mouse);

    int ID;
};
