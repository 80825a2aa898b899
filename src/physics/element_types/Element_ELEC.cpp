/*
 * Runs an electron that looks for something to react with in the 5 by 5 block around it, then
 * draws it as a glow. Step takes each neighbour from the particle map, or from the photon map
 * where that is empty, and picks a reaction by its type. Most reactions use the electron up and
 * end the step with 1. Those with LCRY, GOLD and EXOT leave it alive, and the scan goes on to the
 * next pixel.
 */
#include "physics/element_types/Element_ELEC.h"

#include "physics/element_types/StepHelpers.h"
#include "physics/particles/ParticlePixel.h"
#include "physics/tables/ElementIds.h"
#include "physics/tables/PixelMode.h"

#include <cstdlib>

Element_ELEC::Element_ELEC()
{
    InternalName = "DEFAULT_PT_ELEC";
    Name = "ELEC";
    Colour = 0xDFEFFF;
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
    Temperature = 495.15f;
    HeatConduct = 251;
    Description = "Electrons. Sparks electronics, reacts with NEUT and WATR.";
    Properties = ELEM_ENERGY | ELEM_LIFE_COUNTDOWN | ELEM_DIES_AFTER_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_ELEC::Step;
    DrawFunc = &Element_ELEC::Draw;
    IconFunc = nullptr;
}

namespace
{
// Glass hit by an electron flies apart as embers around the hit pixel.
void ShatterGlass(Simulation* sim, const Particle& electron, int gx, int gy)
{
    // The 3 by 3 block includes the glass pixel itself. A negative result from CreateParticle
    // means that no ember was made there, and the pixel is left as it is.
    for (int ex = gx - 1; ex <= gx + 1; ex++)
    {
        for (int ey = gy - 1; ey <= gy + 1; ey++)
        {
            if (!IsFieldPixel(ex, ey))
            {
                continue;
            }
            const int made = sim->CreateParticle(kCreateWherePossible, ex, ey, PT_EMBR, -1);
            if (made >= 0)
            {
                Particle& ember = sim->particles[made];
                // In Element_EMBR::Draw a tmp of 0 selects the spark mode, where a life of 50
                // gives a colour alpha of 200.
                ember.tmp = 0;
                ember.life = 50;
                ember.temp = electron.temp * 0.8f;
                // Each component is a whole number from -10 to 9.
                ember.vx = static_cast<float>(Random() % 20 - 10);
                ember.vy = static_cast<float>(Random() % 20 - 10);
            }
        }
    }
}

bool IsWater(int type)
{
    return type == PT_WATR || type == PT_DSTW || type == PT_SLTW || type == PT_CBNW;
}

// Noble gas conducts electrons only while it is not ionised by heat.
bool SparkedByElectrons(const Simulation* sim, int type, float electronTemp)
{
    if (!(sim->elements[type].Properties & ELEM_CONDUCTOR))
    {
        return false;
    }
    // The temperature compared is the electron's, not the gas's: at 2273.15 K or hotter it passes
    // PT_NBLE without a spark.
    return type != PT_NBLE || electronTemp < 2273.15f;
}
} // namespace

int Element_ELEC::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*particleMap)[kFieldWidth])
{
    Particle& electron = particles[index];
    // The maps are read below without a bounds check, so the particle must be at least two pixels
    // inside the field. Columns are the outer loop, so of two candidates that use the electron up,
    // the one further left wins.
    for (int rx = -2; rx <= 2; rx++)
    {
        for (int ry = -2; ry <= 2; ry++)
        {
            const int nx = x + rx;
            const int ny = y + ry;
            int32_t entry = particleMap[ny][nx];
            if (entry == 0)
            {
                entry = sim->photonMap[ny][nx];
            }
            if (entry == 0)
            {
                continue;
            }
            const int j = MapEntryIndex(entry);
            const int type = MapEntryType(entry);
            Particle& other = particles[j];
            if (type == PT_GLAS)
            {
                ShatterGlass(sim, electron, nx, ny);
            }
            else if (IsWater(type))
            {
                // One part oxygen to two parts hydrogen, as in water.
                sim->CreateParticle(j, nx, ny, step::OneIn(3) ? PT_O2 : PT_H2, -1);
            }
            else if (type == PT_DEUT)
            {
                // Life stops growing at 6000, but even then the electron is spent and the
                // temperature set to 0.
                if (other.life < 6000)
                {
                    other.life++;
                }
                other.temp = 0.0f;
            }
            else if (type == PT_NEUT || (type == PT_PROT && !(other.tmp2 & 1)))
            {
                // A proton with the lowest bit of tmp2 set fails this test and goes on to the
                // branches below. The electron is spent even when the change to hydrogen is not
                // made.
                if (step::Become(sim, j, nx, ny, PT_H2))
                {
                    other.life = 0;
                    other.ctype = 0;
                }
            }
            else if (type == PT_LCRY)
            {
                other.tmp2 = Random() % 5 + 5;
                continue;
            }
            else if (type == PT_GOLD)
            {
                // Compares the squared speed, which saves a root: a velocity of (4, 2) gives 16 +
                // 4 = 20 and just passes.
                if (electron.vx * electron.vx + electron.vy * electron.vy >= 20.0f)
                {
                    sim->CreateParticle(j, nx, ny, PT_AMTR, -1);
                }
                continue;
            }
            else if (type == PT_EXOT)
            {
                // Widened to 64 bits so that a charge near the int limit is clamped instead of
                // overflowing. Life 1000 is the highest at which Element_EXOT::Step still lets
                // charge alone raise the pressure or make PT_WARP.
                other.tmp2 = step::ClampToInt(static_cast<int64_t>(other.tmp2) + 5);
                other.life = 1000;
                continue;
            }
            else if (SparkedByElectrons(sim, type, electron.temp))
            {
                sim->CreateParticle(kCreateWherePossible, nx, ny, PT_SPRK, -1);
            }
            else
            {
                continue;
            }
            // Reached only by the branches that did not continue. The electron is gone after this,
            // so the scan must not go on.
            sim->RemoveParticle(index);
            return 1;
        }
    }
    return 0;
}

int Element_ELEC::Draw(RendererState*, const Particle*, int, int, int* pixelMode, int*, int* colourR,
                       int* colourG, int* colourB, int* fireA, int* fireR, int* fireG, int* fireB)
{
    *fireA = 70;
    *fireR = *colourR;
    *fireG = *colourG;
    *fireB = *colourB;
    *pixelMode |= PixelMode::FireAdd;
    return 0;
}
