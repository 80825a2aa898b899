#pragma once

#include "physics/tables/Element.h"

// PUMP: Pressure pump. Changes pressure to its temp when activated. (use HEAT/COOL).
class Element_PUMP : public Element
{
public:
    Element_PUMP();

    // While on, draws the pressure around it towards its temperature minus 273.15 and passes its state to
    // touching pumps.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // Bluer the more it is on.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);

    // Rules the pumps share.

    // Returns whether the pump is on (life 10); otherwise counts its life down towards 0.
    static bool CountDownUnlessOn(Particle& pump);
    // Holds the temperature of a running pump within 17.15..529.15 K and returns its target value.
    static float HoldTarget(Particle& pump);
    // A running pump within two pixels of pumps of its own kind turns them on, or starts switching off
    // when one of them is.
    static void SharePowerState(Particle* particles, int32_t (*particleMap)[kFieldWidth], int index, int x,
                                int y);
};
