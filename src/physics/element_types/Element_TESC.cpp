/*
 * Describes a solid conductor whose step is a single recipe: it hands its surroundings to
 * SurroundRecipe, which turns it into EMP when SWCH rings it.
 */
#include "physics/element_types/Element_TESC.h"

#include "physics/tables/ElementIds.h"

Element_TESC::Element_TESC()
{
    InternalName = "DEFAULT_PT_TESC";
    Name = "TESC";
    Colour = 0x707040;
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
    Meltable = 0;
    Hardness = 1;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 251;
    Description = "Tesla coil! Creates lightning when sparked.";
    // ELEM_CONDUCTOR is what lets Element_THDR::Step spark this element, provided its life is 0
    // and its ctype is not SPRK. ELEM_LIFE_COUNTDOWN keeps the counting down of life out of Step.
    Properties = ELEM_SOLID | ELEM_CONDUCTOR | ELEM_GLOWS_WHEN_HOT | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_TESC::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

int Element_TESC::Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                       Particle* particles, int32_t (*particleMap)[kFieldWidth])
{
    // The ring element is passed first and the element it produces second, so swapping them would
    // change the recipe.
    return SurroundRecipe(sim, index, x, y, emptyNeighbours, otherNeighbours, particles, particleMap, PT_SWCH,
                          PT_EMP, 0);
}
