#pragma once

#include "physics/Simulation.h"
#include "physics/tables/Element.h"

#include <algorithm>

// DTEC: Detector, creates a spark when something with its ctype is nearby.
class Element_DTEC : public Element
{
public:
    Element_DTEC();

    // Sparks around itself one frame after a particle of its ctype came within range; passes the wavelength
    // of light seen to touching filters.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);

    // Rules the detectors share.

    static constexpr int kMaxRange = 25;
    // The sensor's range, its tmp2, held at kMaxRange (and stored back when it was larger).
    static int Range(Particle& sensor);
    // Calls visit(particle, order) for every pixel within range of (x, y) inside the field but the centre:
    // for the particle there, else for the energy particle there. order is the pixel's place in a scan
    // with the x offsets outermost, for rules where a later pixel of that scan wins; the pixels are
    // visited row by row, which the maps are laid out in. A visit that returns true ends the scan.
    template <typename Visit> static void ScanRange(Simulation* sim, int x, int y, int range, Visit visit)
    {
        // A range below 0 sees nothing; one the property tool set far below 0 would overflow the bounds.
        if (range < 0)
        {
            return;
        }
        const int left = std::max(x - range, 0);
        const int right = std::min(x + range, kFieldWidth - 1);
        const int top = std::max(y - range, 0);
        const int bottom = std::min(y + range, kFieldHeight - 1);
        const int side = 2 * range + 1;
        for (int py = top; py <= bottom; py++)
        {
            const int32_t* particleRow = sim->particleMap[py];
            const int32_t* photonRow = sim->photonMap[py];
            for (int px = left; px <= right; px++)
            {
                int32_t entry = particleRow[px];
                if (entry == 0)
                {
                    entry = photonRow[px];
                }
                if (entry == 0 || (px == x && py == y))
                {
                    continue;
                }
                const int order = (px - x + range) * side + (py - y + range);
                if (visit(sim->particles[MapEntryIndex(entry)], order))
                {
                    return;
                }
            }
        }
    }
};
