/*
 * Runs a short-lived ember that goes out on contact with ordinary matter, and turns its fields
 * into a look. Step only tests the adjacent pixels and removes the ember. Draw takes the colour
 * from ctype, the drawing mode from tmp and the fading from life, so whoever creates an ember
 * chooses its look through those fields.
 */
#include "physics/element_types/Element_EMBR.h"

#include "physics/Simulation.h"
#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"
#include "physics/tables/PixelMode.h"
#include "physics/tables/RendererState.h"

#include <algorithm>

Element_EMBR::Element_EMBR()
{
    InternalName = "DEFAULT_PT_EMBR";
    Name = "EMBR";
    Colour = 0xFFF288;
    MenuVisible = 0;
    MenuSection = 5;
    Available = 1;
    Advection = 0.4f;
    AirDrag = 0.001f;
    AirLoss = 0.99f;
    Loss = 0.9f;
    Collision = 0.0f;
    Gravity = 0.07f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 1;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 20;
    Weight = 30;
    Temperature = 773.15f;
    HeatConduct = 29;
    Description = "Sparks. Formed by explosions.";
    Properties = ELEM_POWDER | ELEM_LIFE_COUNTDOWN | ELEM_DIES_AT_ZERO_LIFE | ELEM_EMBERS_SURVIVE;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_EMBR::Step;
    DrawFunc = &Element_EMBR::Draw;
    IconFunc = nullptr;
}

int Element_EMBR::Step(Simulation* sim, int index, int x, int y, int, int, Particle*,
                       int32_t (*particleMap)[kFieldWidth])
{
    constexpr uint32_t kMatter = ELEM_POWDER | ELEM_LIQUID | ELEM_SOLID;
    const bool quenched = step::ScanNeighbours(
        x, y, 1, particleMap, true,
        [&](int, int, int32_t entry)
        {
            // Neighbours that are neither powder, liquid nor solid never quench. Embers are powder
            // themselves but carry ELEM_EMBERS_SURVIVE, so a cloud of them does not put itself
            // out.
            const uint32_t properties = sim->elements[MapEntryType(entry)].Properties;
            return (properties & kMatter) != 0 && (properties & ELEM_EMBERS_SURVIVE) == 0;
        });
    if (quenched)
    {
        sim->RemoveParticle(index);
        return 1;
    }
    return 0;
}

namespace
{
// A dark colour is brightened until its strongest channel reaches 60.
void ColourFromCtype(int ctype, int* colourR, int* colourG, int* colourB)
{
    // At least one of the low 24 bits must be set, or the scaling below divides by zero; Draw
    // checks this before the call. The top byte is ignored.
    int r = (ctype >> 16) & 0xFF;
    int g = (ctype >> 8) & 0xFF;
    int b = ctype & 0xFF;
    const int largest = std::max({r, g, b});
    if (largest < 60)
    {
        // All channels scale by the same factor, which keeps the hue: (30, 15, 0) becomes (60, 30,
        // 0).
        r = r * 60 / largest;
        g = g * 60 / largest;
        b = b * 60 / largest;
    }
    *colourR = r;
    *colourG = g;
    *colourB = b;
}

// Mixes one channel with the decoration by the alpha in its top byte; shift picks red (16), green
// (8) or blue (0). The shift by 8 divides by 256, not 255, so results come out slightly low: 200
// mixed with 100 at alpha 128 gives 38200 >> 8 = 149.
int BlendChannel(int channel, uint32_t decoration, int shift)
{
    const int alpha = static_cast<int>(decoration >> 24);
    const int decorationChannel = static_cast<int>((decoration >> shift) & 0xFF);
    return (channel * (255 - alpha) + decorationChannel * alpha) >> 8;
}
} // namespace

int Element_EMBR::Draw(RendererState* renderer, const Particle* particle, int, int, int* pixelMode,
                       int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                       int* fireG, int* fireB)
{
    // A colour in ctype takes precedence over tmp. With neither set, the colour passed in stays.
    if (particle->ctype & 0xFFFFFF)
    {
        ColourFromCtype(particle->ctype, colourR, colourG, colourB);
    }
    else if (particle->tmp != 0)
    {
        *colourR = *colourG = *colourB = 255;
    }
    // Blended before the fire channels are copied, so the glow takes on the decoration too.
    if (renderer->decorationsShown && particle->dcolour != 0)
    {
        *colourR = BlendChannel(*colourR, particle->dcolour, 16);
        *colourG = BlendChannel(*colourG, particle->dcolour, 8);
        *colourB = BlendChannel(*colourB, particle->dcolour, 0);
    }
    *fireR = *colourR;
    *fireG = *colourG;
    *fireB = *colourB;
    // Computed in 64 bits because life times 4 may not fit an int.
    const int64_t glow = static_cast<int64_t>(particle->life) * 4;
    switch (particle->tmp)
    {
    // A life of 50 gives a glow of 200, hence a fire alpha of 140 and a colour alpha of 260.
    case 1:
        *pixelMode = PixelMode::FireAdd | PixelMode::Blend | PixelMode::Glow;
        *fireA = step::ClampToInt(glow - 60);
        *colourA = step::ClampToInt(glow + 60);
        break;
    // Life plays no part here: the fire stays at full strength for as long as the ember exists.
    case 2:
        *pixelMode = PixelMode::FireAdd | PixelMode::Flat;
        *fireA = 255;
        break;
    default:
        *pixelMode = PixelMode::Additive | PixelMode::Spark;
        // 63 * 4 is 252, so the spark fades only over its last 63 counts of life; above that the
        // alpha passed in stays.
        if (particle->life <= 63)
        {
            *colourA = step::ClampToInt(glow);
        }
        break;
    }
    return 0;
}
