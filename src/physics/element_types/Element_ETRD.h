#pragma once

#include "physics/tables/Element.h"

#include <vector>

// ETRD: Electrode. Creates a surface that allows Plasma arcs. (Use sparingly)
class Element_ETRD : public Element
{
public:
    Element_ETRD();

    // One pixel offset of the search for idle electrodes, with its distance |dx| + |dy|.
    struct Offset
    {
        int32_t dx, dy, distance;
    };

    // Becomes TESC when ringed by INST.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // The 313 offsets within distance 12, nearest first; equal distances by dy, then dx.
    static std::vector<Offset> BuildOffsetTable();
    static bool OffsetLess(const Offset& a, const Offset& b);
    // The table the search walks, built once (the first element table builds it) and never changed, so
    // that simulations on other threads may read it.
    static const std::vector<Offset>& OffsetTable();
    // The index of the nearest ETRD with life 0 other than index (distance |dx| + |dy| from the
    // particle's truncated position, ties to the first found), or -1. Takes the idle-electrode count on
    // its first call in a frame; on a busy field the offset table is tried before a scan of all slots.
    static int FindNearestIdleElectrode(Simulation* sim, int index);
};
