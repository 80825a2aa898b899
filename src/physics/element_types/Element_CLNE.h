#pragma once

#include "physics/tables/Element.h"

// CLNE: Clone. Duplicates any particles it touches.
class Element_CLNE : public Element
{
public:
    Element_CLNE();

    // Learns the element it touches, then emits a copy of it beside itself every frame.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);

    // Rules the clones share (and the converter with them).

    // Whether type names an element of the table that is available.
    static bool IsAvailable(const Simulation* sim, int type);
    // What touches pixel (x, y): the photon map entry there, or the particle map entry without a photon.
    static int32_t TouchingEntry(const Simulation* sim, int x, int y);
    // Learns the element while it holds none, else emits it: LIFE with its rule, anything else a copy.
    static void LearnOrEmit(Simulation* sim, int index, int x, int y);

    // Whether the clone holds an element it can emit: an available one, and for LIFE a rule index.
    static bool HoldsValidElement(const Simulation* sim, const Particle& clone);
    // Takes the element of the last suitable particle in the 3 x 3 square (a photon before the
    // particle under it), skipping clones and figures, and for powered clones also sparks and
    // semiconductors; for LAVA and LIFE the particle's ctype goes into tmp.
    static void LearnElement(Simulation* sim, int index, int x, int y, bool powered);
    // Emits one copy of the held element on a random pixel beside (x, y); lava keeps what it is molten
    // from when that melts into lava.
    static void EmitCopy(Simulation* sim, int index, int x, int y);
    // The emission of a switched-on powered clone: photons outwards on all eight sides, LIFE on the
    // whole 3 x 3 square, anything else one copy.
    static void EmitPowered(Simulation* sim, int index, int x, int y);
    // The power rule of PCLN and PVOD: counts down while switching off, switches on and off from sparks
    // of PSCN and NSCN within two pixels and follows touching powered particles of its own type.
    static void FollowPower(Simulation* sim, int index, int x, int y);
};
