#pragma once

#include "physics/SimulationConstants.h"

#include <cstdint>

class Simulation;

// The renderer's cached result of one element's draw routine, reused for every particle of the
// element once ready is non-zero.
struct ElementGraphics
{
    int ready;
    int pixelMode;
    int colourA, colourR, colourG, colourB;
    int fireA, fireR, fireG, fireB;
};

// What element draw routines may read of the renderer that calls them. The field renderer derives
// from it, so the simulation's draw routines need nothing from the rendering library.
struct RendererState
{
    Simulation* simulation = nullptr; // the simulation being drawn; not owned
    uint32_t renderMode = 0;
    int32_t decorationsShown = 1;
    bool blackDecorationsOnly = false;
    unsigned char fireGradient[600] = {};   // 200 RGB triples
    unsigned char plasmaGradient[600] = {}; // 200 RGB triples
    ElementGraphics elementGraphics[kElementSlots] = {};
};
