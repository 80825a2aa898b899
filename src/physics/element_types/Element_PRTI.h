#pragma once

#include "physics/tables/Element.h"

// PRTI: Portal IN. Particles go in here. Also has temperature dependent channels. (same as WIFI)
class Element_PRTI : public Element
{
public:
    Element_PRTI();

    // Takes the particles around it into the portal store of its channel, one direction each.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // A red swirl.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);

    // The channel of a portal at temperature temp: 100 K per channel, 0 to 100.
    static int Channel(float temp);
    // Advances the swirl that the renderer draws from life and ctype while the portal is busy; step
    // turns one pair of bytes (a, b) of the swirl.
    static void Swirl(Particle& portal, bool busy, void (*step)(int& a, int& b));
};
