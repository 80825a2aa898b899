/*
 * Applies the electromagnetic pulse of a whole frame in one pass over the particle slots.
 * ApplyPulse turns the number of triggers into chances and heat tables, then looks for sparks,
 * active switches and charged wires. Each such source may be heated and broken itself, and then
 * everything in a small block around it is struck according to its type. Random numbers are drawn
 * along the way, so reordering the tests changes the outcome for a given random sequence.
 */
#include "physics/element_types/Element_EMP.h"

#include "physics/element_types/BinomialTable.h"
#include "physics/element_types/StepHelpers.h"
#include "physics/particles/ParticlePixel.h"
#include "physics/tables/ElementIds.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

Element_EMP::Element_EMP()
{
    InternalName = "DEFAULT_PT_EMP";
    Name = "EMP";
    Colour = 0x66AAFF;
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
    Hardness = 3;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 121;
    Description = "Electromagnetic pulse. Breaks activated electronics.";
    Properties = ELEM_SOLID | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = nullptr;
    DrawFunc = &Element_EMP::Draw;
    IconFunc = nullptr;
}

namespace
{
// One random number is drawn per call however many triggers the pulse had, because the table was
// already built for that count.
void HeatByTable(Particle& particle, const BinomialTable& table, float stepSize)
{
    step::AddHeat(particle, stepSize * static_cast<float>(table.Sample(RandomUnitFloat())));
}

// The comparison is strict, so a chance of 0 never succeeds, though it still uses up a random
// number.
bool Chance(float chance)
{
    return RandomUnitFloat() < chance;
}

// The electronics that a pulse breaks at the spark itself.
bool IsElectronics(const Particle& source)
{
    // A spark is judged by its ctype, while PT_SWCH and PT_WIRE also count by their own type. A
    // source that fails this test is not harmed itself and strikes only DLAY, ARAY and SWCH
    // neighbours.
    switch (source.ctype)
    {
    case PT_PSCN:
    case PT_NSCN:
    case PT_PTCT:
    case PT_NTCT:
    case PT_INST:
    case PT_SWCH:
        return true;
    default:
        return source.type == PT_SWCH || source.type == PT_WIRE;
    }
}

// A switch counts only while its life is neither 0 nor 10, and a wire only while its ctype is
// positive.
bool IsPulseSource(const Particle& particle)
{
    return particle.type == PT_SPRK ||
           (particle.type == PT_SWCH && particle.life != 0 && particle.life != 10) ||
           (particle.type == PT_WIRE && particle.ctype > 0);
}

// The chances and heat tables of one pulse, prepared in this order.
struct PulseChances
{
    // Every value depends on the trigger count alone, so one set serves the whole pass. For
    // centre, one trigger gives 1/48, about 0.02, and 48 triggers give about 0.64. Members are
    // initialised in the order they are declared, so keep the fields and this list in step.
    explicit PulseChances(int n)
        : centre(ChanceAtLeastOne(n, 1.0f / 48)), centreHeat(n, 4, 0.01f),
          metl(ChanceAtLeastOne(n, 1.0f / 300)), bmtl(ChanceAtLeastOne(n, 1.0f / 160)),
          metalHeat(n, 4, 1.0f / 280), metlMore(ChanceAtLeastOne(n / 2, 1.0f / 160)),
          wifiChannel(ChanceAtLeastOne(n, 1.0f / 8)), wifiBreak(ChanceAtLeastOne(n, 1.0f / 16)),
          swch(ChanceAtLeastOne(n, 0.01f)), swchHeat(n, 5, 0.01f), aray(ChanceAtLeastOne(n, 1.0f / 60)),
          dlay(ChanceAtLeastOne(n, 1.0f / 70))
    {
    }

    float centre;
    BinomialTable centreHeat;
    float metl;
    float bmtl;
    BinomialTable metalHeat;
    // Uses n / 2 in whole numbers, so with a single trigger it is 0 and a METL goes no further
    // than BMTL in one strike.
    float metlMore;
    float wifiChannel;
    float wifiBreak;
    float swch;
    BinomialTable swchHeat;
    float aray;
    float dlay;
};

// Breaks a broken metal or a broken device into its next form, heated by 1000 K.
void BreakHot(Simulation* sim, int index, int x, int y, int type, bool recreate)
{
    // The heat is added after the change, and only when the change was made.
    const bool made =
        recreate ? step::Recreate(sim, index, x, y, type) : step::Become(sim, index, x, y, type);
    if (made)
    {
        step::AddHeat(sim->particles[index], 1000.0f);
    }
}

// Strikes one particle for one source. A particle within reach of several sources is struck once
// for each, so its heat and its risk of breaking add up.
void StrikeNeighbour(Simulation* sim, const PulseChances& chances, bool electronics, int index, int x, int y)
{
    Particle& particle = sim->particles[index];
    switch (particle.type)
    {
    case PT_METL:
        if (electronics)
        {
            HeatByTable(particle, chances.metalHeat, 3000.0f);
            // The tests run left to right and stop at the first failure: METL must first become
            // BMTL before the second chance can take it on to BRMT.
            if (Chance(chances.metl) && step::Become(sim, index, x, y, PT_BMTL) && Chance(chances.metlMore))
            {
                BreakHot(sim, index, x, y, PT_BRMT, false);
            }
        }
        break;
    case PT_BMTL:
        if (electronics)
        {
            HeatByTable(particle, chances.metalHeat, 3000.0f);
            if (Chance(chances.bmtl))
            {
                BreakHot(sim, index, x, y, PT_BRMT, false);
            }
        }
        break;
    case PT_WIFI:
        if (electronics)
        {
            if (Chance(chances.wifiChannel))
            {
                particle.temp = static_cast<float>(Random() % 9999);
            }
            // Drawn independently of the temperature change above, so one strike can do both.
            if (Chance(chances.wifiBreak))
            {
                BreakHot(sim, index, x, y, PT_BREC, true);
            }
        }
        break;
    case PT_DLAY:
        if (Chance(chances.dlay))
        {
            // Gives 273.15 to 528.15 K, which is 0 to 255 degrees Celsius in whole steps.
            particle.temp = static_cast<float>(Random() % 256 + 273.15);
        }
        break;
    case PT_ARAY:
        if (Chance(chances.aray))
        {
            BreakHot(sim, index, x, y, PT_BREC, true);
        }
        break;
    case PT_SWCH:
        if (Chance(chances.swch))
        {
            sim->ChangeParticleType(index, x, y, PT_BREC);
        }
        // The type is read again because the change above may have left the slot empty. A switch
        // is heated whether or not it broke.
        if (particle.type != 0)
        {
            HeatByTable(particle, chances.swchHeat, 2000.0f);
        }
        break;
    default:
        break;
    }
}
} // namespace

float ChanceAtLeastOne(int n, float p)
{
    // Also keeps a negative n out of the unsigned cast below, where it would become a huge
    // exponent.
    if (n <= 0)
    {
        return 0.0f;
    }
    float base = 1.0f - p;
    float power = 1.0f;
    // Each pass handles one bit of n. For n = 5, binary 101, power takes in base and then base^4.
    for (unsigned exponent = static_cast<unsigned>(n); exponent != 0; exponent >>= 1)
    {
        if (exponent & 1)
        {
            power *= base;
        }
        base *= base;
    }
    return 1.0f - power;
}

float RandomUnitFloat()
{
    // The factor is 2^-31, so a Random() of 1073741824 gives 0.5.
    return static_cast<float>(Random()) * (1.0f / 2147483648.0f);
}

int Element_EMP::ApplyPulse(Simulation* sim, int triggerCount)
{
    const PulseChances chances(triggerCount);
    // Changes take effect at once: a particle altered by an earlier source is judged by its new
    // state when its own slot comes up.
    for (int index = 0; index <= sim->highestIndex; index++)
    {
        Particle& source = sim->particles[index];
        if (!IsPulseSource(source))
        {
            continue;
        }
        const int x = static_cast<int>(source.x);
        const int y = static_cast<int>(source.y);
        // Settled before the source can break, because a switch turned into PT_BREC or PT_NTCT is
        // no longer recognised by its type. Its neighbours are still struck as beside electronics.
        const bool electronics = IsElectronics(source);
        if (electronics)
        {
            HeatByTable(source, chances.centreHeat, 3000.0f);
            int pixelX, pixelY;
            if (Chance(chances.centre) && PixelOfParticle(source, pixelX, pixelY))
            {
                // Changed on the pixel the maps hold it at, which for a particle between pixels is not
                // its truncated position.
                const int broken = Random() % 5 < 2 ? PT_BREC : PT_NTCT;
                // Two in five become PT_BREC, the other three PT_NTCT.
                sim->ChangeParticleType(index, pixelX, pixelY, broken);
            }
        }
        // Covers six columns by five rows, reaching one pixel further to the right than to the
        // left. The source's own pixel is included, so a switch can also be struck as its own
        // neighbour.
        for (int dx = -2; dx <= 3; dx++)
        {
            for (int dy = -2; dy <= 2; dy++)
            {
                const int nx = x + dx;
                const int ny = y + dy;
                // Sources may lie at the edge of the field, so the bounds test must come before
                // the map is read.
                if (!IsFieldPixel(nx, ny) || sim->particleMap[ny][nx] == 0)
                {
                    continue;
                }
                StrikeNeighbour(sim, chances, electronics, MapEntryIndex(sim->particleMap[ny][nx]), nx, ny);
            }
        }
    }
    return 0;
}

int Element_EMP::Draw(RendererState*, const Particle* particle, int, int, int*, int*, int* colourR,
                      int* colourG, int* colourB, int*, int*, int*, int*)
{
    // At life 0 the colour passed in stays. A life of 100 gives (150, 150, 100) and a life of 10
    // gives (15, 15, 190), so blue takes over as life falls.
    if (particle->life != 0)
    {
        const int life = particle->life;
        *colourR = step::TruncateToInt(life * 1.5);
        *colourG = step::TruncateToInt(life * 1.5);
        *colourB = step::ClampToInt(200 - static_cast<int64_t>(life));
    }
    return 0;
}
