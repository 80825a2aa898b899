/*
 * Sets up the short-lived points that rays leave behind and draws them fading with their remaining
 * life. Draw picks one of several styles from tmp, which sets how fast opacity falls and whether
 * the colour comes from the wavelengths in ctype. There is no step function; the life flags in the
 * properties describe the countdown and removal.
 */
#include "physics/element_types/Element_BRAY.h"

#include "physics/element_types/Element_CRAY.h"
#include "physics/tables/PixelMode.h"

#include <algorithm>
#include <cstdint>

Element_BRAY::Element_BRAY()
{
    InternalName = "DEFAULT_PT_BRAY";
    Name = "BRAY";
    Colour = 0xFFFFFF;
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
    HeatConduct = 251;
    Description = "Ray Point. Rays create points when they collide.";
    Properties = ELEM_SOLID | ELEM_LIFE_COUNTDOWN | ELEM_DIES_AT_ZERO_LIFE;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = nullptr;
    DrawFunc = &Element_BRAY::Draw;
    IconFunc = nullptr;
}

int Element_BRAY::Draw(RendererState*, const Particle* particle, int, int, int* pixelMode, int* colourA,
                       int* colourR, int* colourG, int* colourB, int*, int*, int*, int*)
{
    const int life = particle->life;
    // The colour of a plain or long-lived point comes from the ray's wavelengths, uncapped: the
    // renderer holds it within a byte.
    const auto takeRayColour = [&]
    {
        // With no wavelength bits set there is nothing to count, so the colour passed in by the
        // caller is kept.
        if ((particle->ctype & kAllWavelengths) == 0)
        {
            return;
        }
        const Element_CRAY::WavelengthCounts counts = Element_CRAY::CountWavelengths(particle->ctype);
        *colourR = counts.red * counts.scale;
        *colourG = counts.green * counts.scale;
        *colourB = counts.blue * counts.scale;
    };
    switch (particle->tmp)
    {
    // Full opacity lasts until few steps remain: life 37 gives 259, capped to 255, and life 10
    // gives 70. The product is taken in 64 bits so that a very large life cannot overflow before
    // the cap.
    case 0:
        *colourA = static_cast<int>(std::min<int64_t>(7 * static_cast<int64_t>(life), 255));
        takeRayColour();
        break;
    // A slower fade for long lives: 1020 or more is opaque, 400 gives 100, and below 4 the integer
    // division gives 0.
    case 1:
        *colourA = std::min(life / 4, 255);
        takeRayColour();
        break;
    // This style ignores ctype and uses a fixed orange. It vanishes abruptly: life 3 is still
    // opaque, 2 gives 200 and 1 gives 100.
    case 2:
        *colourA = static_cast<int>(std::min<int64_t>(100 * static_cast<int64_t>(life), 255));
        *colourR = 255;
        *colourG = 150;
        *colourB = 50;
        break;
    // Other tmp values do not fade and keep the incoming colour.
    default:
        *colourA = 255;
        break;
    }
    *pixelMode = (*pixelMode & ~0xFFF) | PixelMode::Blend | PixelMode::Glow;
    // The result depends on this particle's life, tmp and ctype, so it cannot stand for every
    // BRAY, unlike drawing functions that return 1.
    return 0;
}
