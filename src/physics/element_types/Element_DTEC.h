#pragma once

#include "physics/Element.h"
#include "physics/ParticlePixel.h"
#include "physics/Simulation.h"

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
    // Calls visit(particle) for every pixel within range of (x, y) inside the field, x offsets
    // outermost, skipping the centre: for the particle there, else for the energy particle there.
    template <typename Visit> static void ScanRange(Simulation* sim, int x, int y, int range, Visit visit)
    {
        for (int rx = -range; rx <= range; rx++)
        {
            for (int ry = -range; ry <= range; ry++)
            {
                if ((rx == 0 && ry == 0) || !IsFieldPixel(x + rx, y + ry))
                {
                    continue;
                }
                int32_t entry = sim->particleMap[y + ry][x + rx];
                if (entry == 0)
                {
                    entry = sim->photonMap[y + ry][x + rx];
                }
                if (entry != 0)
                {
                    visit(sim->particles[MapEntryIndex(entry)]);
                }
            }
        }
    }
};
