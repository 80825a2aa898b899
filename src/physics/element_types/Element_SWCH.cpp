/*
 * Sets up a solid whose on or off state lives in its life value and spreads from switch to switch.
 * Each step first moves the countdown on, then lets neighbours within two pixels change the state
 * or spark the switch, then lets crossed rays toggle it, and last tries the ring recipe. These
 * stages share life, so a later one sees what an earlier one wrote in the same step.
 */
#include "physics/element_types/Element_SWCH.h"

#include "physics/element_types/StepHelpers.h"
#include "physics/tables/PixelMode.h"

Element_SWCH::Element_SWCH()
{
    InternalName = "DEFAULT_PT_SWCH";
    Name = "SWCH";
    Colour = 0x103B11;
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
    Description = "Only conducts when switched on. (PSCN switches on, NSCN switches off)";
    // Neither ELEM_CONDUCTOR nor ELEM_LIFE_COUNTDOWN is set, so Step handles sparking and the
    // countdown itself.
    Properties = ELEM_SOLID;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_SWCH::Step;
    DrawFunc = &Element_SWCH::Draw;
    IconFunc = nullptr;
}

namespace
{
// A life of 0 is off, 1 to 9 is switching off, 10 is steadily on, and 11 to 14 is on while
// settling down to 10.
constexpr int kOn = 10;
constexpr int kSwitchingOff = 9;
constexpr int kSparkEndLife = 14;
} // namespace

bool Element_SWCH::IsActiveRayPoint(const Particle* particles, int32_t (*particleMap)[kFieldWidth], int x,
                                    int y)
{
    const int32_t entry = particleMap[y][x];
    return entry != 0 && MapEntryType(entry) == PT_BRAY && particles[MapEntryIndex(entry)].tmp == 2;
}

int Element_SWCH::Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                       Particle* particles, int32_t (*particleMap)[kFieldWidth])
{
    Particle& self = particles[index];
    // Exactly 10 is held, while other positive values drop by one per step: 9 runs down to 0, and
    // 14 reaches 10 after four steps and stays there.
    if (self.life != kOn && self.life > 0)
    {
        self.life--;
    }
    step::ScanNeighbours(x, y, 2, particleMap, true,
                         [&](int, int, int32_t entry)
                         {
                             const int otherIndex = MapEntryIndex(entry);
                             const Particle& other = particles[otherIndex];
                             if (sim->TypeBetween(index, otherIndex, PT_INSL) == PT_INSL)
                             {
                                 return false;
                             }
                             if (other.type == PT_SWCH)
                             {
                                 if (self.life < kOn)
                                 {
                                     // Only a fully off switch copies a lit neighbour. One still
                                     // counting down ignores it, so switches that have not gone
                                     // off yet cannot relight it at once.
                                     if (self.life == 0 && other.life > 9)
                                     {
                                         self.life = other.life;
                                     }
                                 }
                                 else if (other.life >= 1 && other.life <= 9)
                                 {
                                     self.life = kSwitchingOff;
                                 }
                             }
                             else if (other.type == PT_SPRK && self.life == kOn && other.life > 0 &&
                                      other.ctype != PT_PSCN && other.ctype != PT_NSCN &&
                                      step::Become(sim, index, x, y, PT_SPRK))
                             {
                                 // These writes need Become to have succeeded; ctype keeps the
                                 // element that the spark replaced.
                                 self.ctype = PT_SWCH;
                                 self.life = kSparkLife;
                             }
                             return false;
                         });
    // A cross needs both upper diagonal pixels empty, an active ray point above or below, and
    // another to the left or right. The lookups have no bounds check, so (x, y) must lie at least
    // one pixel inside the field.
    const bool rayCross = particleMap[y - 1][x - 1] == 0 && particleMap[y - 1][x + 1] == 0 &&
                          (IsActiveRayPoint(particles, particleMap, x, y - 1) ||
                           IsActiveRayPoint(particles, particleMap, x, y + 1)) &&
                          (IsActiveRayPoint(particles, particleMap, x + 1, y) ||
                           IsActiveRayPoint(particles, particleMap, x - 1, y));
    if (rayCross)
    {
        // Lives 6 to 9 match neither branch, so a lasting cross does not relight the switch at
        // once: from 9 it counts 8, 7, 6 and is set to 14 on reaching 5.
        if (self.life == kOn)
        {
            self.life = kSwitchingOff;
        }
        else if (self.life <= 5)
        {
            self.life = kSparkEndLife;
        }
    }
    return SurroundRecipe(sim, index, x, y, emptyNeighbours, otherNeighbours, particles, particleMap, PT_ETRD,
                          PT_WIFI, 0);
}

int Element_SWCH::Draw(RendererState*, const Particle* particle, int, int, int* pixelMode, int*, int* colourR,
                       int* colourG, int* colourB, int*, int*, int*, int*)
{
    if (particle->life > 9)
    {
        *colourR = 17;
        *colourG = 217;
        *colourB = 24;
        *pixelMode |= PixelMode::Glow;
    }
    return 0;
}
