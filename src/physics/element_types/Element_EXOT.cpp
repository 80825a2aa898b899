/*
 * Runs exotic matter, whose state lies in four fields: tmp2 is its charge, tmp a repeating
 * countdown, life above 1000 an excited state, and a ctype of PT_PROT a cooling one. Step reacts
 * with the neighbours first, then advances the countdown and the charge, which may turn it into
 * PT_WARP, share charge or raise the pressure. Temperature effects and two surround recipes come
 * last. Whenever the particle is removed or changed, Step returns 1 at once so that no later stage
 * works on it. Draw shows the same fields as colour.
 */
#include "physics/element_types/Element_EXOT.h"

#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"
#include "physics/tables/PixelMode.h"

#include <cmath>
#include <cstdlib>

Element_EXOT::Element_EXOT()
{
    InternalName = "DEFAULT_PT_EXOT";
    Name = "EXOT";
    Colour = 0x247BFE;
    MenuVisible = 0;
    MenuSection = 10;
    Available = 1;
    Advection = 0.3f;
    AirDrag = 0.02f;
    AirLoss = 0.95f;
    Loss = 0.8f;
    Collision = 0.0f;
    Gravity = 0.15f;
    Diffusion = 0.0f;
    HotAir = 0.0003f;
    Falldown = 2;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 2;
    Weight = 46;
    Temperature = 293.15f;
    HeatConduct = 250;
    Description = "Exotic matter. Explodes with excess exposure to electrons. Has many other odd reactions.";
    Properties = ELEM_LIQUID | ELEM_NEUTRONS_PASS;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_EXOT::Step;
    DrawFunc = &Element_EXOT::Draw;
    IconFunc = nullptr;
}

namespace
{
// What an excited EXOT never takes the form of.
bool KeepsItsOwnForm(int type)
{
    switch (type)
    {
    case PT_CLNE:
    case PT_DMND:
    case PT_PCLN:
    case PT_PRTI:
    case PT_PRTO:
    case PT_BREC:
    case PT_EXOT:
    case PT_VOID:
    case PT_NBHL:
    case PT_WARP:
        return true;
    default:
        return false;
    }
}

enum class Outcome
{
    Stays,
    Gone, // removed or turned into something else
};

// The reactions with everything within two pixels.
Outcome ReactWithNeighbours(Simulation* sim, int index, int x, int y)
{
    Particle* particles = sim->particles;
    // Returning true from the callback ends the scan and reports that this EXOT is gone.
    const bool gone = step::ScanNeighbours(
        x, y, 2, sim->particleMap, true,
        [&](int, int, int32_t entry)
        {
            Particle& self = particles[index];
            const int type = MapEntryType(entry);
            Particle& other = particles[MapEntryIndex(entry)];
            // Step sets tmp2 to 10000 or 6000 before it turns an EXOT into PT_WARP, and both lie
            // above this limit.
            if (type == PT_WARP && other.tmp2 > 2000)
            {
                if (step::OneIn(100))
                {
                    self.tmp2 = step::ClampToInt(static_cast<int64_t>(self.tmp2) + 100);
                }
            }
            else if (type == PT_EXOT)
            {
                // The PT_PROT state passes on at every contact, while the excited life of 1500
                // spreads with a chance of one in a thousand per neighbour.
                if (other.ctype == PT_PROT)
                {
                    self.ctype = PT_PROT;
                }
                if (other.life == 1500 && step::OneIn(1000))
                {
                    self.life = 1500;
                }
            }
            else if (type == PT_LAVA && (other.ctype == PT_TTAN || other.ctype == PT_GOLD))
            {
                // Uses up this EXOT and turns the lava's ctype into PT_VIBR. Such lava then falls
                // under the next branch, which consumes EXOT far more rarely and leaves the lava
                // as it is.
                if (step::OneIn(10))
                {
                    other.ctype = PT_VIBR;
                    sim->RemoveParticle(index);
                    return true;
                }
            }
            else if (type == PT_LAVA && other.ctype == PT_VIBR)
            {
                if (step::OneIn(1000))
                {
                    sim->RemoveParticle(index);
                    return true;
                }
            }
            // Tested for every neighbour whose reaction did not return. The countdown in Step runs
            // from 250 to 1, so tmp is above 245 for five of its 250 values, and only then can an
            // excited EXOT take a neighbour's type.
            if (self.tmp > 245 && self.life > 1337 && !KeepsItsOwnForm(type))
            {
                sim->CreateParticle(index, x, y, type, -1);
                return true;
            }
            return false;
        });
    return gone ? Outcome::Gone : Outcome::Stays;
}

// Hands charge to a less charged EXOT nearby, once.
void ShareCharge(Simulation* sim, int index, int x, int y)
{
    Particle& self = sim->particles[index];
    // Each of the nine tries picks one pixel of the 5 by 5 block, and a pick of the centre is
    // wasted. The map is read without a bounds check, so the particle must be at least two pixels
    // inside the field.
    for (int attempt = 0; attempt < 9; attempt++)
    {
        const int r1 = Random();
        const int r2 = Random();
        const int rx = r1 % 5 - 2;
        const int ry = r2 % 5 - 2;
        if (rx == 0 && ry == 0)
        {
            continue;
        }
        const int32_t entry = sim->particleMap[y + ry][x + rx];
        if (entry == 0 || MapEntryType(entry) != PT_EXOT)
        {
            continue;
        }
        Particle& other = sim->particles[MapEntryIndex(entry)];
        if (other.tmp2 >= 0 && other.tmp2 < self.tmp2)
        {
            const int64_t gap = static_cast<int64_t>(self.tmp2) - other.tmp2;
            // Half the gap moves and the total is kept: 301 and 100 become 201 and 200. Half of a
            // gap of 1 would round to 0, so the whole unit moves and the two swap values.
            const int moved = gap == 1 ? 1 : static_cast<int>(gap / 2);
            other.tmp2 += moved;
            self.tmp2 -= moved;
            return;
        }
    }
}
} // namespace

int Element_EXOT::Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                       Particle* particles, int32_t (*particleMap)[kFieldWidth])
{
    if (ReactWithNeighbours(sim, index, x, y) == Outcome::Gone)
    {
        return 1;
    }
    Particle& self = particles[index];
    // Counts down from 250 to 1 and starts again; any value outside 2 to 251 also restarts it at
    // 250.
    self.tmp = self.tmp >= 2 && self.tmp <= 251 ? self.tmp - 1 : 250;
    float& pressure = step::CellPressure(sim, x, y);
    // Taken in 64 bits so that the lowest int does not wrap round when 1 is subtracted.
    int64_t charge = static_cast<int64_t>(self.tmp2) - 1;
    self.tmp2 = static_cast<int>(std::max<int64_t>(charge, INT32_MIN));
    // The charge loses 1 a step but rests at 1: a tmp2 of 0 or 1 comes out as 1.
    if (charge <= 0)
    {
        self.tmp2 = 1;
        charge = 1;
    }
    else if (charge > 6000)
    {
        // Above 6000 the charge jumps to 10000. An EXOT with life above 1000 does not turn into
        // PT_WARP here and keeps that charge.
        self.tmp2 = 10000;
        if (self.life <= 1000)
        {
            sim->ChangeParticleType(index, x, y, PT_WARP);
            return 1;
        }
        charge = 10000;
    }
    else if (self.life <= 1000)
    {
        // A charge of 4000 adds 0.025 to the pressure of the air cell in each step.
        pressure += static_cast<float>(charge) * 6.25e-6f;
    }
    // The second way to PT_WARP, open at any life, needs high pressure, great heat and a charge
    // above 200 together.
    if (pressure > 200.0f && self.temp > 9000.0f && charge > 200)
    {
        self.tmp2 = 6000;
        sim->ChangeParticleType(index, x, y, PT_WARP);
        return 1;
    }
    if (charge > 100)
    {
        ShareCharge(sim, index, x, y);
    }
    if (self.ctype == PT_PROT)
    {
        // The state cools by 1 K a step until the particle falls below 50 K and becomes PT_CFLM.
        if (self.temp < 50.0f)
        {
            sim->CreateParticle(index, x, y, PT_CFLM, -1);
            return 1;
        }
        self.temp = ClampTemperature(self.temp - 1.0f);
    }
    else if (self.temp < 273.15f)
    {
        // Cold exotic matter stands still and thins the air.
        self.vx = 0.0f;
        self.vy = 0.0f;
        pressure -= 0.01f;
        // Comes on top of the decrement above, so the countdown runs twice as fast in the cold. It
        // may leave 0, which the next step turns into 250.
        self.tmp--;
    }
    // The second recipe is tried only if the first left the particle unchanged.
    if (SurroundRecipe(sim, index, x, y, emptyNeighbours, otherNeighbours, particles, particleMap, PT_LIFE,
                       PT_TRON, 0))
    {
        return 1;
    }
    return SurroundRecipe(sim, index, x, y, emptyNeighbours, otherNeighbours, particles, particleMap, PT_ETRD,
                          PT_CONV, 0);
}

int Element_EXOT::Draw(RendererState*, const Particle* particle, int, int, int* pixelMode, int* colourA,
                       int* colourR, int* colourG, int* colourB, int* fireA, int* fireR, int* fireG,
                       int* fireB)
{
    const double t = static_cast<double>(step::TruncateToInt(particle->temp));
    const int tmp = particle->tmp;
    // Above 1000 the look is grey: all three channels share one value that follows tmp and swings
    // with the temperature.
    if (particle->life <= 1000)
    {
        // The chance of a flare is (tmp2 - 1) in 1000 per drawing: none at the resting charge of
        // 1, 30 percent at 301 and certain from 1001 on.
        if (Random() % 1000 < static_cast<int64_t>(particle->tmp2) - 1)
        {
            // The charge sets the phase, and the offsets 4, 6 and 8 keep the three channels apart,
            // so the hue shifts as the charge changes.
            const double q = particle->tmp2 * 0.04045;
            *colourR = step::TruncateToInt(std::sin(q + 4.0) * 127.0 + 150.0);
            *colourG = step::TruncateToInt(std::sin(q + 6.0) * 127.0 + 150.0);
            *colourB = step::TruncateToInt(std::sin(q + 8.0) * 127.0 + 150.0);
            *fireA = 100;
            *fireR = *fireG = *fireB = 0;
            *pixelMode |= PixelMode::Flat | PixelMode::Flare;
            return 0;
        }
        // Temperature turns the hue while tmp sets the brightness: a tmp of 250 centres the
        // channels near 147, and they darken as the countdown runs.
        const double u = t * 0.00045;
        const double h = tmp / 1.7;
        *colourR = step::TruncateToInt(std::sin(u + 4.0) * 127.0 + h);
        *colourG = step::TruncateToInt(std::sin(u + 6.0) * 127.0 + h);
        *colourB = step::TruncateToInt(std::sin(u + 8.0) * 127.0 + h);
    }
    else
    {
        *colourR = *colourG = *colourB =
            step::TruncateToInt(tmp / 2.9 + 80.0 + std::sin(t * 0.013 + 6.0) * 127.0);
    }
    *colourA = *fireA = tmp / 6;
    *fireR = *colourR;
    *fireG = *colourG;
    *fireB = *colourB;
    *pixelMode |= PixelMode::Blur | PixelMode::FireAdd;
    return 0;
}
