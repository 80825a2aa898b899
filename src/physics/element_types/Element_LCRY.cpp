/*
 * Runs a crystal that brightens and dims in waves. A particle keeps its state in tmp, a brightness
 * counter in life and a copy of that counter in tmp2. Step moves the counter and pushes touching
 * crystals that rest in the opposite state into the same change. Draw takes the brightness from
 * tmp2 alone, so tmp2 has to be updated together with life during a ramp.
 */
#include "physics/element_types/Element_LCRY.h"

#include "physics/element_types/StepHelpers.h"
#include "physics/tables/PixelMode.h"
#include "physics/tables/RendererState.h"

#include <algorithm>

#include "physics/tables/ElementIds.h"

Element_LCRY::Element_LCRY()
{
    InternalName = "DEFAULT_PT_LCRY";
    Name = "LCRY";
    Colour = 0x505050;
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
    Description = "Liquid Crystal. Changes colour when charged. (PSCN Charges, NSCN Discharges)";
    Properties = ELEM_SOLID;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 1273.0f;
    HighTemperatureTransition = PT_BGLA;
    StepFunc = &Element_LCRY::Step;
    DrawFunc = &Element_LCRY::Draw;
    IconFunc = nullptr;
}

namespace
{
// Values of tmp. kOff and kOn are resting states and the other two are ramps between them. Step
// spreads only from a resting state into a ramp, so a crystal that is already ramping is not
// turned round by its neighbours.
enum CrystalState
{
    kOff = 0,
    kDischarging = 1,
    kCharging = 2,
    kOn = 3,
};
constexpr int kFullBrightness = 10;
constexpr int kBrightnessStep = 2;

// Every crystal among the eight neighbours in state from takes state to.
void SpreadState(Particle* particles, int32_t (*particleMap)[kFieldWidth], int x, int y, int from, int to)
{
    step::ScanNeighbours(x, y, 1, particleMap, true,
                         [&](int, int, int32_t entry)
                         {
                             Particle& other = particles[MapEntryIndex(entry)];
                             if (MapEntryType(entry) == PT_LCRY && other.tmp == from)
                             {
                                 other.tmp = to;
                             }
                             return false;
                         });
}
} // namespace

int Element_LCRY::Step(Simulation*, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*particleMap)[kFieldWidth])
{
    Particle& self = particles[index];
    switch (self.tmp)
    {
    case kDischarging:
        // Settling takes one step more than the ramp: life 2 drops to 0 in one step, and the next
        // step finds 0 and switches to kOff.
        if (self.life <= 0)
        {
            self.tmp = kOff;
        }
        else
        {
            self.life = std::max(0, self.life - kBrightnessStep);
            self.tmp2 = self.life;
        }
        SpreadState(particles, particleMap, x, y, kOn, kDischarging);
        break;
    case kOff:
        SpreadState(particles, particleMap, x, y, kOn, kDischarging);
        break;
    case kCharging:
        // From 0 the counter runs 2, 4, 6, 8, 10 in five steps; the sixth finds it above 9 and
        // settles on kOn.
        if (self.life > 9)
        {
            self.tmp = kOn;
        }
        else
        {
            self.life = std::min(kFullBrightness, self.life + kBrightnessStep);
            self.tmp2 = self.life;
        }
        SpreadState(particles, particleMap, x, y, kOff, kCharging);
        break;
    case kOn:
        SpreadState(particles, particleMap, x, y, kOff, kCharging);
        break;
    default:
        // A tmp outside the four states falls back to off with no charge, so the next step starts
        // from a known state.
        self.tmp = kOff;
        self.life = 0;
        break;
    }
    return 0;
}

int Element_LCRY::Draw(RendererState* renderer, const Particle* particle, int, int, int* pixelMode, int*,
                       int* colourR, int* colourG, int* colourB, int*, int*, int*, int*)
{
    const uint32_t decoration = particle->dcolour;
    const int alpha = static_cast<int>(decoration >> 24);
    const int red = static_cast<int>((decoration >> 16) & 0xFF);
    const int green = static_cast<int>((decoration >> 8) & 0xFF);
    const int blue = static_cast<int>(decoration & 0xFF);
    const bool nearBlack = alpha > 0xF9 && red <= 5 && green <= 5 && blue <= 5;
    // A decoration above 0xFFFFFF has a non-zero alpha byte, which is what counts as being
    // decorated here.
    if (renderer->decorationsShown && decoration > 0xFFFFFF && (!renderer->blackDecorationsOnly || nearBlack))
    {
        // The divisor goes from 10 at tmp2 0 to 1 at tmp2 9 or more, so it is never zero. A red of
        // 200 shows as 20 when off and as 200 when full.
        const int64_t dimming = particle->tmp2 <= 9 ? 10 - static_cast<int64_t>(particle->tmp2) : 1;
        *colourR = static_cast<int>(red / dimming);
        *colourG = static_cast<int>(green / dimming);
        *colourB = static_cast<int>(blue / dimming);
    }
    else
    {
        // Undecorated grey goes from 80 at tmp2 0 to 180 at tmp2 10 or more.
        const int grey =
            step::ClampToInt(10 * static_cast<int64_t>(std::min(particle->tmp2, kFullBrightness)) + 80);
        *colourR = grey;
        *colourG = grey;
        *colourB = grey;
    }
    *pixelMode |= PixelMode::NoDecoration;
    return 0;
}
