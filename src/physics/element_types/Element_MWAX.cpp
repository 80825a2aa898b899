/*
 * Describes liquid wax, which changes in two ways: the temperature limits in the table turn it
 * solid or set it alight, and the step turns it into an explosive when it touches NITR. The step
 * uses up one NITR particle for each wax particle it changes.
 */
#include "physics/element_types/Element_MWAX.h"

#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"

Element_MWAX::Element_MWAX()
{
    InternalName = "DEFAULT_PT_MWAX";
    Name = "MWAX";
    Colour = 0xE0E0AA;
    MenuVisible = 0;
    MenuSection = 7;
    Available = 1;
    Advection = 0.3f;
    AirDrag = 0.02f;
    AirLoss = 0.95f;
    Loss = 0.8f;
    Collision = 0.0f;
    Gravity = 0.15f;
    Diffusion = 0.0f;
    HotAir = 0.000001f;
    Falldown = 2;
    Flammable = 5;
    Explosive = 0;
    Meltable = 0;
    Hardness = 2;
    Weight = 25;
    Temperature = 323.15f;
    HeatConduct = 44;
    Description = "Liquid Wax. Hardens into WAX at 45 degrees.";
    Properties = ELEM_LIQUID;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    // New wax starts at 323.15 K, about 5 K above this limit, so it begins liquid and has to lose
    // heat before it becomes WAX.
    LowTemperature = 318.0f;
    LowTemperatureTransition = PT_WAX;
    HighTemperature = 673.0f;
    HighTemperatureTransition = PT_FIRE;
    StepFunc = &Element_MWAX::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

int Element_MWAX::Step(Simulation* sim, int index, int x, int y, int, int, Particle*,
                       int32_t (*particleMap)[kFieldWidth])
{
    const bool madeExplosive = step::ScanNeighbours(x, y, 1, particleMap, true,
                                                    [&](int, int, int32_t entry)
                                                    {
                                                        if (MapEntryType(entry) != PT_NITR)
                                                        {
                                                            return false;
                                                        }
                                                        // The wax is remade in its own slot and the NITR is
                                                        // deleted. The map entry was passed by value, so it
                                                        // still names the NITR after the remake.
                                                        step::Recreate(sim, index, x, y, PT_PLEX);
                                                        sim->RemoveParticle(MapEntryIndex(entry));
                                                        return true;
                                                    });
    // 1 reports that the slot at index was given over to PLEX.
    return madeExplosive ? 1 : 0;
}
