#pragma once

#include "physics/Element.h"

// EMP: Electromagnetic pulse. Breaks activated electronics.
class Element_EMP : public Element
{
public:
    Element_EMP();

    // The pulse of triggerCount EMP particles triggered in one frame, acting on the whole field. Called
    // by the frame epilogue. Returns 0.
    static int ApplyPulse(Simulation* sim, int triggerCount);
};
