#pragma once

#include "physics/tables/Element.h"

// EMP: Electromagnetic pulse. Breaks activated electronics.
class Element_EMP : public Element
{
public:
    Element_EMP();

    // Fades from white to blue after a trigger.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);

    // The pulse of triggerCount EMP particles triggered in one frame, acting on the whole field. Called
    // by the frame epilogue. Returns 0.
    static int ApplyPulse(Simulation* sim, int triggerCount);
};

// The chance that at least one of n independent events of chance p happens: 1 - (1 - p)^n in single
// precision, the power taken by repeated squaring; 0 for n of 0 or less.
float ChanceAtLeastOne(int n, float p);
// Random() scaled into [0, 1).
float RandomUnitFloat();
