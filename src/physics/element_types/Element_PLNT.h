#pragma once

#include "physics/tables/Element.h"

// PLNT: Plant, drinks water and grows.
class Element_PLNT : public Element
{
public:
    Element_PLNT();

    // Drinks water into more plant, breathes in smoke and CO2 and breathes out oxygen, sprouts vines along
    // WOOD when grown from a vine, burns beside lava, turns into YEST in hot DSTW, becomes a figure in a
    // ring of LIFE with DUST, EXOT or GRAV, and makes LIFE when ringed by ETRD.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);

    // Redder the hotter it has been, bluer when frozen.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);

    // Keeps the highest temperature above 350 K that a plant or vine has had, truncated, in tmp2.
    static void KeepBurnMark(Particle& particle);
};
