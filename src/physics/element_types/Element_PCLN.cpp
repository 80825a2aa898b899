/*
 * Runs a clone block that emits its element while switched on. The step first lets FollowPower
 * act, then learns an element if the block holds no valid one, and emits if that element is
 * available and life is exactly 10. The drawing turns the same life into a glow.
 */
#include "physics/element_types/Element_PCLN.h"

#include "physics/element_types/Element_CLNE.h"
#include "physics/element_types/StepHelpers.h"

#include <algorithm>

Element_PCLN::Element_PCLN()
{
    InternalName = "DEFAULT_PT_PCLN";
    Name = "PCLN";
    Colour = 0x3B3B0A;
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
    Description = "Powered clone. When activated, duplicates any particles it touches.";
    Properties = ELEM_SOLID | ELEM_NOT_A_CTYPE;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_PCLN::Step;
    DrawFunc = &Element_PCLN::Draw;
    IconFunc = nullptr;
}

namespace
{
constexpr int kOn = 10;
} // namespace

int Element_PCLN::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*)[kFieldWidth])
{
    Element_CLNE::FollowPower(sim, index, x, y);
    // A reference, not a copy, so what LearnElement writes to this particle counts in the checks
    // below within the same step.
    const Particle& self = particles[index];
    if (!Element_CLNE::HoldsValidElement(sim, self))
    {
        Element_CLNE::LearnElement(sim, index, x, y, true);
    }
    if (!Element_CLNE::IsAvailable(sim, self.ctype))
    {
        return 0;
    }
    // A life from 1 to 9 emits nothing, though it still glows in Draw.
    if (self.life == kOn)
    {
        Element_CLNE::EmitPowered(sim, index, x, y);
    }
    return 0;
}

int Element_PCLN::Draw(RendererState*, const Particle* particle, int, int, int*, int*, int* colourR,
                       int* colourG, int*, int*, int*, int*, int*)
{
    // Life 10 adds 100 to both red and green, life 3 adds 30; larger values add no more than 100.
    const int64_t glow = 10 * static_cast<int64_t>(std::min(particle->life, kOn));
    *colourR = step::ClampToInt(*colourR + glow);
    *colourG = step::ClampToInt(*colourG + glow);
    return 0;
}
