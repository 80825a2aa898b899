#pragma once

#include "physics/tables/Element.h"

#include <cstdint>

// CRAY: Particle Ray Emitter. Creates a beam of particles set by its ctype, with a range set by tmp.
class Element_CRAY : public Element
{
public:
    Element_CRAY();

    // Learns an element from what touches it, or fires a beam of it away from each fresh spark beside
    // it, then tries its surround recipe.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // The colour of a 30-bit wavelength mask: the counts of its blue (bits 0-11), green (9-20) and red
    // (18-29) wavelengths, scaled together and capped at 255, fully opaque.
    static uint32_t WavelengthColour(int wavelengths);

    // How many wavelengths of a mask fall in each colour (twelve each, the neighbouring colours sharing
    // three), and the factor that brings their sum to the full brightness of 624.
    struct WavelengthCounts
    {
        int red, green, blue, scale;
    };
    static WavelengthCounts CountWavelengths(int wavelengths);
};
