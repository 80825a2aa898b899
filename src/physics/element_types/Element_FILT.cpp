/*
 * Filters the wavelength masks of light and draws the filter in a matching colour. BandOf takes
 * the band from ctype or, failing that, from temperature; FilterWavelengths combines it with the
 * incoming mask as tmp directs, and Draw turns the same band into a colour. Step does not touch
 * light.
 */
#include "physics/element_types/Element_FILT.h"

#include "physics/RandomGenerator.h"
#include "physics/Simulation.h"
#include "physics/element_types/Element_CRAY.h"
#include "physics/tables/ElementIds.h"
#include "physics/tables/PixelMode.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

Element_FILT::Element_FILT()
{
    InternalName = "DEFAULT_PT_FILT";
    Name = "FILT";
    Colour = 0x000056;
    MenuVisible = 0;
    MenuSection = 9;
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
    HeatConduct = 251;
    Description = "Filter for photons, changes the color.";
    Properties = ELEM_SOLID | ELEM_LIFE_COUNTDOWN | ELEM_AMBIENT_HEAT_EXEMPT;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_FILT::Step;
    DrawFunc = &Element_FILT::Draw;
    IconFunc = nullptr;
}

namespace
{
// Five adjacent bits at the lowest and highest places a temperature can select: 0x1F shifted left
// by 25 is 0x3E000000.
constexpr int kBlueBand = 0x1F;
constexpr int kRedBand = 0x3E000000;
constexpr int kHighestBandShift = 25;

// These values are matched against a filter's tmp, so renumbering them changes how filters behave.
// A tmp outside the list acts as SetBand.
enum FilterMode
{
    SetBand = 0,
    AndBand = 1,
    OrBand = 2,
    SubtractBand = 3,
    RedShift = 4,
    BlueShift = 5,
    NoEffect = 6,
    XorBand = 7,
    Invert = 8,
    RandomVariation = 9,
};

// Steps of 40 K above 273 K, truncated towards zero. Temperatures stay within 0..9999 K; anything
// beyond (or not a number) is held to a bound first so that the conversion stays defined.
int TemperatureSteps(float temp)
{
    // 373 K gives 2.5 and so 2 steps. Truncation also makes 250 K give 0, so the result turns
    // negative only at about 233 K and below.
    float steps = (temp - 273.0f) * 0.025f;
    // Written as a negated comparison so that a NaN, which fails every ordering test, takes this
    // branch too.
    if (!(steps > -1024.0f))
    {
        return -1024;
    }
    return static_cast<int>(std::min(steps, 1024.0f));
}

// One byte of a wavelength mask moved by -2..2; the sum is not masked, so a negative one sets the
// higher bits when it is combined.
uint32_t VaryByte(int wavelengths, int shift)
{
    int sum = ((wavelengths >> shift) & 0xFF) + Random() % 5 - 2;
    // The cast comes first so that a negative sum is shifted as an unsigned value.
    return static_cast<uint32_t>(sum) << shift;
}
} // namespace

int Element_FILT::BandOf(const Particle& filter)
{
    // One wavelength bit is enough for ctype to override the temperature, and ctype is then
    // returned whole.
    if (filter.ctype & kAllWavelengths)
    {
        return filter.ctype;
    }
    int steps = TemperatureSteps(filter.temp);
    if (steps < 0)
    {
        return kBlueBand;
    }
    // At 373 K the band is 0x1F << 2, or 0x7C. From 25 steps, at 1273 K, it stays at kRedBand
    // however hot the filter gets.
    return steps <= kHighestBandShift ? kBlueBand << steps : kRedBand;
}

int Element_FILT::FilterWavelengths(const Particle& filter, int wavelengths)
{
    int band = BandOf(filter);
    uint32_t bits = static_cast<uint32_t>(wavelengths);
    switch (filter.tmp)
    {
    case AndBand:
        return wavelengths & band;
    case OrBand:
        return wavelengths | band;
    case SubtractBand:
        return wavelengths & ~band;
    case RedShift:
    case BlueShift:
    {
        // Shift counts wrap at the width of the mask word, as the hardware shifts do.
        int steps = TemperatureSteps(filter.temp);
        // A cold filter still shifts by 1. 32 steps wrap to a shift of 0, which leaves the mask in
        // place, and 33 steps shift by 1 again.
        int shift = (steps <= 0 ? 1 : steps) & 31;
        // The left shift works on the unsigned copy, so bits pushed past the top are dropped
        // without signed overflow.
        int shifted = filter.tmp == RedShift ? static_cast<int>(bits << shift) : wavelengths >> shift;
        return shifted & kAllWavelengths;
    }
    case NoEffect:
        return wavelengths;
    case XorBand:
        return wavelengths ^ band;
    case Invert:
        return ~wavelengths & kAllWavelengths;
    case RandomVariation:
    {
        // Separate statements fix the order of the random draws; inside one expression that order
        // would be unspecified.
        uint32_t blue = VaryByte(wavelengths, 0);
        uint32_t green = VaryByte(wavelengths, 8);
        uint32_t red = VaryByte(wavelengths, 16);
        // The top byte of the incoming mask is carried over without a random change of its own.
        return static_cast<int>((bits & 0xFF000000u) | blue | green | red);
    }
    case SetBand:
    default:
        return band;
    }
}

int Element_FILT::Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                       Particle* particles, int32_t (*particleMap)[kFieldWidth])
{
    return SurroundRecipe(sim, index, x, y, emptyNeighbours, otherNeighbours, particles, particleMap, PT_ETRD,
                          PT_HSWC, 0);
}

int Element_FILT::Draw(RendererState*, const Particle* particle, int, int, int* pixelMode, int* colourA,
                       int* colourR, int* colourG, int* colourB, int*, int*, int*, int*)
{
    // Alpha is 127 at rest and rises with a life of 1 to 4, from 157 up to 247. Only the low 12
    // bits of the pixel mode are replaced, so higher flags set earlier survive.
    const Element_CRAY::WavelengthCounts counts = Element_CRAY::CountWavelengths(BandOf(*particle));
    *colourR = counts.red * counts.scale;
    *colourG = counts.green * counts.scale;
    *colourB = counts.blue * counts.scale;
    *colourA = particle->life >= 1 && particle->life <= 4 ? 127 + 30 * particle->life : 127;
    *pixelMode = (*pixelMode & ~0xFFF) | PixelMode::Blend;
    return 0;
}
