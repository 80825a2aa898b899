/*
 * Sets up a conducting solid metal and lets it rust. Step looks at the directly adjacent cells,
 * draws a chance that depends on what it finds, and turns the iron into PT_BMTL if a draw
 * succeeds. Apart from that, heat turns it to PT_LAVA at 1687 K.
 */
#include "physics/element_types/Element_IRON.h"

#include "physics/element_types/StepHelpers.h"

#include "physics/tables/ElementIds.h"

Element_IRON::Element_IRON()
{
    InternalName = "DEFAULT_PT_IRON";
    Name = "IRON";
    Colour = 0x707070;
    MenuVisible = 0;
    MenuSection = 9;
    Available = 1;
    Advection = 0.0f;
    AirDrag = 0.0f;
    AirLoss = 0.9f;
    Loss = 0.0f;
    Collision = 0.0f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 1;
    Hardness = 50;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 251;
    Description = "Rusts with salt, can be used for electrolysis of WATR.";
    Properties = ELEM_SOLID | ELEM_CONDUCTOR | ELEM_GLOWS_WHEN_HOT | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 1687.0f;
    HighTemperatureTransition = PT_LAVA;
    StepFunc = &Element_IRON::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

int Element_IRON::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*particleMap)[kFieldWidth])
{
    // Iron does not rust while its life is above zero; the neighbours are not even looked at until
    // it has run out.
    if (particles[index].life != 0)
    {
        return 0;
    }
    const bool rusts = step::ScanNeighbours(x, y, 1, particleMap, false,
                                            [&](int, int, int32_t entry)
                                            {
                                                // Empty cells are passed to this scan too, so an
                                                // entry of 0 is sorted out before it is decoded and
                                                // falls to the default case.
                                                switch (entry == 0 ? 0 : MapEntryType(entry))
                                                {
                                                case PT_WATR:
                                                    // Each neighbour gets its own draw, so contact adds
                                                    // up: two PT_SALT neighbours give 1 - (46/47)^2,
                                                    // about 4.2 percent per step. Liquid oxygen needs no
                                                    // draw and rusts the iron at once.
                                                    return Random() % 1200 == 0;
                                                case PT_SALT:
                                                    return Random() % 47 == 0;
                                                case PT_SLTW:
                                                    return Random() % 67 == 0;
                                                case PT_LO2:
                                                    return true;
                                                case PT_O2:
                                                    return Random() % 250 == 0;
                                                default:
                                                    return false;
                                                }
                                            });
    // If the change fails, the particle stays iron with its tmp untouched and can try again on a
    // later step.
    if (rusts && step::Become(sim, index, x, y, PT_BMTL))
    {
        // Gives the rusted metal a tmp from 20 to 29, so pieces that rust together do not all
        // carry the same value.
        particles[index].tmp = Random() % 10 + 20;
    }
    return 0;
}
