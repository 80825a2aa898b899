/*
 * Changes one particle's type by what lies near it and by the air pressure of its cell, with no
 * temperature involved. The step reads the particle's type and pressure once, picks a case by that
 * type, and either compares the pressure with a limit or scans the nearby pixels, drawing a chance
 * for each neighbour that matters. Changes go through the simulation's ChangeParticleType.
 */
#include "physics/Simulation.h"
#include "physics/element_types/StepHelpers.h"
#include "physics/tables/Element.h"
#include "physics/tables/ElementIds.h"

#include <cstdlib>

namespace
{
// Salt water is not counted, so ice and snow leave it alone; the vapour case adds it by hand.
bool IsWater(int type)
{
    return type == PT_WATR || type == PT_DSTW;
}

bool IsHeatSource(int type)
{
    return type == PT_FIRE || type == PT_LAVA;
}

// Calls visit for every pixel of the 5 x 5 block around (x, y) but its centre that lies in the field,
// x offsets outermost.
template <typename Visit> void ForEachNearbyPixel(int x, int y, Visit visit)
{
    for (int dx = -2; dx <= 2; dx++)
    {
        for (int dy = -2; dy <= 2; dy++)
        {
            const int nx = x + dx;
            const int ny = y + dy;
            if ((dx != 0 || dy != 0) && nx >= 0 && nx < kFieldWidth && ny >= 1 && ny < kFieldHeight)
            {
                visit(nx, ny);
            }
        }
    }
}
} // namespace

int Element::LegacyModeStep(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                            int32_t (*particleMap)[kFieldWidth])
{
    // Kept from before any change: a scan goes on under the starting type's rules even after the
    // particle has become something else.
    const int type = particles[index].type;
    const float cellPressure = step::CellPressure(sim, x, y);
    auto become = [&](int newType) { sim->ChangeParticleType(index, x, y, newType); };
    // Both the particle and the neighbour at (nx, ny) become newType.
    auto bothBecome = [&](int nx, int ny, int newType)
    {
        become(newType);
        // Takes the index from the map entry, so callers first check that the pixel holds the type
        // they want.
        sim->ChangeParticleType(MapEntryIndex(particleMap[ny][nx]), nx, ny, newType);
    };
    auto typeAt = [&](int nx, int ny) { return MapEntryType(particleMap[ny][nx]); };

    switch (type)
    {
    case PT_WATR:
    case PT_DSTW:
        ForEachNearbyPixel(x, y,
                           [&](int nx, int ny)
                           {
                               // Each hot neighbour gets its own draw: with three of them the
                               // chance is 1 - 0.9^3, about 27%.
                               if (IsHeatSource(typeAt(nx, ny)) && step::OneIn(10))
                               {
                                   become(PT_WTRV);
                               }
                           });
        break;
    case PT_OIL:
        // Oil turns below -6 and gas turns back only above 6, so in between both stay as they are.
        if (cellPressure < -6.0f)
        {
            become(PT_GAS);
        }
        break;
    case PT_GAS:
        if (cellPressure > 6.0f)
        {
            become(PT_OIL);
        }
        break;
    case PT_ICEI:
        ForEachNearbyPixel(x, y,
                           [&](int nx, int ny)
                           {
                               if (IsWater(typeAt(nx, ny)) && step::OneIn(1000))
                               {
                                   bothBecome(nx, ny, PT_ICEI);
                               }
                           });
        break;
    case PT_SNOW:
        ForEachNearbyPixel(x, y,
                           [&](int nx, int ny)
                           {
                               if (!IsWater(typeAt(nx, ny)))
                               {
                                   // Leaves this pixel only; the scan goes on with the next.
                                   return;
                               }
                               if (step::OneIn(1000))
                               {
                                   bothBecome(nx, ny, PT_ICEI);
                               }
                               // The remainders 0 to 14 pass, 15 in 1000. This draw is made even
                               // when the one above froze the pair, and then melting has the last
                               // word on this particle.
                               if (Random() % 1000 <= 14)
                               {
                                   become(PT_WATR);
                               }
                           });
        break;
    case PT_WTRV:
        ForEachNearbyPixel(x, y,
                           [&](int nx, int ny)
                           {
                               const int neighbour = typeAt(nx, ny);
                               if ((IsWater(neighbour) || neighbour == PT_SLTW) && step::OneIn(1000))
                               {
                                   bothBecome(nx, ny, PT_WATR);
                               }
                               if ((neighbour == PT_SNOW || neighbour == PT_ICEI) && step::OneIn(1000))
                               {
                                   become(PT_WATR);
                                   // Drawn only after the first success, so the neighbour melts
                                   // about once in a million tries.
                                   if (step::OneIn(1000))
                                   {
                                       sim->ChangeParticleType(MapEntryIndex(particleMap[ny][nx]), nx, ny,
                                                               PT_WATR);
                                   }
                               }
                           });
        // Tested after the scan, so high pressure overrides what the scan chose.
        if (cellPressure > 4.0f)
        {
            become(PT_DSTW);
        }
        break;
    case PT_SLTW:
        ForEachNearbyPixel(x, y,
                           [&](int nx, int ny)
                           {
                               if (IsHeatSource(typeAt(nx, ny)) && step::OneIn(10))
                               {
                                   // Salt is left when both low bits are zero, one time in four. A
                                   // later hot neighbour can draw again and replace the result.
                                   become((Random() & 3) != 0 ? PT_WTRV : PT_SALT);
                               }
                           });
        break;
    case PT_DESL:
        if (cellPressure > 12.0f)
        {
            become(PT_FIRE);
            // Life is set only if the change really gave fire; it lies between 120 and 169.
            if (particles[index].type == PT_FIRE)
            {
                particles[index].life = Random() % 50 + 120;
            }
        }
        break;
    default:
        break;
    }
    return 0;
}
