#pragma once

#include "physics/tables/Element.h"

// SWCH: Only conducts when switched on. (PSCN switches on, NSCN switches off)
class Element_SWCH : public Element
{
public:
    Element_SWCH();

    // Counts down while switching off, shares its state with switches within two pixels, is sparked while on
    // and toggled by a cross of active ray points; becomes WIFI when ringed by ETRD.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // Glows green while on.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
    // Whether pixel (x, y) holds BRAY with tmp 2, an active ray point.
    static bool IsActiveRayPoint(const Particle* particles, int32_t (*particleMap)[kFieldWidth], int x,
                                 int y);
};
