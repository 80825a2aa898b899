/*
 * Keeps the power state of a particle that destroys what enters it, and shows that state in red.
 * The step hands over to the rule in Element_CLNE and does nothing else, so a change to that rule
 * also changes this element. Both the step and the drawing work from the particle itself, without
 * looking at its neighbours here.
 */
#include "physics/element_types/Element_PVOD.h"

#include "physics/element_types/Element_CLNE.h"
#include "physics/element_types/StepHelpers.h"

#include <algorithm>

Element_PVOD::Element_PVOD()
{
    InternalName = "DEFAULT_PT_PVOD";
    Name = "PVOD";
    Colour = 0x792020;
    MenuVisible = 0;
    MenuSection = 2;
    Available = 1;
    Advection = 0.0f;
    AirDrag = -0.0f;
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
    Description = "Powered VOID. When activated, destroys entering particles.";
    Properties = ELEM_SOLID;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_PVOD::Step;
    DrawFunc = &Element_PVOD::Draw;
    IconFunc = nullptr;
}

int Element_PVOD::Step(Simulation* sim, int index, int x, int y, int, int, Particle*,
                       int32_t (*)[kFieldWidth])
{
    Element_CLNE::FollowPower(sim, index, x, y);
    return 0;
}

// Red grows by 16 for each point of life up to 10, so life 10 adds 160 and life 3 adds 48.
int Element_PVOD::Draw(RendererState*, const Particle* particle, int, int, int*, int*, int* colourR, int*,
                       int*, int*, int*, int*, int*)
{
    *colourR = step::ClampToInt(*colourR + 16 * static_cast<int64_t>(std::min(particle->life, 10)));
    return 0;
}
