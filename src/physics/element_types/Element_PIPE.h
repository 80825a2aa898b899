#pragma once

#include "physics/tables/Element.h"

// PIPE: PIPE, moves particles around. Once the BRCK generates, erase some for the exit. Then the PIPE
// generates and is usable.
class Element_PIPE : public Element
{
public:
    Element_PIPE();

    // Builds its brick shell, sets itself up from an exit inwards, then carries particles towards the
    // exit; also the step of PPIP, which obeys its switch commands first.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // Shows what it holds, else the colour of its phase.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);

    // The stored particle that pipes, powered pipes and storage keep in their own fields.

    // Fills out with the holder's stored particle (element, temperature, life, tmp and ctype; no
    // decoration, flags or second tmp; still unless it is energy) and empties the holder.
    static void ReleaseStored(const Element* elements, Particle* holder, Particle* out);
    // Copies src into the holder's stored fields.
    static void StoreParticle(const Particle* src, Particle* holder);
    // Hands the stored particle of one holder to another, whose other tmp bits stay.
    static void PassStored(Particle* from, Particle* to);
    // Continues a transfer from pipe index, count pipes into it; origin is the pipe whose step runs.
    static void PassAlong(Simulation* sim, int index, int count, int origin);
};
