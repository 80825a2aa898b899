/*
 * Trades one grain of powder for one converted water particle, which then carries on spreading by
 * itself as FRZW. Other changes, to snow, ice or FRZW, come from the pressure and temperature
 * limits in the constructor. The step's result tells the caller whether the powder still exists.
 */
#include "physics/element_types/Element_FRZZ.h"

#include "physics/Simulation.h"
#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"

Element_FRZZ::Element_FRZZ()
{
    InternalName = "DEFAULT_PT_FRZZ";
    Name = "FRZZ";
    Colour = 0xC0E0FF;
    MenuVisible = 0;
    MenuSection = 8;
    Available = 1;
    Advection = 0.7f;
    AirDrag = 0.01f;
    AirLoss = 0.96f;
    Loss = 0.9f;
    Collision = -0.1f;
    Gravity = 0.05f;
    Diffusion = 0.01f;
    HotAir = -0.00005f;
    Falldown = 1;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 20;
    Weight = 50;
    Temperature = 253.15f;
    HeatConduct = 46;
    Description = "Freeze powder. When melted, forms ice that always cools. Spreads with regular water.";
    Properties = ELEM_POWDER;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    // Compression gives SNOW, cold below 50 gives ICEI and warmth above 273.15 gives FRZW, all
    // without Step.
    HighPressure = 1.8f;
    HighPressureTransition = PT_SNOW;
    LowTemperature = 50.0f;
    LowTemperatureTransition = PT_ICEI;
    HighTemperature = 273.15f;
    HighTemperatureTransition = PT_FRZW;
    StepFunc = &Element_FRZZ::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

int Element_FRZZ::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*particleMap)[kFieldWidth])
{
    const bool spent = step::ScanNeighbours(x, y, 1, particleMap, true,
                                            [&](int nx, int ny, int32_t entry)
                                            {
                                                const int neighbour = MapEntryIndex(entry);
                                                // Each water neighbour has a one in twenty chance;
                                                // anything else is passed over and the scan goes on.
                                                if (MapEntryType(entry) != PT_WATR || !step::OneIn(20))
                                                {
                                                    return false;
                                                }
                                                if (step::Become(sim, neighbour, nx, ny, PT_FRZW))
                                                {
                                                    // A life of 100 brings the life-based freezing
                                                    // chance in FRZW's step down to zero, so fresh
                                                    // freeze water stays liquid at first and has time to
                                                    // spread.
                                                    particles[neighbour].life = 100;
                                                }
                                                sim->RemoveParticle(index);
                                                // Ending the scan here limits a grain to one
                                                // conversion and keeps the callback from running
                                                // again for a removed particle.
                                                return true;
                                            });
    return spent ? 1 : 0;
}
