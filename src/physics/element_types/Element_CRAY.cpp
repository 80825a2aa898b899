/*
 * Emits beams of the element held in ctype, taking on an element from its surroundings while it
 * has none. Step either learns or, with life at 0, fires once for each fresh spark; the surround
 * recipe is tried in both cases. The conductor that carried the spark decides how the beam treats
 * obstacles: PSCN erases them, INST passes them and INWR creates over them. FireBeam walks pixel
 * by pixel, using up its range as it makes or erases particles and picking up a decoration from
 * filters on the way.
 */
#include "physics/element_types/Element_CRAY.h"

#include "physics/element_types/Element_CLNE.h"
#include "physics/element_types/Element_DRAY.h"
#include "physics/element_types/Element_FILT.h"
#include "physics/element_types/StepHelpers.h"

#include <algorithm>

Element_CRAY::Element_CRAY()
{
    InternalName = "DEFAULT_PT_CRAY";
    Name = "CRAY";
    Colour = 0xBBFF00;
    MenuVisible = 0;
    MenuSection = 1;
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
    Description =
        "Particle Ray Emitter. Creates a beam of particles set by its ctype, with a range set by tmp.";
    Properties = ELEM_SOLID | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_CRAY::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

namespace
{
constexpr uint32_t kBlackDecoration = 0xFF000000u;
constexpr int kFilterLit = 4;
constexpr int kLongestBeam = 255;

// The conductors that bring the spark, and the spark itself, would otherwise be learned in place
// of the wanted element. CRAY is listed because the scan covers its own pixel.
bool IsIgnoredWhenLearning(int type)
{
    return type == PT_METL || type == PT_SPRK || type == PT_PSCN || type == PT_INST || type == PT_CRAY;
}

// Takes the element and temperature of the last suitable particle of the 3 x 3 square, centre
// included, a photon before the particle under it.
void LearnElement(Simulation* sim, Particle& self, int x, int y)
{
    for (int rx = -1; rx <= 1; rx++)
    {
        for (int ry = -1; ry <= 1; ry++)
        {
            const int32_t entry = Element_CLNE::TouchingEntry(sim, x + rx, y + ry);
            if (entry == 0 || IsIgnoredWhenLearning(MapEntryType(entry)))
            {
                continue;
            }
            self.ctype = MapEntryType(entry);
            self.temp = sim->particles[MapEntryIndex(entry)].temp;
        }
    }
}

// The decoration a beam gives its particles after passing a filter.
uint32_t ColourThroughFilter(const Particle& filter, uint32_t colour)
{
    // A black filter blackens the beam whatever its mode. Otherwise a filter with a nonzero tmp
    // keeps the colour gathered so far but clears black to 0, meaning no decoration, and one with
    // tmp 0 sets a colour from its own wavelengths.
    if (filter.dcolour == kBlackDecoration)
    {
        return kBlackDecoration;
    }
    if (filter.tmp != 0)
    {
        return colour == kBlackDecoration ? 0 : colour;
    }
    return Element_CRAY::WavelengthColour(Element_FILT::BandOf(filter));
}

void FireBeam(Simulation* sim, int index, int x, int y, int rx, int ry, int sparkType)
{
    // A copy, so that the settings of the beam stay fixed while particles are created and removed
    // along it.
    const Particle self = sim->particles[index];
    const int type = self.ctype & 0xFF;
    const int variant = self.ctype >> 8;
    const bool erasing = sparkType == PT_PSCN;
    const bool passing = sparkType == PT_INST;
    const bool overlay = sparkType == PT_INWR;
    // A negative tmp never counts down to 0 within the field: in 64 bits it never overflows either.
    int64_t remaining = self.tmp != 0 ? self.tmp : kLongestBeam;
    uint32_t colour = 0;
    // The skip is the particle's own field: in 64 bits no value of it overflows.
    const int64_t skip = static_cast<int64_t>(self.tmp2) + 1;
    // rx and ry point at the spark, and subtracting them sends the beam the other way. With the
    // spark at rx = -1 and tmp2 = 3, skip is 4 and the beam starts at x + 4, leaving three pixels
    // untouched.
    const int64_t startX = x - rx * skip;
    const int64_t startY = y - ry * skip;
    if (startX < 0 || startX >= kFieldWidth || startY < 0 || startY >= kFieldHeight)
    {
        return;
    }
    for (int nx = static_cast<int>(startX), ny = static_cast<int>(startY); Element_DRAY::InGrid(nx, ny);
         nx -= rx, ny -= ry)
    {
        const int32_t entry = sim->particleMap[ny][nx];
        // With INWR an occupied pixel takes this branch too, so filters under such a beam do not
        // colour it unless a wall blocks the element there.
        if (!sim->WallBlocksType(nx, ny, type) && (entry == 0 || overlay))
        {
            const int made = step::CreateWhereFree(sim, nx, ny, type, variant);
            // A pixel where nothing could be made costs no range.
            if (made < 0)
            {
                continue;
            }
            Particle& beam = sim->particles[made];
            if (colour != 0)
            {
                beam.dcolour = colour;
            }
            beam.temp = self.temp;
            if (--remaining == 0)
            {
                return;
            }
            continue;
        }
        // A type of 0 here means a wall that blocks the element, or an entry whose particle has no
        // type. Either one ends the beam unless it is a passing one.
        const int occupant = entry != 0 ? sim->particles[MapEntryIndex(entry)].type : 0;
        if (occupant == PT_FILT)
        {
            Particle& filter = sim->particles[MapEntryIndex(entry)];
            colour = ColourThroughFilter(filter, colour);
            filter.life = kFilterLit;
            continue;
        }
        if (occupant == PT_CRAY || passing)
        {
            continue;
        }
        if (!erasing || occupant == 0 || occupant == PT_DMND)
        {
            return;
        }
        // Erasing uses up range just as creating does, and the cleared pixel is not refilled in
        // this pass. Diamond has already ended the beam above.
        sim->RemoveParticle(MapEntryIndex(entry));
        if (--remaining == 0)
        {
            return;
        }
    }
}
} // namespace

Element_CRAY::WavelengthCounts Element_CRAY::CountWavelengths(int wavelengths)
{
    const uint32_t mask = static_cast<uint32_t>(wavelengths);
    WavelengthCounts counts{};
    counts.red = __builtin_popcount(mask & 0x3FFC0000u);
    counts.green = __builtin_popcount(mask & 0x001FFE00u);
    counts.blue = __builtin_popcount(mask & 0x00000FFFu);
    // The added 1 keeps an empty mask from dividing by zero. All 30 bits set give 624 / 37 = 16,
    // so each channel becomes 12 * 16 = 192; four blue bits alone give 624 / 5 = 124, and 496 is
    // then capped at 255.
    counts.scale = 624 / (counts.red + counts.green + counts.blue + 1);
    return counts;
}

uint32_t Element_CRAY::WavelengthColour(int wavelengths)
{
    const WavelengthCounts counts = CountWavelengths(wavelengths);
    const uint32_t red = static_cast<uint32_t>(std::min(counts.red * counts.scale, 255));
    const uint32_t green = static_cast<uint32_t>(std::min(counts.green * counts.scale, 255));
    const uint32_t blue = static_cast<uint32_t>(std::min(counts.blue * counts.scale, 255));
    return 0xFF000000u | red << 16 | green << 8 | blue;
}

int Element_CRAY::Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                       Particle* particles, int32_t (*particleMap)[kFieldWidth])
{
    Particle& self = particles[index];
    // The test for ctype below 1 comes first, so a negative value is not judged by its low byte.
    if (self.ctype < 1 || !Element_CLNE::IsAvailable(sim, self.ctype & 0xFF))
    {
        LearnElement(sim, self, x, y);
    }
    else if (self.life == 0)
    {
        step::ForEachFreshSpark(
            sim, x, y, [&](int rx, int ry, int sparkType) { FireBeam(sim, index, x, y, rx, ry, sparkType); });
    }
    return SurroundRecipe(sim, index, x, y, emptyNeighbours, otherNeighbours, particles, particleMap, PT_ETRD,
                          PT_DRAY, 0);
}
