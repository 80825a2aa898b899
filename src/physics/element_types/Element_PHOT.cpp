/*
 * Steps and draws photons, whose ctype is a set of wavelength bits. A photon with no such bit left
 * is removed; otherwise hot light may run the fire step, and then the nine pixels in and around
 * the photon are checked for isotopes, quartz and filters. The recipe at the end is tried only
 * when particleMap is empty at the photon's own pixel. Drawing takes both the pixel colour and its
 * glow from the wavelength bits.
 */
#include "physics/element_types/Element_PHOT.h"

#include "physics/element_types/Element_CRAY.h"
#include "physics/element_types/Element_FIRE.h"
#include "physics/element_types/StepHelpers.h"
#include "physics/particles/ParticleFlags.h"
#include "physics/tables/ElementIds.h"
#include "physics/tables/PixelMode.h"

#include <cmath>
#include <cstdlib>

Element_PHOT::Element_PHOT()
{
    InternalName = "DEFAULT_PT_PHOT";
    Name = "PHOT";
    Colour = 0xFFFFFF;
    MenuVisible = 0;
    MenuSection = 10;
    Available = 1;
    Advection = 0.0f;
    AirDrag = 0.0f;
    AirLoss = 1.0f;
    Loss = 1.0f;
    Collision = -0.99f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 0;
    Weight = -1;
    Temperature = 1195.15f;
    HeatConduct = 251;
    Description = "Photons. Refracts through glass, scattered by quartz, and color-changed by different "
                  "elements. Ignites flammable materials.";
    Properties = ELEM_ENERGY | ELEM_LIFE_COUNTDOWN | ELEM_DIES_AFTER_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_PHOT::Step;
    DrawFunc = &Element_PHOT::Draw;
    IconFunc = nullptr;
}

namespace
{
constexpr float kRadiansPerDegree = 0.01745328f;
// Close to 1/127, so the 128 to 255 drawn for ISOZ gives speeds from about 1.01 to 2.01, and the
// 128 to 355 drawn otherwise reaches about 2.80.
constexpr float kSpeedUnit = 0.007874016f;

// Light that touches an isotope turns it into a photon flying off at random, and the air gives.
void MakeLightOfIsotope(Simulation* sim, Particle& photon, int isotope, int x, int y, int ix, int iy,
                        int type)
{
    photon.vx *= 0.9f;
    photon.vy *= 0.9f;
    // Recreate can fail; the isotope's velocity is then left alone, but the photon is still slowed
    // and the pressure still drops by 15.
    const bool made = step::Recreate(sim, isotope, ix, iy, PT_PHOT);
    const float angle = static_cast<float>(Random() % 360) * kRadiansPerDegree;
    const int spread = type == PT_ISOZ ? 128 : 228;
    const float speed = static_cast<float>(Random() % spread + 128) * kSpeedUnit;
    if (made)
    {
        sim->particles[isotope].vx = std::cos(angle) * speed;
        sim->particles[isotope].vy = std::sin(angle) * speed;
    }
    step::CellPressure(sim, x, y) -= 15.0f;
}

// Quartz sends light off in a new direction and splits white light into one band.
void ScatterInQuartz(Particle& photon)
{
    // The new speed is 3 whatever it was before; only the direction is random.
    const float angle = static_cast<float>(Random() % 360) * kRadiansPerDegree;
    photon.vx = 3.0f * std::cos(angle);
    photon.vy = 3.0f * std::sin(angle);
    if (photon.ctype == kAllWavelengths)
    {
        // Five neighbouring bits are kept: a shift of 0 leaves bits 0 to 4, the largest shift of
        // 25 leaves bits 25 to 29. Light that is already coloured keeps its bits.
        photon.ctype = 0x1F << (Random() % 26);
    }
    photon.life = step::ClampToInt(int64_t{photon.life} + 1);
}
} // namespace

int Element_PHOT::Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                       Particle* particles, int32_t (*particleMap)[kFieldWidth])
{
    Particle& photon = particles[index];
    if ((photon.ctype & kAllWavelengths) == 0)
    {
        sim->RemoveParticle(index);
        return 1;
    }
    if (photon.temp > 506.0f && step::OneIn(10))
    {
        Element_FIRE::Step(sim, index, x, y, emptyNeighbours, otherNeighbours, particles, particleMap);
    }
    for (int rx = -1; rx <= 1; rx++)
    {
        for (int ry = -1; ry <= 1; ry++)
        {
            // Reads one pixel beyond the photon on all sides, so x and y must lie at least one
            // pixel inside the map.
            const int32_t entry = particleMap[y + ry][x + rx];
            if (entry == 0)
            {
                continue;
            }
            const int type = MapEntryType(entry);
            if (type == PT_ISOZ || type == PT_ISZS)
            {
                // The chance is taken per isotope pixel, so a photon amid eight of them has about
                // one chance in fifty a step.
                if (step::OneIn(400))
                {
                    MakeLightOfIsotope(sim, photon, MapEntryIndex(entry), x, y, x + rx, y + ry, type);
                }
            }
            else if (type == PT_QRTZ && rx == 0 && ry == 0)
            {
                ScatterInQuartz(photon);
            }
            else if (type == PT_FILT && particles[MapEntryIndex(entry)].tmp == 9)
            {
                // Each such filter pixel changes both parts of the velocity by -0.5 to 0.499, so
                // several in reach add up.
                photon.vx += static_cast<float>(Random() % 1000 - 500) * 0.001f;
                photon.vy += static_cast<float>(Random() % 1000 - 500) * 0.001f;
            }
        }
    }
    if (particleMap[y][x] != 0)
    {
        return 0;
    }
    return SurroundRecipe(sim, index, x, y, emptyNeighbours, otherNeighbours, particles, particleMap, PT_ETRD,
                          PT_ARAY, 0);
}

int Element_PHOT::Draw(RendererState*, const Particle* particle, int, int, int* pixelMode, int*, int* colourR,
                       int* colourG, int* colourB, int* fireA, int* fireR, int* fireG, int* fireB)
{
    // The scale comes with the counts, and multiplying all three by it keeps their ratio.
    const Element_CRAY::WavelengthCounts counts = Element_CRAY::CountWavelengths(particle->ctype);
    const int red = counts.red * counts.scale;
    const int green = counts.green * counts.scale;
    const int blue = counts.blue * counts.scale;
    *colourR = *fireR = red;
    *colourG = *fireG = green;
    *colourB = *fireB = blue;
    *fireA = 100;
    *pixelMode &= ~PixelMode::Flat;
    *pixelMode |= PixelMode::Additive | PixelMode::NoDecoration | PixelMode::FireAdd;
    // Light from old saves keeps the decoration painted on it.
    if (particle->flags & kOldSaveFlag)
    {
        *pixelMode &= ~PixelMode::NoDecoration;
    }
    return 0;
}
