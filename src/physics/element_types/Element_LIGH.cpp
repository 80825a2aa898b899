/*
 * Runs lightning as a chain of short-lived particles. A bolt point first ignites and strikes its
 * surroundings, then acts on its state in tmp2: a growing tip has Grow choose one or two segment
 * ends, and Branch lays new points towards them, the last of which may become the next tip. The
 * point is then marked spent and removed on its next step. Tips pass on about two thirds of their
 * life, so a bolt dies out by itself. The heading in degrees travels in tmp.
 */
#include "physics/element_types/Element_LIGH.h"

#include "physics/tables/ElementIds.h"
#include "physics/particles/ParticlePixel.h"
#include "physics/tables/PixelMode.h"
#include "physics/Simulation.h"
#include "physics/element_types/Element_FIRE.h"
#include "physics/element_types/StepHelpers.h"

#include <cmath>
#include <cstdint>

Element_LIGH::Element_LIGH()
{
    InternalName = "DEFAULT_PT_LIGH";
    Name = "LIGH";
    Colour = 0xFFFFC0;
    MenuVisible = 0;
    MenuSection = 5;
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
    Hardness = 1;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 0;
    Description = "Lightning. Change the brush size to set the size of the lightning.";
    Properties = ELEM_SOLID;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_LIGH::Step;
    DrawFunc = &Element_LIGH::Draw;
    IconFunc = nullptr;
}

namespace
{
constexpr double kDegrees = 3.14159265358979323846 / 180.0;

// Values of tmp2. Branch gives its last point kGrowOne or kFork and the others kInner. kWaiting
// holds a point back for one step before it becomes kInner, and a negative value means removal on
// the next step.
enum BoltState
{
    kSpent = -1,
    kInner = 0,
    kGrowOne = 1,
    kFork = 2,
    kWaiting = 3,
};

// Whether a bolt point of type ends at an occupant of occupantType: holes always, voids that take it.
bool EndsBolt(const Particle& occupant, int occupantType, int type)
{
    if (occupantType == PT_BHOL || occupantType == PT_NBHL)
    {
        return true;
    }
    // PT_PVOD counts as a void only while its life is at least 10.
    const bool voidLike = occupantType == PT_VOID || (occupantType == PT_PVOD && occupant.life >= 10);
    // A void with ctype 0 takes everything. Otherwise it takes just its ctype, or everything
    // except that when bit 0 of tmp is set: with ctype PT_LIGH and tmp 1, lightning passes over
    // it.
    return voidLike && (occupant.ctype == 0 || (type == occupant.ctype) != ((occupant.tmp & 1) != 0));
}

// Adds in double precision and clamps afterwards, so a large amount cannot push the temperature
// out of range.
void AddClampedHeat(Particle& particle, int64_t kelvin)
{
    particle.temp = ClampTemperature(static_cast<float>(particle.temp + static_cast<double>(kelvin)));
}

// What the bolt of the given power does to its neighbour at (nx, ny), beyond the ignition.
void Strike(Simulation* sim, int x, int y, int neighbour, int nx, int ny, int power)
{
    Particle& target = sim->particles[neighbour];
    const int type = target.type;
    // The type and element are read before the switch. The shared part at the end therefore judges
    // the target by what it was when struck, even if a case has changed it.
    const Element& element = sim->elements[type];
    switch (type)
    {
    case PT_FIRE:
    case PT_CLNE:
    case PT_DMND:
    case PT_THDR:
        // These take a tenth of the power as heat and return, skipping the spark, pressure and
        // heat at the end.
        AddClampedHeat(target, power / 10);
        return;
    case PT_LIGH:
    case PT_TESC:
        return;
    case PT_PLUT:
    case PT_DEUT:
        AddClampedHeat(target, power);
        // Pressure goes to the bolt's own cell, not the target's. The division is in whole
        // numbers, so a power below 35 adds nothing.
        step::CellPressure(sim, x, y) += static_cast<float>(power / 35);
        if (step::OneIn(3))
        {
            sim->ChangeParticleType(neighbour, nx, ny, PT_NEUT);
            // A neutron gets a life of 480 to 959 and a random speed of -5 to 4 on each axis.
            target.life = Random() % 480 + 480;
            target.vx = static_cast<float>(Random() % 10 - 5);
            target.vy = static_cast<float>(Random() % 10 - 5);
        }
        break;
    case PT_STKM:
        // A stickman whose own element is lightning loses no life, but still gets the shared
        // effects below.
        if (sim->stickman1.element != PT_LIGH)
        {
            target.life = step::ClampToInt(int64_t{target.life} - power / 100);
        }
        break;
    case PT_STKM2:
        if (sim->stickman2.element != PT_LIGH)
        {
            target.life = step::ClampToInt(int64_t{target.life} - power / 100);
        }
        break;
    case PT_COAL:
    case PT_BCOL:
        if (target.life > 100)
        {
            target.life = 99;
        }
        break;
    case PT_O2:
        step::Recreate(sim, neighbour, nx, ny, PT_THDR);
        break;
    default:
        break;
    }
    // Only a conductor at rest, with life 0, is sparked.
    if ((element.Properties & ELEM_CONDUCTOR) && target.life == 0)
    {
        sim->CreateParticle(neighbour, nx, ny, PT_SPRK, -1);
    }
    step::CellPressure(sim, x, y) += static_cast<float>(power / 400);
    if (element.HeatConduct != 0)
    {
        target.temp = ClampTemperature(target.temp + power * 0.7692308f);
    }
}

// The end of a segment of length at the angle (degrees) from (x, y).
void SegmentEnd(int x, int y, int length, int angle, int& endX, int& endY)
{
    // The y offset is negated because y grows downwards: length 40 at 90 degrees ends at (x, y -
    // 40).
    endX = x + step::TruncateToInt(length * std::cos(angle * kDegrees));
    endY = y + step::TruncateToInt(-length * std::sin(angle * kDegrees));
}

void Grow(Simulation* sim, Particle& self, int x, int y)
{
    // The new heading is the old one turned by -30 to 29 degrees. It can be negative after the
    // remainder, which sine and cosine accept.
    const int angle = static_cast<int>((int64_t{Random() % 60} + self.tmp - 30) % 360);
    // Longer than the field's diagonal reaches past every border; the cap keeps the ends in the int range.
    constexpr double kLongestSegment = 10000.0;
    // The length lies between 1.5 and 2.5 times the life: a life of 20 gives 30 to 50 pixels.
    const int length = step::TruncateToInt(
        std::fmin(static_cast<double>(Random() % (int64_t{self.life} + 1)) + self.life * 1.5, kLongestSegment));
    const int temperature = step::TruncateToInt(self.temp);
    int endX = 0;
    int endY = 0;
    SegmentEnd(x, y, length, angle, endX, endY);
    Element_LIGH::Branch(sim, x, y, endX, endY, PT_LIGH, temperature, self.life, angle, self.tmp2);
    if (self.tmp2 == kFork)
    {
        // The second arm leaves the same point at -99 to 100 degrees from the first, with its own
        // random turn but the same length.
        const int forkAngle = static_cast<int>((int64_t{angle} - Random() % 200 + 100) % 360);
        SegmentEnd(x, y, length, forkAngle, endX, endY);
        Element_LIGH::Branch(sim, x, y, endX, endY, PT_LIGH, temperature, self.life, forkAngle, self.tmp2);
    }
}
} // namespace

int Element_LIGH::Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int,
                       Particle* particles, int32_t (*particleMap)[kFieldWidth])
{
    Particle& self = particles[index];
    // The life counts in whole blocks of 40: lives 0 to 39 use the temperature once, and a life of
    // 80 uses it three times, before the factor 0.65.
    const int power = step::TruncateToInt(static_cast<float>(self.life / 40 + 1) * self.temp * 0.65f);
    if (sim->ambientHeatEnable)
    {
        float& heat = sim->ambientHeat[y / kCellSize][x / kCellSize];
        heat = std::fmin(heat + static_cast<float>(power / 50), kMaxTemperature);
    }
    step::ScanNeighbours(x, y, 2, particleMap, true,
                         [&](int nx, int ny, int32_t entry)
                         {
                             const int neighbour = MapEntryIndex(entry);
                             // Ignition comes first. Strike then reads the neighbour's type afresh
                             // and acts on whatever it has become.
                             Element_FIRE::Ignite(sim, PT_LIGH, emptyNeighbours, neighbour, nx, ny, x, y);
                             Strike(sim, x, y, neighbour, nx, ny, power);
                             return false;
                         });
    // The strikes above come before this choice, so waiting and spent points hit their
    // surroundings too.
    if (self.tmp2 == kWaiting)
    {
        self.tmp2 = kInner;
        return 1;
    }
    if (self.tmp2 < 0)
    {
        sim->RemoveParticle(index);
        return 1;
    }
    // A tip with life 1 or less grows nothing, which is what finally ends the bolt.
    if (self.tmp2 != kInner && self.life > 1)
    {
        Grow(sim, self, x, y);
    }
    self.tmp2 = kSpent;
    return 1;
}

void Element_LIGH::Branch(Simulation* sim, int x1, int y1, int x2, int y2, int type, int temperature,
                          int life, int direction, int parentState)
{
    // Stepping along the longer axis leaves no gaps in the line. From (0, 0) to (4, 2) the points
    // are (0, 0), (1, 1), (2, 1), (3, 2) and (4, 2).
    const bool steep = std::abs(x2 - x1) < std::abs(y2 - y1);
    const int majorFrom = steep ? y1 : x1;
    const int majorTo = steep ? y2 : x2;
    const int minorFrom = steep ? x1 : y1;
    const int minorTo = steep ? x2 : y2;
    const int majorDelta = majorTo - majorFrom;
    const int majorStep = majorDelta < 0 ? -1 : 1;
    const int minorStep = minorTo < minorFrom ? -1 : 1;
    // The divisor keeps its sign, so the error runs negative when the major axis is walked
    // backwards; the test below handles both signs. A zero delta means that both ends are the same
    // pixel.
    const float errorStep =
        majorDelta == 0 ? 0.0f
                        : static_cast<float>(std::abs(minorTo - minorFrom)) / static_cast<float>(majorDelta);
    float error = 0.0f;
    int minor = minorFrom;
    for (int major = majorFrom;; major += majorStep)
    {
        const int px = steep ? minor : major;
        const int py = steep ? major : minor;
        const bool last = major == majorTo;
        // A pixel that is already occupied, such as the start under the growing tip, yields no
        // point. If that happens at the last pixel, this arm gets no new tip.
        const int made = sim->CreateParticle(kCreateWherePossible, px, py, type, -1);
        if (made >= 0)
        {
            Particle& point = sim->particles[made];
            point.temp = static_cast<float>(temperature);
            point.tmp = direction;
            if (last)
            {
                const int64_t forkOdds = int64_t{parentState} * parentState / 10 + 60;
                // For parent states 1 and 2 the odds value is 60, so rolls of 61 to 199 fork: 139
                // in 200.
                point.tmp2 = 1 + (Random() % 200 > forkOdds ? 1 : 0);
                // A life of 31 leaves 20 or 19 for the next tip.
                point.life = step::TruncateToInt(life * 0.6666666666666666 - Random() % 2);
            }
            else
            {
                point.tmp2 = kInner;
                point.life = life;
            }
        }
        else if (!IsFieldPixel(px, py))
        {
            // Leaving here also keeps the map lookup below inside the field.
            return;
        }
        else if (const int32_t entry = sim->particleMap[py][px];
                 entry != 0 && EndsBolt(sim->particles[MapEntryIndex(entry)], MapEntryType(entry), type))
        {
            return;
        }
        if (last)
        {
            return;
        }
        error += errorStep;
        if (errorStep >= 0.0f ? error >= 0.5f : error <= -0.5f)
        {
            minor += minorStep;
            error += errorStep >= 0.0f ? -1.0f : 1.0f;
        }
    }
}

int Element_LIGH::Draw(RendererState*, const Particle*, int, int, int* pixelMode, int*, int* colourR,
                       int* colourG, int* colourB, int* fireA, int* fireR, int* fireG, int* fireB)
{
    *colourR = *fireR = 235;
    *colourG = *fireG = 245;
    *colourB = *fireB = 255;
    *fireA = 120;
    *pixelMode |= PixelMode::FireAdd | PixelMode::Glow;
    return 1;
}
