/*
 * Runs a clone block that emits its element while powered and falls apart once the air pressure
 * gets too high. The step first advances a break-up under way, then learns an element if no valid
 * one is held, and last either emits or lets the power fade. Power is kept in life, the element in
 * ctype and the break-up countdown in tmp2.
 */
#include "physics/element_types/Element_PBCN.h"

#include "physics/element_types/Element_CLNE.h"
#include "physics/element_types/Element_PUMP.h"
#include "physics/element_types/StepHelpers.h"

#include <algorithm>

Element_PBCN::Element_PBCN()
{
    InternalName = "DEFAULT_PT_PBCN";
    Name = "PBCN";
    Colour = 0x3B1D0A;
    MenuVisible = 0;
    MenuSection = 2;
    Available = 1;
    Advection = 0.0f;
    AirDrag = -0.0f;
    AirLoss = 0.97f;
    Loss = 0.5f;
    Collision = 0.0f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 12;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 251;
    Description = "Powered breakable clone.";
    Properties = ELEM_SOLID | ELEM_NOT_A_CTYPE;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_PBCN::Step;
    DrawFunc = &Element_PBCN::Draw;
    IconFunc = nullptr;
}

namespace
{
constexpr int kOn = 10;
} // namespace

int Element_PBCN::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*particleMap)[kFieldWidth])
{
    Particle& self = particles[index];
    // Once tmp2 is set, the countdown goes on even if the pressure falls back to 4 or less.
    if (self.tmp2 != 0 || step::CellPressure(sim, x, y) > 4.0f)
    {
        // A fresh countdown starts at 80 to 119; from 80, tmp2 becomes 79 in this step and the
        // particle is removed in the 80th.
        const int left = self.tmp2 != 0 ? self.tmp2 : 80 + Random() % 40;
        self.vx += 0.1f * sim->airVelocityX[y / kCellSize][x / kCellSize];
        self.vy += 0.1f * sim->airVelocityY[y / kCellSize][x / kCellSize];
        self.tmp2 = step::ClampToInt(static_cast<int64_t>(left) - 1);
        if (left == 1)
        {
            sim->RemoveParticle(index);
            return 1;
        }
    }
    if (!Element_CLNE::HoldsValidElement(sim, self))
    {
        Element_CLNE::LearnElement(sim, index, x, y, true);
    }
    if (self.life == kOn)
    {
        Element_PUMP::SharePowerState(particles, particleMap, index, x, y);
        if (Element_CLNE::IsAvailable(sim, self.ctype))
        {
            Element_CLNE::EmitPowered(sim, index, x, y);
        }
    }
    else if (self.life > 0)
    {
        // A life of 9 emits nothing and reaches 0 after nine steps, while 10 is not lowered here.
        self.life--;
    }
    return 0;
}

int Element_PBCN::Draw(RendererState*, const Particle* particle, int, int, int*, int*, int* colourR,
                       int* colourG, int*, int*, int*, int*, int*)
{
    // Capped at 10, so full power adds 100 to red and 50 to green, and a life of 4 adds 40 and 20.
    const int64_t glow = 10 * static_cast<int64_t>(std::min(particle->life, kOn));
    *colourR = step::ClampToInt(*colourR + glow);
    *colourG = step::ClampToInt(*colourG + glow / 2);
    return 0;
}
