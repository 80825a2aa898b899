/*
 * Extends and retracts an arm of PSTN sections when a spark is near, pushing or pulling the
 * particles at its end. Sections with life 0 form the base, the others the arm. Step reads the
 * sparks, walks the line of sections to its end and works out a distance; PushOrPull then moves
 * one stack, or a whole row of frames. ScanStack and Pull fill the simulation's piston stack, a
 * scratch buffer that the next scan overwrites, so a stack has to be moved before another is
 * scanned.
 */
#include "physics/element_types/Element_PSTN.h"

#include "physics/Simulation.h"
#include "physics/element_types/StepHelpers.h"
#include "physics/particles/ParticlePixel.h"
#include "physics/tables/ElementIds.h"

#include <algorithm>
#include <cmath>

Element_PSTN::Element_PSTN()
{
    InternalName = "DEFAULT_PT_PSTN";
    Name = "PSTN";
    Colour = 0xAA9999;
    MenuVisible = 0;
    MenuSection = 4;
    Available = 1;
    Advection = 0.0f;
    AirDrag = -0.0f;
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
    Hardness = 0;
    Weight = 100;
    Temperature = 283.15f;
    HeatConduct = 0;
    Description = "Piston, extends and pushes particles.";
    Properties = ELEM_SOLID;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_PSTN::Step;
    DrawFunc = &Element_PSTN::Draw;
    IconFunc = nullptr;
}

namespace
{
// Moves particle index straight to (x, y) in the particle map, past the movement rules.
void MoveInMap(Simulation* sim, int index, int x, int y)
{
    Particle& particle = sim->particles[index];
    int oldX = 0;
    int oldY = 0;
    // The old entry is cleared before the new one is written, so a move by 0 pixels keeps the
    // particle in the map. An entry already at (x, y) is overwritten without its particle being
    // removed, so callers must target places that are vacated and inside the field.
    if (PixelOfParticle(particle, oldX, oldY))
    {
        sim->particleMap[oldY][oldX] = 0;
    }
    particle.x = static_cast<float>(x);
    particle.y = static_cast<float>(y);
    sim->particleMap[y][x] = PackMapEntry(particle.type, index);
}

int TypeAt(const Simulation* sim, int x, int y)
{
    return MapEntryType(sim->particleMap[y][x]);
}

// Removes the amount particles before (x, y) against (dx, dy): the end of a retracting arm.
void RemoveArmEnd(Simulation* sim, int x, int y, int dx, int dy, int amount)
{
    // With (x, y) just past the arm at x = 14 and amount 2 along +x, this removes 13 and 12, which
    // frees the places that Pull moves into.
    for (int i = 1; i <= amount; i++)
    {
        const int ax = x - i * dx;
        const int ay = y - i * dy;
        if (IsFieldPixel(ax, ay) && sim->particleMap[ay][ax] != 0)
        {
            sim->RemoveParticle(MapEntryIndex(sim->particleMap[ay][ax]));
        }
    }
}

// Walks the scanned entries from the far end back, so a particle moves by the number of gaps
// beyond it, onto a place already empty. For a, b, gap, c, gap and amount 2, c moves by 1, then b
// and a by 2, which leaves the first two places free for new arm sections.
int Push(Simulation* sim, int x, int y, int dx, int dy, int maxSize, int amount, int block)
{
    const int entries = Element_PSTN::ScanStack(sim, x, y, dx, dy, maxSize, amount, false, block);
    int gap = 0;
    for (int n = entries - 1; n >= 0; n--)
    {
        const int index = sim->pistonStack[n];
        if (index < 0)
        {
            gap++;
        }
        else if (gap > 0)
        {
            MoveInMap(sim, index, x + (n + gap) * dx, y + (n + gap) * dy);
        }
    }
    return gap;
}

// Collects the unbroken run that starts at (x, y); a gap, the block type, a particle that may not
// be pulled, the field edge or the size limit ends it. The amount places behind (x, y) must
// already be empty.
int Pull(Simulation* sim, int x, int y, int dx, int dy, int maxSize, int amount, int block, bool sticky)
{
    if (maxSize <= 0 || !IsFieldPixel(x, y) || sim->particleMap[y][x] == 0)
    {
        return 0;
    }
    const int limit = std::min(maxSize, kPistonStackLength);
    int collected = 0;
    for (int px = x, py = y; collected < limit && IsFieldPixel(px, py); px += dx, py += dy)
    {
        const int32_t entry = sim->particleMap[py][px];
        const int type = MapEntryType(entry);
        if (entry == 0 || type == block || (!sticky && type != PT_FRME))
        {
            break;
        }
        sim->pistonStack[collected++] = MapEntryIndex(entry);
    }
    if (collected == 0)
    {
        return 0;
    }
    // Nearest first: with amount 1, particle 0 leaves its place before particle 1 moves in. In the
    // reverse order, particle 1 would overwrite the map entry of particle 0, whose own move would
    // then clear it.
    for (int n = 0; n < collected; n++)
    {
        MoveInMap(sim, sim->pistonStack[n], x + (n - amount) * dx, y + (n - amount) * dy);
    }
    return amount;
}

// One side of a frame row through (x, y), along (stepX, stepY) from first: narrows amount to what every
// stack in front of a frame there can move and returns the first c that holds no frame (at most 15).
int FrameExtent(Simulation* sim, int x, int y, int stepX, int stepY, int first, int testX, int testY,
                int maxSize, int& amount, bool retract, int block)
{
    constexpr int kFrameReach = 15;
    int c = first;
    for (; c < kFrameReach; c++)
    {
        const int fx = x + c * stepX;
        const int fy = y + c * stepY;
        if (!IsFieldPixel(fx, fy) || TypeAt(sim, fx, fy) != PT_FRME)
        {
            break;
        }
        // A scan that finds enough gaps returns at least amount, so min changes nothing. A less
        // movable stack lowers amount, and the frames after it are scanned with the lower value.
        amount = std::min(
            amount, Element_PSTN::ScanStack(sim, fx, fy, testX, testY, maxSize, amount, retract, block));
    }
    return c;
}

// Measures both sides first and moves afterwards, so amount has its final value before a frame
// leaves the row. A retraction tests the opposite direction, looking for free room behind the
// frames.
int ShiftFrameRow(Simulation* sim, int x, int y, int dx, int dy, int maxSize, int amount, bool retract,
                  int block)
{
    const int rowX = dy != 0 ? 1 : 0;
    const int rowY = dx != 0 ? 1 : 0;
    const int testX = retract ? -dx : dx;
    const int testY = retract ? -dy : dy;
    const int right =
        FrameExtent(sim, x, y, rowX, rowY, retract ? 1 : 0, testX, testY, maxSize, amount, retract, block);
    const int left = FrameExtent(sim, x, y, -rowX, -rowY, 1, testX, testY, maxSize, amount, retract, block);
    for (int side : {1, -1})
    {
        const int extent = side == 1 ? right : left;
        for (int c = 1; c < extent; c++)
        {
            const int fx = x + side * c * rowX;
            const int fy = y + side * c * rowY;
            // A frame whose tmp is 0 also pulls other particles along; with another value it pulls
            // only frames.
            const bool sticky = sim->particles[MapEntryIndex(sim->particleMap[fy][fx])].tmp == 0;
            Element_PSTN::ShiftStack(sim, fx, fy, dx, dy, maxSize, amount, retract, block, sticky);
        }
    }
    // Waits for the final amount, so the arm is not cut back further than the row can move.
    if (retract)
    {
        RemoveArmEnd(sim, x, y, dx, dy, amount);
    }
    const bool sticky = sim->particles[MapEntryIndex(sim->particleMap[y][x])].tmp == 0;
    return Element_PSTN::ShiftStack(sim, x, y, dx, dy, maxSize, amount, retract, block, sticky);
}

enum class Stroke
{
    None,
    Extend,
    Retract,
};

// The last spark of life 3 at the trigger positions decides the stroke.
Stroke StrokeFromSparks(const Simulation* sim, int x, int y)
{
    // The order matters when several sparks qualify: a later entry overrides an earlier one, so a
    // spark at (2, 0) beats the others.
    static constexpr int kTriggers[8][2] = {{-2, 0}, {-1, 0}, {0, -2}, {0, -1},
                                            {0, 1},  {0, 2},  {1, 0},  {2, 0}};
    Stroke stroke = Stroke::None;
    for (const auto& offset : kTriggers)
    {
        const int32_t entry = sim->particleMap[y + offset[1]][x + offset[0]];
        if (MapEntryType(entry) != PT_SPRK || entry == 0)
        {
            continue;
        }
        const Particle& spark = sim->particles[MapEntryIndex(entry)];
        if (spark.life == 3)
        {
            stroke = spark.ctype == PT_PSCN ? Stroke::Extend : Stroke::Retract;
        }
    }
    return stroke;
}

// The extension a base section adds by its temperature: one section per 10 K above 268.15 K.
int ExtensionOf(const Particle& base)
{
    // 283.15 K gives 1.5 and so 1; 293.15 K gives 2. Rounding goes down, so a section colder than
    // 268.15 K takes away from the others: 263.15 K gives -1.
    return step::TruncateToInt(std::floor((base.temp - 268.15f) / 10.0f));
}

// The decoration of a new arm section: the base's, darkened by 60 in each channel.
uint32_t ArmDecoration(uint32_t base)
{
    if (base == 0)
    {
        return 0;
    }
    // The top byte is kept and the channels stop at 0: 0xFF503C10 becomes 0xFF140000.
    uint32_t colour = base & 0xFF000000u;
    for (int shift : {16, 8, 0})
    {
        const int channel = static_cast<int>((base >> shift) & 0xFF);
        colour |= static_cast<uint32_t>(std::max(channel - 60, 0)) << shift;
    }
    return colour;
}
} // namespace

// Writes one entry per position, a particle index or -1 for a gap. Once amount gaps are found it
// returns the number of entries written: a, b, gap, c, gap with amount 2 gives 5. Running out of
// positions at the field edge or a length limit also returns the entries written, provided there
// was a gap.
int Element_PSTN::ScanStack(Simulation* sim, int x, int y, int dx, int dy, int maxSize, int amount,
                            bool retract, int block)
{
    // A push limit loaded from a save may be anything: the sums are taken in 64 bits.
    const int64_t reach = int64_t{maxSize} + amount;
    if (amount <= 0 || reach <= 0 || !IsFieldPixel(x, y))
    {
        return 0;
    }
    int empty = 0;
    int n = 0;
    for (int px = x, py = y; n < reach && n < kPistonStackLength && IsFieldPixel(px, py);
         n++, px += dx, py += dy)
    {
        const int32_t entry = sim->particleMap[py][px];
        if (sim->WallBlocksType(px, py, 0) || (block != 0 && entry != 0 && MapEntryType(entry) == block))
        {
            return empty;
        }
        if (entry == 0)
        {
            sim->pistonStack[n] = -1;
            if (++empty >= amount)
            {
                return n + 1;
            }
            continue;
        }
        // maxSize bounds the position of a particle, gaps included, and not just the number of
        // particles. When retracting, the frame at n = 0 is the one particle allowed; another one
        // behind it ends the scan.
        if (n >= maxSize || empty >= maxSize || (retract && (MapEntryType(entry) != PT_FRME || n != 0)))
        {
            return empty;
        }
        sim->pistonStack[n] = MapEntryIndex(entry);
    }
    return empty > 0 ? n : 0;
}

int Element_PSTN::ShiftStack(Simulation* sim, int x, int y, int dx, int dy, int maxSize, int amount,
                             bool retract, int block, bool sticky)
{
    return retract ? Pull(sim, x, y, dx, dy, maxSize, amount, block, sticky)
                   : Push(sim, x, y, dx, dy, maxSize, amount, block);
}

int Element_PSTN::PushOrPull(Simulation* sim, int x, int y, int dx, int dy, int maxSize, int amount,
                             bool retract, int block, bool sticky, int callDepth)
{
    // Here the sticky argument is not used; the tmp of each frame in the row decides instead.
    if (callDepth == 0 && IsFieldPixel(x, y) && TypeAt(sim, x, y) == PT_FRME)
    {
        return ShiftFrameRow(sim, x, y, dx, dy, maxSize, amount, retract, block);
    }
    if (callDepth == 0 && retract)
    {
        // Not undone when the pull finds nothing, so the arm gets shorter even with an empty place
        // in front of it.
        RemoveArmEnd(sim, x, y, dx, dy, amount);
    }
    return ShiftStack(sim, x, y, dx, dy, maxSize, amount, retract, block, sticky);
}

int Element_PSTN::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*particleMap)[kFieldWidth])
{
    static constexpr int kDirections[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
    const Particle& self = particles[index];
    if (self.life != 0)
    {
        return 0;
    }
    // 0 in tmp or tmp2 selects the default limit, 31 for the stack and 255 for the arm.
    const int maxSize = self.tmp != 0 ? self.tmp : 31;
    const int armLimit = self.tmp2 != 0 ? self.tmp2 : 255;
    const Stroke stroke = StrokeFromSparks(sim, x, y);
    if (stroke == Stroke::None)
    {
        return 0;
    }
    // Directions are tried in the listed order. The first one with a distance of at least 1 is
    // acted on and ends the step, even if the push turns out to be blocked.
    for (const auto& direction : kDirections)
    {
        const int l = direction[0];
        const int m = direction[1];
        if (MapEntryType(particleMap[y + m][x + l]) != PT_PSTN)
        {
            continue;
        }
        // Starting at -1 takes one off the sum: two base sections at 283.15 K give -1 + 1 + 1 = 1.
        int count = -1;
        int arms = 0;
        int endX = x;
        int endY = y;
        bool inField = true;
        // Starts at this section, counts bases and then arms, and stops at the first position
        // without PSTN, where the push or pull begins. A base that follows an arm also ends the
        // walk and is treated as something in front of the piston.
        for (;;)
        {
            const int32_t entry = particleMap[endY][endX];
            if (MapEntryType(entry) != PT_PSTN || entry == 0)
            {
                break;
            }
            const Particle& section = particles[MapEntryIndex(entry)];
            if (section.life != 0)
            {
                arms++;
            }
            else if (arms > 0)
            {
                break;
            }
            else
            {
                count += ExtensionOf(section);
            }
            if (!IsFieldPixel(endX + l, endY + m))
            {
                inField = false;
                break;
            }
            endX += l;
            endY += m;
        }
        if (!inField)
        {
            continue;
        }
        if (stroke == Stroke::Extend)
        {
            // Sections already out count towards the limit: with armLimit 4, 3 arms and a count of
            // 2, amount is 1. It can drop below 1 when the arm is already at or over the limit.
            const int amount = armLimit < count + arms ? armLimit - arms : count;
            if (amount < 1)
            {
                continue;
            }
            const int moved = PushOrPull(sim, endX, endY, l, m, maxSize, amount, false, self.ctype, true, 0);
            const uint32_t decoration = ArmDecoration(self.dcolour);
            for (int j = 0; j < moved; j++)
            {
                const int arm = sim->CreateParticle(kCreateForced, endX + j * l, endY + m * j, PT_PSTN, -1);
                if (arm >= 0)
                {
                    // A nonzero life marks the section as arm; with 0 it would be counted as base
                    // and would react to sparks itself.
                    particles[arm].life = 1;
                    particles[arm].dcolour = decoration;
                }
            }
            return 0;
        }
        // One stroke takes back at most count sections, so a long arm may need several sparks.
        const int amount = std::min(arms, count);
        if (amount > 0 && arms > 0)
        {
            PushOrPull(sim, endX, endY, l, m, maxSize, amount, true, self.ctype, true, 0);
            return 0;
        }
    }
    return 0;
}

int Element_PSTN::Draw(RendererState*, const Particle* particle, int, int, int*, int*, int* colourR,
                       int* colourG, int*, int*, int*, int*, int*)
{
    if (particle->life != 0)
    {
        *colourR -= 60;
        *colourG -= 60;
    }
    return 0;
}
