#pragma once

#include "physics/tables/Element.h"

// FILT: Filter for photons, changes the color.
class Element_FILT : public Element
{
public:
    Element_FILT();

    // The filter's wavelength band: its ctype, or a five-bit band chosen by its temperature when the
    // ctype holds no wavelength.
    static int BandOf(const Particle& filter);
    // The wavelengths that leave the filter when wavelengths enter it, by the filter's mode (tmp).
    static int FilterWavelengths(const Particle& filter, int wavelengths);

    // Tries its surround recipe only.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // The colour of its band, brighter for a moment when light passed.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
