/*
 * Moves a chain of particles whose state is packed into tmp, with the length in tmp2 and the
 * remaining time in life. A head picks a direction by scoring free space with Steer, then NewHead
 * creates the next head one pixel on and demotes the old one to a trail segment. Segments stay
 * where they are and fade, which the scoring takes into account by comparing their life with the
 * time of arrival. Drawing reads the same bits for colour, head and crash.
 */
#include "physics/element_types/Element_TRON.h"

#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"
#include "physics/tables/PixelMode.h"
#include "platform/ColourHelpers.h"

#include <array>

Element_TRON::Element_TRON()
{
    InternalName = "DEFAULT_PT_TRON";
    Name = "TRON";
    Colour = 0xA9FF00;
    MenuVisible = 0;
    MenuSection = 11;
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
    Temperature = 0.0f;
    HeatConduct = 40;
    Description = "Smart particles, Travels in straight lines and avoids obstacles. Grows with time.";
    Properties = ELEM_SOLID | ELEM_LIFE_COUNTDOWN | ELEM_DIES_AT_ZERO_LIFE;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_TRON::Step;
    DrawFunc = &Element_TRON::Draw;
    IconFunc = nullptr;
}

namespace
{
// In tmp, bits 0 to 4 are flags, 5 and 6 the direction, 11 to 15 the colour index, and 16 is
// steady.
constexpr int kHead = 0x1;
constexpr int kNoGrowth = 0x2;
constexpr int kWait = 0x4;
constexpr int kCrashed = 0x10;
constexpr int kAgeless = 0x8;
constexpr int kSteady = 0x10000;
constexpr int kDirectionShift = 5;
// What a new head takes over from the old one: no growth, ageless, colour and steady.
constexpr int kInheritedBits = 0x1F80A;
// What the old head keeps as a trail segment: ageless, crashed and colour.
constexpr int kTrailBits = 0xF818;
constexpr int kGrowthTime = 99;
// Heads keep this far from the field border.
constexpr int kMinReach = 5;
constexpr int kMaxReachX = kFieldWidth - 5;
constexpr int kMaxReachY = kFieldHeight - 5;

// The order is clockwise on screen, so adding 1 or 3 modulo 4 is a quarter turn and adding 2 is a
// reversal.
constexpr int kDirectionX[4] = {-1, 0, 1, 0};
constexpr int kDirectionY[4] = {0, -1, 0, 1};

std::array<uint32_t, 32> BuildColourTable()
{
    std::array<uint32_t, 32> colours{};
    for (int i = 0; i < 32; i++)
    {
        int red, green, blue;
        HsvToRgb(i * 16, 255, 255, &red, &green, &blue);
        colours[i] = static_cast<uint32_t>(red << 16 | green << 8 | blue);
    }
    return colours;
}

const std::array<uint32_t, 32>& ColourTable()
{
    static const std::array<uint32_t, 32> colours = BuildColourTable();
    return colours;
}

// Whether a head arriving at (x, y) after the given number of frames finds room there: the pixel is
// empty, is an open switch or a see-through INVS, or holds a particle that will have died by then.
bool PassableAt(const Simulation* sim, int x, int y, int arrival)
{
    const int32_t entry = sim->particleMap[y][x];
    if (entry == 0)
    {
        return true;
    }
    const int type = MapEntryType(entry);
    const Particle& occupant = sim->particles[MapEntryIndex(entry)];
    if ((type == PT_SWCH && occupant.life >= 10) || (type == PT_INVIS && occupant.tmp == 1))
    {
        return true;
    }
    const uint32_t properties = sim->elements[type].Properties;
    const bool fades = ((properties & ELEM_DIES_AFTER_COUNTDOWN) && occupant.life >= 1) ||
                       ((properties & ELEM_LIFE_COUNTDOWN) && (properties & ELEM_DIES_AT_ZERO_LIFE));
    // The comparison is strict: a fading particle with life 3 blocks an arrival of 3 and lets one
    // of 4 through.
    return fades && occupant.life < arrival;
}

bool Enterable(const Simulation* sim, int x, int y, int arrival)
{
    // The bounds come first, because the map lookups after them would index outside the arrays for
    // pixels beyond the field.
    return x >= kMinReach && x <= kMaxReachX && y >= kMinReach && y <= kMaxReachY &&
           sim->wallMap[y / kCellSize][x / kCellSize] == 0 && PassableAt(sim, x, y, arrival);
}

// Makes the next head one pixel ahead in direction; the old head becomes a trail segment.
void NewHead(Simulation* sim, int index, int x, int y, int direction)
{
    Particle& head = sim->particles[index];
    const int next =
        sim->CreateParticle(-1, x + kDirectionX[direction], y + kDirectionY[direction], PT_TRON, -1);
    if (next < 0)
    {
        head.tmp |= kCrashed;
    }
    else
    {
        // At a life of 100 or more the length grows by one, unless growth is off or the integer
        // limit is reached. Life restarts at 5 either way, which gives the next head 7.
        if (head.life > kGrowthTime)
        {
            if (!(head.tmp & kNoGrowth) && head.tmp2 < INT32_MAX)
            {
                head.tmp2++;
            }
            head.life = 5;
        }
        Particle& made = sim->particles[next];
        // A new head with a higher index would still be stepped in the current pass and move
        // twice, so it gets kWait. From index 40, a head made at 57 waits and one made at 12 does
        // not.
        made.tmp =
            (head.tmp & kInheritedBits) | kHead | (direction << kDirectionShift) | (next > index ? kWait : 0);
        made.ctype = head.ctype;
        made.tmp2 = head.tmp2;
        made.life = head.life + 2;
    }
    // This comes last because the new head copies tmp and life from the old one. Life then starts
    // at the length, so a longer TRON leaves a longer trail.
    head.tmp &= kTrailBits;
    head.life = head.tmp2;
}
} // namespace

int Element_TRON::Steer(Simulation* sim, int x, int y, int direction, int, int length)
{
    if (length < 1)
    {
        return 0;
    }
    const int dx = kDirectionX[direction];
    const int dy = kDirectionY[direction];
    int score = 0;
    // With length 4 and everything free, the spine adds 4, the arms beside its first pixel 2 each
    // and those beside its second 1 each, 10 in all.
    for (int k = 1; k <= length; k++)
    {
        const int spineX = x + k * dx;
        const int spineY = y + k * dy;
        if (!Enterable(sim, spineX, spineY, k - 1))
        {
            return score;
        }
        score++;
        const int remaining = length - k;
        for (int side : {-1, 1})
        {
            for (int m = 1; m < remaining; m++)
            {
                // Swapping dx and dy gives the perpendicular. A blocked pixel ends this arm only,
                // while a blocked spine pixel ends the whole count.
                if (!Enterable(sim, spineX + side * m * dy, spineY + side * m * dx, k + m - 1))
                {
                    break;
                }
                score++;
            }
        }
    }
    return score;
}

int Element_TRON::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*)[kFieldWidth])
{
    Particle& tron = particles[index];
    if (tron.tmp & kWait)
    {
        tron.tmp &= ~kWait;
        return 0;
    }
    if (!(tron.tmp & kHead))
    {
        if (tron.tmp & kAgeless)
        {
            // Adding one each step offsets the life countdown; the sum is made in 64 bits and
            // clamped so that it cannot overflow.
            tron.life = step::ClampToInt(int64_t{tron.life} + 1);
        }
        return 0;
    }
    const int original = (tron.tmp >> kDirectionShift) & 3;
    const int length = tron.tmp2;
    // Two of the 340 values, 1 and 3, cause a spontaneous quarter turn, about once in 170 steps,
    // unless the head is steady.
    const int turn = Random() % 340;
    const bool turned = (turn == 1 || turn == 3) && !(tron.tmp & kSteady);
    int direction = turned ? (original + turn) & 3 : original;
    const int ahead = Steer(sim, x, y, direction, index, length);
    if (ahead < length)
    {
        int side, otherSide;
        if (tron.tmp & kSteady)
        {
            side = (direction + 1) & 3;
            otherSide = (direction + 3) & 3;
        }
        else if (!turned)
        {
            // The random order decides ties, since the second side must score strictly higher than
            // the first to be taken.
            side = (direction + 1 + (Random() % 2) * 2) % 4;
            otherSide = (side + 2) % 4;
        }
        else
        {
            // After a turn the three candidates still leave out going backwards: from right (2)
            // turned to down (3), the other two are right (2) and up (1).
            side = original;
            otherSide = (direction + 2) % 4;
        }
        const int sideScore = Steer(sim, x, y, side, index, length);
        const int otherScore = Steer(sim, x, y, otherSide, index, length);
        if (sideScore > ahead)
        {
            direction = side;
        }
        if (otherScore > ahead && otherScore > sideScore)
        {
            direction = otherSide;
        }
    }
    NewHead(sim, index, x, y, direction);
    return 0;
}

int Element_TRON::Draw(RendererState*, const Particle* particle, int, int, int* pixelMode, int* colourA,
                       int* colourR, int* colourG, int* colourB, int* fireA, int* fireR, int* fireG,
                       int* fireB)
{
    const uint32_t colour = ColourTable()[(particle->tmp >> 11) & 31];
    *colourR = static_cast<int>((colour >> 16) & 0xFF);
    *colourG = static_cast<int>((colour >> 8) & 0xFF);
    *colourB = static_cast<int>(colour & 0xFF);
    if (particle->tmp & kHead)
    {
        *pixelMode |= PixelMode::Glow;
    }
    if (particle->tmp & kCrashed)
    {
        *pixelMode |= PixelMode::FireAdd | PixelMode::Flare;
        *fireR = *colourR;
        *fireG = *colourG;
        *fireB = *colourB;
        *fireA = 255;
    }
    // Opacity follows the remaining life: 3 left of a length of 12 gives 0.25 * 255, so 63.
    if (!(particle->tmp & kHead) && particle->life < particle->tmp2)
    {
        *pixelMode &= ~PixelMode::Flat;
        *pixelMode |= PixelMode::Blend;
        *colourA = step::TruncateToInt(static_cast<float>(particle->life) /
                                       static_cast<float>(particle->tmp2) * 255.0f);
    }
    return 0;
}
