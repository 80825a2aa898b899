/*
 * Defines the VOID element, whose step does nothing but offer it to one surround recipe. Ringed by
 * ETRD, it becomes PVOD.
 */
#include "physics/element_types/Element_VOID.h"

#include "physics/tables/ElementIds.h"

Element_VOID::Element_VOID()
{
    InternalName = "DEFAULT_PT_VOID";
    Name = "VOID";
    Colour = 0x790B0B;
    MenuVisible = 0;
    MenuSection = 11;
    Available = 1;
    Advection = 0.0f;
    AirDrag = -0.0f;
    AirLoss = 1.0f;
    Loss = 0.0f;
    Collision = 0.0f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    // The small negative value sets VOID apart from solids such as vine and tungsten, which have 0
    // here.
    HotAir = -0.0003f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 0;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 251;
    Description = "Hole, will drain away any particles.";
    Properties = ELEM_SOLID;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_VOID::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

int Element_VOID::Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                       Particle* particles, int32_t (*particleMap)[kFieldWidth])
{
    // The result goes back unchanged, so the caller learns whether the recipe was carried out.
    // Element_VIRS::Step also ends its step when this call returns nonzero.
    return SurroundRecipe(sim, index, x, y, emptyNeighbours, otherNeighbours, particles, particleMap, PT_ETRD,
                          PT_PVOD, 0);
}
