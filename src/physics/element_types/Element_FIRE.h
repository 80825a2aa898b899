#pragma once

#include "physics/tables/Element.h"

// Bits of a flame's tmp: what fed it, and plasma made by fusion (which does not light OXYG or HYGN).
constexpr int kFedByHydrogen = 0x1;
constexpr int kFedByOxygen = 0x2;
constexpr int kFusionPlasma = 0x4;

// FIRE: Ignites flammable materials. Heats air.
class Element_FIRE : public Element
{
public:
    Element_FIRE();

    // The burn step of FIRE and PLSM, also run by LAVA, NEUT, PHOT and SPRK for their own particle: burn
    // out, thermite, coal and ceramic rules, and ignition of flammable neighbours; its branches follow
    // the type of the particle that runs it. Returns 0.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // The burn step's ignition of the neighbour at (nx, ny) by burner, whose particle is at (x, y): the
    // neighbour catches fire by its Flammable value and the pressure of its cell.
    static void Ignite(Simulation* sim, int burner, int emptyNeighbours, int neighbour, int nx, int ny, int x,
                       int y);
    // The legacy heat rules of the burn step: melting neighbours, and water and ice quenching the flame.
    static void Spread(Simulation* sim, int index, int x, int y, Particle* particles,
                       int32_t (*particleMap)[kFieldWidth]);
    // Colour from the renderer's fire gradient by the remaining life.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
    // The gradient colour of a flame: entry life (held within 0..199) of a table of 200 RGB triples.
    static void GradientColour(const unsigned char* gradient, int life, int* colourR, int* colourG,
                               int* colourB);
};
