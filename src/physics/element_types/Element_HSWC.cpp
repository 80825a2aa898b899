/*
 * Runs a solid switch whose whole state is its life: kOnLife is on, 1 to 9 is switching off, and 0
 * is off. Step spreads both changes to switches within two cells, and Draw shows the same life as
 * a red tint. BlocksHeat in the header reads that life too, so a switch that is counting down
 * already blocks heat.
 */
#include "physics/element_types/Element_HSWC.h"

#include "physics/element_types/StepHelpers.h"

#include <algorithm>

Element_HSWC::Element_HSWC()
{
    InternalName = "DEFAULT_PT_HSWC";
    Name = "HSWC";
    Colour = 0x3B0A0A;
    MenuVisible = 0;
    MenuSection = 2;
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
    Description = "Heat switch. Conducts heat only when activated.";
    // ELEM_LIFE_COUNTDOWN is left out because Step lowers the life itself, and a switch that is on
    // must hold its value.
    Properties = ELEM_SOLID;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_HSWC::Step;
    DrawFunc = &Element_HSWC::Draw;
    IconFunc = nullptr;
}

int Element_HSWC::Step(Simulation*, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*particleMap)[kFieldWidth])
{
    Particle& self = particles[index];
    // A switch that is on does not count down by itself; it stays at 10 until a neighbour that is
    // switching off pulls it to 9.
    if (self.life == kOnLife)
    {
        step::ScanNeighbours(x, y, 2, particleMap, true,
                             [&](int, int, int32_t entry)
                             {
                                 Particle& other = particles[MapEntryIndex(entry)];
                                 if (MapEntryType(entry) == PT_HSWC)
                                 {
                                     // With a neighbour at 5, this switch drops to 9 and then
                                     // needs nine more steps to reach 0. The scan goes on, so off
                                     // neighbours met later in it are still switched on.
                                     if (other.life >= 1 && other.life < kOnLife)
                                     {
                                         self.life = kOnLife - 1;
                                     }
                                     else if (other.life == 0)
                                     {
                                         other.life = kOnLife;
                                     }
                                 }
                                 return false;
                             });
    }
    else if (self.life > 0)
    {
        self.life--;
    }
    return 0;
}

// Adds 19 to red for each point of life, at most 190. From the table's red of 59 a full switch
// reaches 249. The 64-bit sum cannot overflow before it is clamped.
int Element_HSWC::Draw(RendererState*, const Particle* particle, int, int, int*, int*, int* colourR, int*,
                       int*, int*, int*, int*, int*)
{
    *colourR = step::ClampToInt(*colourR + 19 * static_cast<int64_t>(std::min(particle->life, kOnLife)));
    return 0;
}
