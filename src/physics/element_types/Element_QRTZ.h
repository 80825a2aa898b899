#pragma once

#include "physics/tables/Element.h"

// QRTZ: Quartz, breakable mineral. Conducts but becomes brittle at lower temperatures.
class Element_QRTZ : public Element
{
public:
    Element_QRTZ();

    // Shatters under a pressure jump (hot quartz is tougher), takes up salt from salt water and grows
    // crystals with it while at rest; also the step of PQRT.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // Lighter or darker by its shade; also the draw routine of PQRT.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
