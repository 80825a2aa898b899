#pragma once

#include "physics/tables/Element.h"

// PSTN: Piston, extends and pushes particles.
class Element_PSTN : public Element
{
public:
    Element_PSTN();

    // A base section sparked with life 3 extends its arm along the line of sections (a PSCN spark) or
    // retracts it (any other spark), pushing or pulling what lies in front. Returns 0.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // Fills the simulation's piston stack from (x, y) along (dx, dy) and returns how far the stack there
    // can move: at most amount, 0 when walls, the block type or more than maxSize particles stop it.
    // With retract, only a frame at (x, y) followed by empty positions is taken.
    static int ScanStack(Simulation* sim, int x, int y, int dx, int dy, int maxSize, int amount, bool retract,
                         int block);
    // Moves the stack at (x, y): pushes it along (dx, dy) as far as it can go, up to amount, or pulls the
    // particles in line from (x, y) (only frames unless sticky) back by amount. Returns the distance.
    static int ShiftStack(Simulation* sim, int x, int y, int dx, int dy, int maxSize, int amount,
                          bool retract, int block, bool sticky);
    // ShiftStack, and at call depth 0 also the row of frames across (dx, dy) through a frame at (x, y),
    // which moves as one by what its least movable stack allows; a retraction first removes the end of
    // the arm. Returns the distance moved at (x, y).
    static int PushOrPull(Simulation* sim, int x, int y, int dx, int dy, int maxSize, int amount,
                          bool retract, int block, bool sticky, int callDepth);
    // Arm sections are darker. Returns 0.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
