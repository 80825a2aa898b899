/*
 * Turns a PSCN spark into NSCN sparks some frames later, the wait being set by temperature. Step
 * holds the remaining frames in life: it counts down first, then scans the neighbours, where a
 * spark can start the wait, other DLAY can share it and NSCN is sparked on the frame it runs out.
 * Draw derives the brightness from the same life and temperature.
 */
#include "physics/element_types/Element_DLAY.h"

#include "physics/element_types/StepHelpers.h"

Element_DLAY::Element_DLAY()
{
    InternalName = "DEFAULT_PT_DLAY";
    Name = "DLAY";
    Colour = 0x753590;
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
    Temperature = 277.15f;
    HeatConduct = 0;
    Description = "Conducts with temperature-dependent delay. (use HEAT/COOL).";
    Properties = ELEM_SOLID;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_DLAY::Step;
    DrawFunc = &Element_DLAY::Draw;
    IconFunc = nullptr;
}

namespace
{
constexpr float kShortestDelayTemperature = 274.15f;
} // namespace

int Element_DLAY::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*particleMap)[kFieldWidth])
{
    Particle& self = particles[index];
    // Taken before the countdown because 1 here marks the frame the wait ends on; life itself is 0
    // when idle too, and the scan below may refill it.
    const int lifeAtStart = self.life;
    if (self.life > 0)
    {
        self.life--;
    }
    if (self.temp <= kShortestDelayTemperature)
    {
        // At this floor 274.15 - 272.65 = 1.5 is cut to a life of 1. At 273.15 K it would be cut
        // to 0 and no wait would start.
        self.temp = kShortestDelayTemperature;
    }
    step::ScanNeighbours(
        x, y, 2, particleMap, true,
        [&](int nx, int ny, int32_t entry)
        {
            const int otherIndex = MapEntryIndex(entry);
            Particle& other = particles[otherIndex];
            if (sim->TypeBetween(otherIndex, index, PT_INSL) == PT_INSL)
            {
                return false;
            }
            switch (MapEntryType(entry))
            {
            case PT_SPRK:
                // Only an idle DLAY takes a spark, so further sparks don't prolong a running wait.
                // At 277.15 K, 4.5 is cut to 4 frames.
                if (self.life == 0 && other.life >= 1 && other.life <= 3 && other.ctype == PT_PSCN)
                {
                    self.life = static_cast<int>(static_cast<double>(self.temp) - 272.65);
                }
                break;
            case PT_DLAY:
                // Whether the other delay has counted down already in this frame's pass.
                if (self.life == 0 && other.life != 0)
                {
                    // A neighbour with a higher index still has its countdown to come: from its 5
                    // this one takes 4, and both then stand at 4. A neighbour at 1 gives 0, so a
                    // delay that has just run out isn't restarted by it.
                    self.life = index < otherIndex ? step::ClampToInt(static_cast<int64_t>(other.life) - 1)
                                                   : other.life;
                }
                else if (self.life != 0 && other.life == 0)
                {
                    other.life = index < otherIndex ? step::ClampToInt(static_cast<int64_t>(self.life) + 1)
                                                    : self.life;
                }
                break;
            case PT_NSCN:
                if (lifeAtStart == 1)
                {
                    sim->CreateParticle(kCreateWherePossible, nx, ny, PT_SPRK, -1);
                }
                break;
            default:
                break;
            }
            return false;
        });
    return 0;
}

// Scales life against nearly the full wait: at 277.15 K a life of 4 adds 100 to each channel and a
// life of 2 adds 50.
int Element_DLAY::Draw(RendererState*, const Particle* particle, int, int, int*, int*, int* colourR,
                       int* colourG, int* colourB, int*, int*, int*, int*)
{
    // At 273.15 K the quotient is infinite or not a number; the truncation holds it within the int range.
    const int brightness =
        step::TruncateToInt(particle->life / (static_cast<double>(particle->temp) - 273.15) * 100.0);
    *colourR = step::ClampToInt(static_cast<int64_t>(*colourR) + brightness);
    *colourG = step::ClampToInt(static_cast<int64_t>(*colourG) + brightness);
    *colourB = step::ClampToInt(static_cast<int64_t>(*colourB) + brightness);
    return 0;
}
