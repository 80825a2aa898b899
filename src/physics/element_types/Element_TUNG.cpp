/*
 * Defines tungsten and runs its heat, pressure and glow behaviour. A step first tests for heat
 * damage, where oxygen in the neighbourhood lowers the threshold and removes the random delay, and
 * ends early if that path is taken. Otherwise it compares the cell pressure with the value kept
 * from an earlier step and breaks the metal on a jump. Step and Draw read the melting point from
 * the element table, so a changed table entry moves both.
 */
#include "physics/element_types/Element_TUNG.h"

#include "physics/element_types/StepHelpers.h"
#include "physics/tables/PixelMode.h"
#include "physics/tables/RendererState.h"

#include <algorithm>
#include <cmath>

Element_TUNG::Element_TUNG()
{
    InternalName = "DEFAULT_PT_TUNG";
    Name = "TUNG";
    Colour = 0x505050;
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
    Description = "Tungsten. Brittle metal with a very high melting point.";
    Properties = ELEM_SOLID | ELEM_CONDUCTOR | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    // No transition goes with this limit because Step does the melting itself, by chance and with
    // several outcomes.
    HighTemperature = 3695.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_TUNG::Step;
    DrawFunc = &Element_TUNG::Draw;
    IconFunc = nullptr;
}

namespace
{
// Draw falls back on this when it has no simulation to ask, so it must match HighTemperature
// above.
constexpr float kMeltingPoint = 3695.0f;

bool TouchesOxygen(int x, int y, int32_t (*particleMap)[kFieldWidth])
{
    return step::ScanNeighbours(x, y, 1, particleMap, true,
                                [](int, int, int32_t entry) { return MapEntryType(entry) == PT_O2; });
}
} // namespace

int Element_TUNG::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*particleMap)[kFieldWidth])
{
    Particle& self = particles[index];
    const float meltingPoint = sim->elements[PT_TUNG].HighTemperature;
    const bool splitting = self.temp > 2400.0f && TouchesOxygen(x, y, particleMap);
    // Heat alone passes one step in 20, while contact with oxygen above 2400 K passes at once.
    if ((self.temp > meltingPoint && Random() % 20 == 0) || splitting)
    {
        if (Random() % 50 == 0)
        {
            step::CellPressure(sim, x, y) += 50.0f;
            if (splitting)
            {
                // With the 3695 K limit this gives 3895 to 4494 K before clamping, so the burst
                // particle stays above the melting point.
                self.temp = ClampTemperature(meltingPoint + 200 + Random() % 600);
            }
            self.vx += Random() % 100 - 50;
            self.vy += Random() % 100 - 50;
            return 1;
        }
        if (Random() % 100 == 0)
        {
            if (step::Become(sim, index, x, y, PT_FIRE))
            {
                self.life = Random() % 500;
            }
            return 1;
        }
        if (step::Become(sim, index, x, y, PT_LAVA))
        {
            self.ctype = PT_TUNG;
        }
        return 1;
    }
    // The old sample must move to pavg0 before pavg1 is overwritten, or the change would come out
    // as zero.
    self.pavg0 = self.pavg1;
    self.pavg1 = step::CellPressure(sim, x, y);
    const float change = self.pavg1 - self.pavg0;
    // A rise from 1.0 to 1.6 breaks the metal, while a slow drift of 0.5 or less between samples
    // does not.
    if (change < -0.5f || change > 0.5f)
    {
        if (step::Become(sim, index, x, y, PT_BRMT))
        {
            self.ctype = PT_TUNG;
        }
        return 1;
    }
    return 0;
}

int Element_TUNG::Draw(RendererState* renderer, const Particle* particle, int, int, int* pixelMode, int*,
                       int* colourR, int* colourG, int* colourB, int* fireA, int* fireR, int* fireG,
                       int* fireB)
{
    const float meltingPoint = renderer && renderer->simulation
                                   ? renderer->simulation->elements[PT_TUNG].HighTemperature
                                   : kMeltingPoint;
    // The factor is pi / 1500, so the 1500 K below the melting point map to -pi/2 up to pi/2.
    const double angle =
        (particle->temp - (meltingPoint - 1500)) * 0.0020943951023931952 - 1.5707963267948966;
    if (angle > -1.5707963267948966)
    {
        // The cap holds the glow at its peak above the melting point, where the sine would fall
        // again. At 2945 K the sine is 0 and red gains 258; at 3695 K it gains 516.
        const double s = sin(std::min(angle, 1.5707963267948966));
        *fireR = static_cast<int>(258 * (s + 1));
        *fireG = static_cast<int>(156 * (s + 1));
        *fireB = static_cast<int>(112 * (s + 1));
        *fireA = 30;
        *colourR += *fireR;
        *colourG += *fireG;
        *colourB += *fireB;
        *pixelMode |= PixelMode::FireAdd;
    }
    return 0;
}
