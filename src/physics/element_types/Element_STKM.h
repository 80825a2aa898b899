#pragma once

#include "physics/particles/StickmanRecord.h"
#include "physics/tables/Element.h"

// STKM: Stickman. Don't kill him! Control with the arrow keys.
class Element_STKM : public Element
{
public:
    Element_STKM();

    // Runs the first player figure. Returns 0.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // The step shared by player figures and fighters, on the figure's record: health, death, the legs
    // under gravity and the command bits, what the surroundings give or take, emission and the touch of
    // the feet. Returns 1 when the figure died or was removed, else 0.
    static int StepStickman(StickmanRecord& figure, Simulation* sim, int index, int x, int y);
    // What the particle at pixel (x, y) does to the figure whose head is particle index: sparks, heat,
    // cold, acid and radiation hurt, portals take it in, holes and voids swallow it.
    static void InteractAt(Simulation* sim, StickmanRecord& figure, int index, int x, int y);
    // Whether a figure can take type as the element it emits (wind aside).
    static bool CanEmit(const Simulation* sim, int type);
    // The renderer draws figures from their records. Returns 1.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);

    // Puts the legs of a figure whose head is particle index straight under it at rest, and clears its
    // controls and emission counter.
    static void PlaceLegs(Simulation* sim, StickmanRecord& figure, int index);
    // Makes type (an element id, or kWindType) the element the figure emits, when a figure can emit it:
    // wind, powders, liquids, gases, energy particles, LOVE and LOLZ; lightning and the tesla coil give
    // lightning. A flying figure keeps its element instead of taking plasma; other types change nothing.
    static void ChooseEmitElement(const Simulation* sim, StickmanRecord& figure, int type);
};
