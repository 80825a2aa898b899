/*
 * Drives the gravity field from a powered particle, using the helpers of Element_PUMP for
 * countdown, target and power sharing, so a change to those helpers changes this pump too. A life
 * of 10 means on, and only then does the step write gravity mass and share its state. Draw shows
 * the same life as brightness.
 */
#include "physics/element_types/Element_GPMP.h"

#include "physics/element_types/Element_PUMP.h"
#include "physics/element_types/StepHelpers.h"

#include <algorithm>

Element_GPMP::Element_GPMP()
{
    InternalName = "DEFAULT_PT_GPMP";
    Name = "GPMP";
    Colour = 0x0A3B3B;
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
    Temperature = 273.15f;
    HeatConduct = 0;
    Description = "Gravity pump. Changes gravity to its temp when activated. (use HEAT/COOL)";
    Properties = ELEM_SOLID;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_GPMP::Step;
    DrawFunc = &Element_GPMP::Draw;
    IconFunc = nullptr;
}

int Element_GPMP::Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                       Particle* particles, int32_t (*particleMap)[kFieldWidth])
{
    Particle& self = particles[index];
    Element_PUMP::CountDownUnlessOn(self);
    // Tested after the countdown, so a pump whose life has just been lowered no longer acts in
    // this step.
    if (self.life == 10)
    {
        const float target = Element_PUMP::HoldTarget(self);
        // The mass is set, not added: pumps in one cell replace each other's value. A target of
        // 100 gives 20.
        sim->gravityMass[y / kCellSize][x / kCellSize] = 0.2f * target;
        Element_PUMP::SharePowerState(particles, particleMap, index, x, y);
    }
    return SurroundRecipe(sim, index, x, y, emptyNeighbours, otherNeighbours, particles, particleMap, PT_PUMP,
                          PT_RPEL, 0);
}

int Element_GPMP::Draw(RendererState*, const Particle* particle, int, int, int*, int*, int*, int* colourG,
                       int* colourB, int*, int*, int*, int*)
{
    // Life is capped at 10, so the most added is 190; life 5 adds 95. Red is left alone, which
    // makes the tint cyan.
    const int64_t glow = 19 * static_cast<int64_t>(std::min(particle->life, 10));
    *colourG = step::ClampToInt(*colourG + glow);
    *colourB = step::ClampToInt(*colourB + glow);
    return 0;
}
