/*
 * Defines a cold flame that has no step function: the flags for a life countdown and for dying at
 * zero life limit how long it lasts. What is particular to it is its look. A colour ramp is worked
 * out at compile time from a few stops, and the draw function picks an entry by the remaining life
 * and uses it for both the pixel and its fire glow.
 */
#include "physics/element_types/Element_CFLM.h"

#include "physics/element_types/Element_FIRE.h"
#include "physics/tables/PixelMode.h"

#include <array>

Element_CFLM::Element_CFLM()
{
    InternalName = "DEFAULT_PT_HFLM";
    Name = "CFLM";
    Colour = 0x8080FF;
    MenuVisible = 0;
    MenuSection = 5;
    Available = 1;
    Advection = 0.9f;
    AirDrag = 0.04f;
    AirLoss = 0.97f;
    Loss = 0.2f;
    Collision = 0.0f;
    Gravity = -0.1f;
    Diffusion = 0.0f;
    HotAir = 0.0005f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 1;
    Weight = 2;
    Temperature = 0.0f;
    HeatConduct = 88;
    Description = "Sub-zero flame.";
    Properties = ELEM_GAS | ELEM_LIFE_COUNTDOWN | ELEM_DIES_AT_ZERO_LIFE;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = nullptr;
    DrawFunc = &Element_CFLM::Draw;
    IconFunc = nullptr;
}

namespace
{
struct RampStop
{
    int entry;
    unsigned char r, g, b;
};

// The cold flame's colour ramp passes through these entries; the rest is interpolated between them.
constexpr RampStop kRampStops[] = {
    {0, 0, 0, 0},       {1, 0, 0, 0},        {2, 1, 1, 2},        {50, 33, 31, 78},
    {100, 64, 89, 138}, {150, 84, 150, 174}, {199, 94, 193, 196},
};

// The last stop must be entry 199, one less than this. A higher one would write past the array and
// stop the compile-time build, a lower one would leave the end of the ramp black.
constexpr int kRampEntries = 200;

constexpr std::array<unsigned char, kRampEntries * 3> BuildRamp()
{
    std::array<unsigned char, kRampEntries * 3> ramp{};
    for (size_t stop = 0; stop + 1 < std::size(kRampStops); stop++)
    {
        const RampStop& from = kRampStops[stop];
        const RampStop& to = kRampStops[stop + 1];
        // Stops must have strictly rising entries, because span is a divisor below.
        const int span = to.entry - from.entry;
        for (int entry = from.entry; entry <= to.entry; entry++)
        {
            const int step = entry - from.entry;
            // Adding span before dividing by twice the span rounds to the nearest integer. Entry
            // 27 lies 25 steps into the span of 48 from red 1 to 33: 32 * 25 / 48 is 16.67, the
            // formula gives 1648 / 96 = 17, and red becomes 18. This works because no channel
            // falls from one stop to the next; a negative difference would round differently.
            const int r = from.r + ((to.r - from.r) * step * 2 + span) / (2 * span);
            const int g = from.g + ((to.g - from.g) * step * 2 + span) / (2 * span);
            const int b = from.b + ((to.b - from.b) * step * 2 + span) / (2 * span);
            ramp[entry * 3] = static_cast<unsigned char>(r);
            ramp[entry * 3 + 1] = static_cast<unsigned char>(g);
            ramp[entry * 3 + 2] = static_cast<unsigned char>(b);
        }
    }
    return ramp;
}

constexpr std::array<unsigned char, kRampEntries* 3> kColdFlameRamp = BuildRamp();
} // namespace

int Element_CFLM::Draw(RendererState*, const Particle* particle, int, int, int* pixelMode, int*, int* colourR,
                       int* colourG, int* colourB, int* fireA, int* fireR, int* fireG, int* fireB)
{
    // Life 300 asks for entry 150 (84, 150, 174), and the flame darkens to black as life runs out.
    // The glow below copies the result, so this call has to come first.
    Element_FIRE::GradientColour(kColdFlameRamp.data(), particle->life / 2, colourR, colourG, colourB);
    *fireA = 255;
    *fireR = *colourR;
    *fireG = *colourG;
    *fireB = *colourB;
    *pixelMode = PixelMode::FireAdd;
    return 0;
}
