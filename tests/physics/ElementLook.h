#pragma once

#include "physics/Simulation.h"
#include "physics/tables/PixelMode.h"

// What an element's draw routine makes of one particle, starting from the element's colour and a flat
// pixel, as the renderer hands them in.
struct ElementLook
{
    int mode = 0, a = 0, r = 0, g = 0, b = 0, fireA = 0, fireR = 0, fireG = 0, fireB = 0;
    int result = 0;
};

inline ElementLook DrawOf(const Simulation& sim, const Particle& particle)
{
    ElementLook look;
    const Element& element = sim.elements[particle.type];
    look.r = (element.Colour >> 16) & 0xFF;
    look.g = (element.Colour >> 8) & 0xFF;
    look.b = element.Colour & 0xFF;
    look.mode = PixelMode::Flat;
    look.result = element.DrawFunc(nullptr, &particle, 0, 0, &look.mode, &look.a, &look.r, &look.g, &look.b,
                                   &look.fireA, &look.fireR, &look.fireG, &look.fireB);
    return look;
}
