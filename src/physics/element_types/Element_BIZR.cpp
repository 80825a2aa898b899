/*
 * Handles a liquid that spreads its decoration colour and glows as it moves. Step blends the
 * particle's colour into nearby particles that are not bizarre themselves, a small share per
 * frame. Draw works separately: it derives the body colour from the wavelengths in ctype, then
 * scales that colour by speed for the glow.
 */
#include "physics/element_types/Element_BIZR.h"

#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"
#include "physics/tables/PixelMode.h"

#include <cmath>

Element_BIZR::Element_BIZR()
{
    InternalName = "DEFAULT_PT_BIZR";
    Name = "BIZR";
    Colour = 0x00FF77;
    MenuVisible = 0;
    MenuSection = 7;
    Available = 1;
    Advection = 0.6f;
    AirDrag = 0.01f;
    AirLoss = 0.98f;
    Loss = 0.95f;
    Collision = 0.0f;
    Gravity = 0.1f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 2;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 20;
    Weight = 30;
    Temperature = 295.15f;
    HeatConduct = 29;
    Description =
        "Bizarre... contradicts the normal state changes. Paints other elements with its deco color.";
    Properties = ELEM_LIQUID;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = 100.0f;
    // The transitions run backwards: cooling below 100 K gives BIZRG and heating above 400 K gives
    // BIZRS.
    LowTemperatureTransition = PT_BIZRG;
    HighTemperature = 400.0f;
    HighTemperatureTransition = PT_BIZRS;
    StepFunc = &Element_BIZR::Step;
    DrawFunc = &Element_BIZR::Draw;
    IconFunc = nullptr;
}

namespace
{
bool IsBizarre(int type)
{
    return type == PT_BIZR || type == PT_BIZRG || type == PT_BIZRS;
}

// The share of its own colour a bizarre particle gives a neighbour per frame: 1 - 0.95 worked out in
// single precision, as stored fields were painted with.
const float kOwnShare = 1.0f - 0.95f;

// Moves each 8-bit channel of a decoration colour 5 % towards that of the painter.
uint32_t BlendTowards(uint32_t painted, uint32_t painter)
{
    uint32_t blended = 0;
    // The four passes include the top byte, so the decoration's alpha is blended along with its
    // colours.
    for (int shift = 0; shift < 32; shift += 8)
    {
        const uint32_t own = (painter >> shift) & 0xFF;
        const uint32_t theirs = (painted >> shift) & 0xFF;
        // The fraction is cut off: with a painter at 255, a channel goes from 0 to 12 and then to
        // 24. For the same reason, a channel rising from 0 settles at 236 instead of reaching 255.
        const uint32_t channel = static_cast<uint32_t>(own * static_cast<double>(kOwnShare) + theirs * 0.95);
        blended |= (channel & 0xFF) << shift;
    }
    return blended;
}

int SetBits(uint32_t bits)
{
    return __builtin_popcount(bits);
}
} // namespace

int Element_BIZR::Step(Simulation*, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*particleMap)[kFieldWidth])
{
    const uint32_t colour = particles[index].dcolour;
    // A decoration of 0 counts as none, so an undecorated particle paints nothing.
    if (colour == 0)
    {
        return 0;
    }
    // The reach is two cells each way, wider than direct contact.
    step::ScanNeighbours(x, y, 2, particleMap, true,
                         [&](int, int, int32_t entry)
                         {
                             if (!IsBizarre(MapEntryType(entry)))
                             {
                                 Particle& neighbour = particles[MapEntryIndex(entry)];
                                 neighbour.dcolour = BlendTowards(neighbour.dcolour, colour);
                             }
                             return false;
                         });
    return 0;
}

int Element_BIZR::Draw(RendererState*, const Particle* particle, int, int, int* pixelMode, int*, int* colourR,
                       int* colourG, int* colourB, int* fireA, int* fireR, int* fireG, int* fireB)
{
    // Only the low 30 bits are used as wavelengths; if they are all 0, the colours passed in stay
    // as they are.
    const uint32_t wavelengths = static_cast<uint32_t>(particle->ctype) & 0x3FFFFFFF;
    if (wavelengths != 0)
    {
        // Each mask covers 12 bits and neighbouring masks share 3, so bits in an overlap count for
        // both colours.
        const int red = SetBits(wavelengths & 0x3FFC0000);
        const int green = SetBits(wavelengths & 0x001FFE00);
        const int blue = SetBits(wavelengths & 0x00000FFF);
        // Dividing by the number of bits set keeps wide and narrow spectra similarly bright: with
        // all 30 bits set, 624 / 37 gives 16, and each channel becomes 12 * 16 = 192.
        const int scale = 624 / (red + green + blue + 1);
        *colourR = red * scale;
        *colourG = green * scale;
        *colourB = blue * scale;
    }
    // Speed is the sum of both absolute components, not the vector's length.
    const double speed = std::fabs(particle->vx) + std::fabs(particle->vy);
    if (speed > 0)
    {
        // The glow uses the body colour as set above, so it must come after it. At speed 5 it
        // matches that colour, and at speed 2 it has 40 % of it.
        const double glow = speed * 0.2;
        *fireA = 255;
        *fireR = step::TruncateToInt(*colourR * glow);
        *fireG = step::TruncateToInt(*colourG * glow);
        *fireB = step::TruncateToInt(*colourB * glow);
        *pixelMode |= PixelMode::FireAdd | PixelMode::Blur;
    }
    else
    {
        *pixelMode |= PixelMode::Blur;
    }
    return 0;
}
