/*
 * Defines a heavy powder that melts to lava and changes when it touches certain neighbours. Each
 * step makes one scan of the adjacent particles, which either weathers the stone beside water at
 * once or only notes dust and salt. The mixing into PT_CLST waits until the scan is over, so
 * weathering wins when both could happen.
 */
#include "physics/element_types/Element_STNE.h"

#include "physics/Simulation.h"
#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"

Element_STNE::Element_STNE()
{
    InternalName = "DEFAULT_PT_STNE";
    Name = "STNE";
    Colour = 0xA0A0A0;
    MenuVisible = 1;
    MenuSection = 8;
    Available = 1;
    Advection = 0.4f;
    AirDrag = 0.04f;
    AirLoss = 0.94f;
    Loss = 0.95f;
    Collision = -0.1f;
    Gravity = 0.3f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 1;
    Flammable = 0;
    Explosive = 0;
    Meltable = 5;
    Hardness = 1;
    Weight = 90;
    Temperature = 295.15f;
    HeatConduct = 150;
    Description = "Heavy particles. Meltable.";
    Properties = ELEM_POWDER;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 983.0f;
    HighTemperatureTransition = PT_LAVA;
    StepFunc = &Element_STNE::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

int Element_STNE::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*particleMap)[kFieldWidth])
{
    // -1 means none found, since 0 is a valid particle index. With several of a kind nearby, the
    // last one scanned is kept.
    int lastDust = -1;
    int lastSalt = -1;
    const bool weathered =
        step::ScanNeighbours(x, y, 1, particleMap, true,
                             [&](int, int, int32_t entry)
                             {
                                 switch (MapEntryType(entry))
                                 {
                                 case PT_DUST:
                                     lastDust = MapEntryIndex(entry);
                                     return false;
                                 case PT_SALT:
                                     lastSalt = MapEntryIndex(entry);
                                     return false;
                                 case PT_WATR:
                                     // The heat tested is the water's, not the stone's. The slot
                                     // test stands in for chance but is fixed: slots 0, 20 and 40
                                     // can turn to salt, while slot 7 never does however long it
                                     // waits.
                                     if (particles[index].temp >= 323.15f && index % 20 == 0)
                                     {
                                         step::Recreate(sim, index, x, y, PT_SALT);
                                         return true;
                                     }
                                     // Pressure is read at the stone's own position and must
                                     // exceed 2. Slot 30 can pass here but not above; slot 40 can
                                     // pass both and becomes salt if the water is hot, as that
                                     // test comes first.
                                     if (step::CellPressure(sim, x, y) > 2.0f && index % 10 == 0)
                                     {
                                         step::Recreate(sim, index, x, y, PT_SAND);
                                         return true;
                                     }
                                     return false;
                                 default:
                                     return false;
                                 }
                             });
    if (weathered)
    {
        return 1;
    }
    // Both ingredients are required; with just one, nothing is consumed and the stone stays as it
    // is.
    if (lastDust >= 0 && lastSalt >= 0)
    {
        step::Recreate(sim, index, x, y, PT_CLST);
        sim->RemoveParticle(lastDust);
        sim->RemoveParticle(lastSalt);
        return 1;
    }
    return 0;
}
