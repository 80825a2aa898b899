/*
 * Runs a firework through three states kept in tmp: idle until a flame touches it, rising while
 * life runs out, then bursting. Step launches it against gravity and later hands it to the shared
 * burst code with one colour from the ramp. BurstColourAt gives other code the same ramp with the
 * index clamped, while Step draws an index already within range.
 */
#include "physics/element_types/Element_FIRW.h"

#include "physics/Simulation.h"
#include "physics/element_types/FireworkBurst.h"
#include "physics/element_types/StepHelpers.h"
#include "physics/particles/ParticleFlags.h"
#include "physics/tables/ElementIds.h"
#include "physics/tables/PixelMode.h"

#include <algorithm>
#include <cmath>

Element_FIRW::Element_FIRW()
{
    InternalName = "DEFAULT_PT_FIRW";
    Name = "FIRW";
    Colour = 0xFFA040;
    MenuVisible = 0;
    MenuSection = 5;
    Available = 1;
    Advection = 0.2f;
    AirDrag = 0.01f;
    AirLoss = 0.96f;
    Loss = 0.95f;
    Collision = -0.1f;
    Gravity = 0.1f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 1;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 30;
    Weight = 55;
    Temperature = 295.15f;
    HeatConduct = 70;
    Description = "Fireworks! Colorful, set off by fire.";
    // Step sets life at launch but does not decrement it, so the end of the rise depends on
    // ELEM_LIFE_COUNTDOWN.
    Properties = ELEM_POWDER | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_FIRW::Step;
    DrawFunc = &Element_FIRW::Draw;
    IconFunc = nullptr;
}

namespace
{
enum FireworkState
{
    kIdle = 0,
    kRising = 1,
    kBursting = 2,
};

// The burst colours: a hue ramp from magenta through blue, cyan, green and yellow to red, laid
// straight between these stops.
struct ColourStop
{
    int entry;
    int r, g, b;
};
constexpr ColourStop kColourStops[] = {
    {0, 255, 0, 255},   {20, 135, 0, 255},  {40, 1, 0, 255},  {60, 0, 124, 255},
    {80, 0, 254, 255},  {100, 0, 255, 128}, {120, 0, 255, 0}, {140, 130, 255, 0},
    {160, 255, 253, 0}, {180, 255, 121, 0}, {199, 255, 0, 0},
};
// Must stay one above the last stop's entry: the clamp and the random draw both use it to keep
// BurstColour inside the stop array.
constexpr int kColourCount = 200;

// Needs entry in 0..199, as the search has no end check. Entry 10 lies halfway between stops 0 and
// 20, so red is 255 - 60 = 195 and the result is 0xC300FF.
int BurstColour(int entry)
{
    int stop = 0;
    while (kColourStops[stop + 1].entry < entry)
    {
        stop++;
    }
    const ColourStop& from = kColourStops[stop];
    const ColourStop& to = kColourStops[stop + 1];
    const int span = to.entry - from.entry;
    const int along = entry - from.entry;
    auto channel = [&](int a, int b)
    { return a + static_cast<int>(std::lround((b - a) * along / static_cast<double>(span))); };
    return channel(from.r, to.r) << 16 | channel(from.g, to.g) << 8 | channel(from.b, to.b);
}

bool LitBy(int type)
{
    return type == PT_FIRE || type == PT_THDR || type == PT_PLSM;
}
} // namespace

int Element_FIRW::BurstColourAt(int entry)
{
    return BurstColour(std::clamp(entry, 0, kColourCount - 1));
}

int Element_FIRW::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*particleMap)[kFieldWidth])
{
    Particle& self = particles[index];
    if (self.tmp == kRising)
    {
        if (self.life < 1)
        {
            // The burst itself waits for the next step, when the test below sees this state.
            self.tmp = kBursting;
        }
        else
        {
            // A rising firework is never held back by the blocked-move mark.
            self.flags &= ~kStuckFlag;
        }
        return 0;
    }
    if (self.tmp >= kBursting)
    {
        firework::Burst(sim, index, x, y, BurstColour(Random() % kColourCount));
        return 1;
    }
    const bool lit = step::ScanNeighbours(x, y, 1, particleMap, true,
                                          [](int, int, int32_t entry) { return LitBy(MapEntryType(entry)); });
    if (!lit)
    {
        return 0;
    }
    float gx = 0.0f;
    float gy = 0.0f;
    firework::LaunchVector(sim, x, y, sim->elements[PT_FIRW].Gravity, gx, gy);
    self.tmp = kRising;
    // One roll sets both flight time and speed: a spread of 5 gives 25 frames and a speed change
    // of 45 * 0.2 = 9. Dividing by the vector's length leaves gravity's direction but not its
    // strength.
    const int spread = Random() % 10;
    self.life = spread + 20;
    const float push = (spread + 40) * 0.2f / std::sqrt(gx * gx + gy * gy);
    self.vx -= gx * push;
    self.vy -= gy * push;
    return 0;
}

int Element_FIRW::Draw(RendererState*, const Particle* particle, int, int, int* pixelMode, int*, int*, int*,
                       int*, int*, int*, int*, int*)
{
    // Any positive tmp counts as lit, so the glow covers rising and bursting alike.
    if (particle->tmp > 0)
    {
        *pixelMode |= PixelMode::Glow;
    }
    return 0;
}
