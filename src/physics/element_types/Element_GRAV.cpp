/*
 * Colours dust by its direction and speed, with hues that shift over time; its step does nothing
 * beyond the shared SurroundRecipe. Draw takes triangle waves from the simulation's tick count
 * through CycleWeight, then lets AddWeighted add them to a dark grey, scaled by each velocity
 * component. The count is shared, so all dust is at the same point of the cycle.
 */
#include "physics/element_types/Element_GRAV.h"

#include "physics/Simulation.h"
#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"
#include "physics/tables/RendererState.h"

#include <cstdint>
#include <cstdlib>

Element_GRAV::Element_GRAV()
{
    InternalName = "DEFAULT_PT_GRAV";
    Name = "GRAV";
    Colour = 0x202020;
    MenuVisible = 0;
    MenuSection = 8;
    Available = 1;
    Advection = 0.7f;
    AirDrag = -0.0f;
    AirLoss = 1.0f;
    Loss = 1.0f;
    Collision = 0.0f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 1;
    Flammable = 10;
    Explosive = 0;
    Meltable = 0;
    Hardness = 30;
    Weight = 85;
    Temperature = 295.15f;
    HeatConduct = 70;
    Description = "Very light dust. Changes colour based on velocity.";
    Properties = ELEM_POWDER;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_GRAV::Step;
    DrawFunc = &Element_GRAV::Draw;
    IconFunc = nullptr;
}

int Element_GRAV::Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                       Particle* particles, int32_t (*particleMap)[kFieldWidth])
{
    return SurroundRecipe(sim, index, x, y, emptyNeighbours, otherNeighbours, particles, particleMap, PT_ETRD,
                          PT_GPMP, 0);
}

namespace
{
// |(count + offset) mod period - period / 2|, with the remainder taken as C++ takes it.
int CycleWeight(int64_t count, int offset, int period)
{
    // For counts from zero up this falls from period / 2 to 0 and climbs back, once per period.
    // Count 130 with offset 60 and period 120 gives |70 - 60| = 10.
    return static_cast<int>(std::llabs((count + offset) % period - period / 2));
}

// channel + weight * speed, computed in floating point and truncated.
void AddWeighted(int* channel, int weight, float speed)
{
    *channel = step::TruncateToInt(*channel + static_cast<float>(weight) * speed);
}
} // namespace

int Element_GRAV::Draw(RendererState* renderer, const Particle* particle, int, int, int*, int*, int* colourR,
                       int* colourG, int* colourB, int*, int*, int*, int*)
{
    // Held in 64 bits, so adding the offsets cannot overflow an int. The renderer's simulation
    // pointer must be set.
    const int64_t count = renderer->simulation->tickCount;
    // At count 130 a, b and c are 50, 10 and 50, and a2, b2 and c2 are 20, 10 and 20. The second
    // set runs twice as fast and reaches only 30 instead of 60.
    const int a = CycleWeight(count, 0, 120);
    const int b = CycleWeight(count, 60, 120);
    const int c = CycleWeight(count, 120, 120);
    const int a2 = CycleWeight(count, 0, 60);
    const int b2 = CycleWeight(count, 30, 60);
    const int c2 = CycleWeight(count, 60, 60);
    *colourR = *colourG = *colourB = 20;
    const float vx = particle->vx;
    const float vy = particle->vy;
    // Each direction hands the weights to the channels in its own order, and the two axes add up.
    // At count 130 a vx of 2 gives 20 + 50 * 2 = 120 red, 40 green and 120 blue.
    if (vx > 0)
    {
        AddWeighted(colourR, a, vx);
        AddWeighted(colourG, b, vx);
        AddWeighted(colourB, c, vx);
    }
    if (vy > 0)
    {
        AddWeighted(colourR, b, vy);
        AddWeighted(colourG, c, vy);
        AddWeighted(colourB, a, vy);
    }
    // The speed is negated so that leftward motion also brightens the channels.
    if (vx < 0)
    {
        AddWeighted(colourR, c, -vx);
        AddWeighted(colourG, a, -vx);
        AddWeighted(colourB, b, -vx);
    }
    // Upward motion uses the faster, weaker weights, so it flickers more and glows less than the
    // same speed downwards.
    if (vy < 0)
    {
        AddWeighted(colourR, a2, -vy);
        AddWeighted(colourG, b2, -vy);
        AddWeighted(colourB, c2, -vy);
    }
    return 0;
}
