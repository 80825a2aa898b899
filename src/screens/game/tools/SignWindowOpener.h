#pragma once

#include "platform/Vec2i.h"

class SignTool;
class Simulation;

// Opens the sign window for the sign tool; the sign window's screen implements it.
class SignWindowOpener
{
public:
    virtual ~SignWindowOpener() = default;
    // signIndex: the sign to edit in the simulation's list, or -1 for a new sign at position.
    virtual void OpenSignWindow(SignTool* tool, Simulation* sim, int signIndex, ui::Vec2i position) = 0;
};
