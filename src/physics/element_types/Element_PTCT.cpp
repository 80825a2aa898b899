/*
 * Defines a solid conductor that melts into lava at high temperature and updates itself in two
 * delegated parts. CoolDown belongs to NTCT, so a change there affects this element too, and the
 * surround recipe is the same helper the portals call, with a different product.
 */
#include "physics/element_types/Element_PTCT.h"

#include "physics/element_types/Element_NTCT.h"

#include "physics/tables/ElementIds.h"

Element_PTCT::Element_PTCT()
{
    InternalName = "DEFAULT_PT_PTCT";
    Name = "PTCT";
    Colour = 0x405050;
    MenuVisible = 0;
    MenuSection = 1;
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
    Hardness = 1;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 251;
    Description = "Semi-conductor. Only conducts electricity when cold. (Less than 100C)";
    Properties = ELEM_SOLID | ELEM_CONDUCTOR | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 1687.0f;
    HighTemperatureTransition = PT_LAVA;
    StepFunc = &Element_PTCT::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

int Element_PTCT::Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                       Particle* particles, int32_t (*particleMap)[kFieldWidth])
{
    // Gets just this particle, not the map or the simulation, and runs first, so the recipe sees
    // the particle after any change made here. The recipe's result becomes the result of the step.
    Element_NTCT::CoolDown(particles[index]);
    return SurroundRecipe(sim, index, x, y, emptyNeighbours, otherNeighbours, particles, particleMap, PT_ETRD,
                          PT_PSNS, 0);
}
