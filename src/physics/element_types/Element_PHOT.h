#pragma once

#include "physics/tables/Element.h"

// PHOT: Photons. Refracts through glass, scattered by quartz, and color-changed by different elements.
// Ignites flammable materials.
class Element_PHOT : public Element
{
public:
    Element_PHOT();

    // Removes a photon without wavelengths, lets hot light ignite, makes light of touching isotopes, scatters
    // in quartz and turns into ARAY in a ring of ETRD.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // Coloured by its wavelengths.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
