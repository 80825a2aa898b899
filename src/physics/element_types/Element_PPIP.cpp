/*
 * Sets up the powered pipe, which shares PIPE's step and drawing, and spreads switch commands
 * through connected pipes. A command is one high bit in each pipe's tmp, and that bit also serves
 * as the flood's visited mark. The flood fills whole horizontal runs and queues pipes in the rows
 * above and below on a stack owned by the simulation.
 */
#include "physics/element_types/Element_PPIP.h"

#include "physics/Simulation.h"
#include "physics/element_types/Element_PIPE.h"
#include "physics/tables/ElementIds.h"

Element_PPIP::Element_PPIP()
{
    InternalName = "DEFAULT_PT_PPIP";
    Name = "PPIP";
    Colour = 0x444466;
    MenuVisible = 0;
    MenuSection = 2;
    Available = 1;
    Advection = 0.0f;
    AirDrag = 0.0f;
    AirLoss = 0.95f;
    Loss = 0.0f;
    Collision = 0.0f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 0;
    Weight = 100;
    Temperature = 273.15f;
    HeatConduct = 0;
    Description = "Powered version of PIPE, use PSCN/NSCN to Activate/Deactivate.";
    Properties = ELEM_SOLID | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_PIPE::Step;
    DrawFunc = &Element_PIPE::Draw;
    IconFunc = nullptr;
}

namespace
{
// Columns and rows a flood reaches: the particles of a step stay this far inside the field.
constexpr int kLeftmost = 3;
// Stopping short of the edge also keeps the flood's look at one column beyond a run inside the
// map.
constexpr int kRightmost = kFieldWidth - 4;
constexpr int kTopRow = 4;
constexpr int kBottomRow = kFieldHeight - 5;

// Each command has its own bit, so different commands can wait in one pipe side by side. Other
// conductors give 0, which makes the flood return at once.
uint32_t CommandBitOf(int sparkType)
{
    switch (sparkType)
    {
    case PT_PSCN:
        return 0x80000000u;
    case PT_NSCN:
        return 0x40000000u;
    case PT_INST:
        return 0x20000000u;
    default:
        return 0;
    }
}
} // namespace

void Element_PPIP::FloodPowerState(Simulation* sim, int x, int y, int sparkType)
{
    const uint32_t bit = CommandBitOf(sparkType);
    const auto pipeAt = [sim](int px, int py) -> Particle*
    {
        const int32_t entry = sim->particleMap[py][px];
        return MapEntryType(entry) == PT_PPIP ? &sim->particles[MapEntryIndex(entry)] : nullptr;
    };
    // The test is made on unsigned values because the PSCN command occupies the sign bit of tmp.
    const auto lacksBit = [&](int px, int py)
    {
        const Particle* pipe = pipeAt(px, py);
        return pipe != nullptr && (static_cast<uint32_t>(pipe->tmp) & bit) == 0;
    };
    // A starting pipe that already has the bit ends the call, so repeated sparks do not flood the
    // same network again while the command is waiting.
    if (bit == 0 || !lacksBit(x, y))
    {
        return;
    }
    // The stack is shared through the simulation, so it is emptied before use and must not be in
    // use by another fill during this one.
    CoordinateStack& stack = sim->fillWorkspace.pixels;
    stack.Reset();
    stack.Push(x, y);
    while (!stack.Empty())
    {
        const PixelCoordinate popped = stack.Pop();
        const int row = popped.y;
        // A pipe pushed again before it was reached lies in a run already done, whose rows above and
        // below were pushed then: going over it again would only repeat that work.
        if (!lacksBit(popped.x, row))
        {
            continue;
        }
        int x1 = popped.x;
        int x2 = popped.x;
        // The run is widened over every pipe, whether or not it has the bit, so pipes that are
        // already marked do not cut it short.
        while (x1 > kLeftmost && pipeAt(x1 - 1, row) != nullptr)
        {
            x1--;
        }
        while (x2 < kRightmost && pipeAt(x2 + 1, row) != nullptr)
        {
            x2++;
        }
        for (int px = x1; px <= x2; px++)
        {
            Particle* pipe = pipeAt(px, row);
            if ((static_cast<uint32_t>(pipe->tmp) & bit) == 0)
            {
                pipe->tmp = static_cast<int32_t>(static_cast<uint32_t>(pipe->tmp) | bit);
                // Raised only when a bit is really added.
                sim->ppipChanged = 1;
            }
        }
        for (int next : {row - 1, row + 1})
        {
            if ((next < row && row <= kTopRow) || (next > row && row >= kBottomRow))
            {
                continue;
            }
            // Reaches one column past both ends, so pipes that touch only at a corner are
            // connected too: a run from 10 to 14 checks columns 9 to 15.
            for (int px = x1 - 1; px <= x2 + 1; px++)
            {
                if (!lacksBit(px, next))
                {
                    continue;
                }
                stack.Push(px, next);
                // A flood that fills the whole stack stops where it is.
                if (stack.Full())
                {
                    return;
                }
            }
        }
    }
}
