/*
 * Simulates water that holds gas and lets it out as CO2 marked as carrying water, so that the gas
 * can turn back into water later. Three things drive the release: the pressure of the cell, a
 * countdown in tmp and contact with solids. Powders start the countdown, and touching particles of
 * this type copy it from each other. A second, independent value in tmp2 wanders around a rest
 * level and only feeds the colour. The step handles pressure, shimmer and countdown first, then
 * scans the direct neighbours and tries the surround recipe last.
 */
#include "physics/element_types/Element_CBNW.h"

#include "physics/Simulation.h"
#include "physics/element_types/Element_CO2.h"
#include "physics/element_types/Element_WATR.h"
#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"

#include <algorithm>

Element_CBNW::Element_CBNW()
{
    InternalName = "DEFAULT_PT_CBNW";
    Name = "BUBW";
    Colour = 0x2030D0;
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
    Temperature = 293.15f;
    HeatConduct = 29;
    Description = "Carbonated water. Slowly releases CO2.";
    Properties = ELEM_LIQUID | ELEM_CONDUCTOR | ELEM_NEUTRONS_SWAP | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = 273.15f;
    LowTemperatureTransition = PT_ICEI;
    HighTemperature = 373.0f;
    HighTemperatureTransition = PT_WTRV;
    StepFunc = &Element_CBNW::Step;
    DrawFunc = &Element_CBNW::Draw;
    IconFunc = nullptr;
}

namespace
{
using step::CellPressure;
using step::OneIn;

// The tmp2 value at which Draw adds nothing to the colour; Shimmer moves tmp2 back to it by one
// per step.
constexpr int kShimmerRest = 20;

// The mark in ctype is written only when the change to CO2 succeeded, since it tells Element_CO2
// that this gas still holds a water particle. The pressure rises in either case.
void ReleaseGas(Simulation* sim, int index, int x, int y, float pressureRise)
{
    if (step::Become(sim, index, x, y, PT_CO2))
    {
        sim->particles[index].ctype = kCarriesWater;
    }
    CellPressure(sim, x, y) += pressureRise;
}

void Shimmer(Particle& water)
{
    if (water.tmp2 < kShimmerRest)
    {
        water.tmp2++;
    }
    else if (water.tmp2 > kShimmerRest)
    {
        water.tmp2--;
    }
    else if (OneIn(200))
    {
        // Only a particle at rest gets a new value, from 0 to 39. A draw of 35 takes 15 steps to
        // fade back to 20, a draw of 0 takes 20 steps to climb there.
        water.tmp2 = Random() % 40;
    }
}

// Keeps the fizz countdown of two touching particles in step whatever their order in the pass: one
// that comes later in the pass still counts down in this frame.
void ShareFizz(Particle& water, int index, Particle& other, int otherIndex)
{
    // Example: this particle has index 5 and tmp 10, already counted down in this step. A
    // neighbour at index 9 with tmp 0 gets 11 and lowers it to 10 in its own step, so both match.
    // Taken the other way, a neighbour's 10 is copied as 9. The 64-bit sum with the clamp keeps
    // the extra one from overflowing an int.
    const int later = otherIndex > index ? 1 : 0;
    if (water.tmp != 0 && other.tmp == 0)
    {
        other.tmp = step::ClampToInt(static_cast<int64_t>(water.tmp) + later);
    }
    else if (water.tmp == 0 && other.tmp != 0)
    {
        water.tmp = step::ClampToInt(static_cast<int64_t>(other.tmp) - later);
    }
}
} // namespace

int Element_CBNW::Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                       Particle* particles, int32_t (*particleMap)[kFieldWidth])
{
    Particle& water = particles[index];
    const float releasePressure = CellPressure(sim, x, y);
    // Pressure above 3 holds the gas in, and at -0.5 or below it tries to escape at every step.
    // Between the two the chance is one in 4000 per step.
    if (releasePressure <= 3.0f && (releasePressure <= -0.5f || OneIn(4000)))
    {
        ReleaseGas(sim, index, x, y, 0.5f);
    }
    Shimmer(water);
    if (water.tmp > 0)
    {
        // On the last count three of four particles release their gas. The fourth just reaches 0
        // and stays water, ready for a new countdown.
        if (water.tmp == 1 && (Random() & 3) != 0)
        {
            ReleaseGas(sim, index, x, y, 0.2f);
        }
        water.tmp--;
    }
    const bool usedUp = step::ScanNeighbours(
        x, y, 1, particleMap, true,
        [&](int, int, int32_t entry)
        {
            const int neighbour = MapEntryIndex(entry);
            const int type = MapEntryType(entry);
            const uint32_t properties = sim->elements[type].Properties;
            if (properties & ELEM_POWDER)
            {
                if (water.tmp == 0 && OneIn(83))
                {
                    // The draw gives 0 to 24, and 0 leaves the countdown idle. The test for tmp ==
                    // 0 keeps a running countdown from being restarted by more powder.
                    water.tmp = Random() % 25;
                }
            }
            else if ((properties & ELEM_SOLID) && type != PT_DMND && type != PT_GLAS && water.tmp == 0 &&
                     (2.0f - CellPressure(sim, x, y)) > static_cast<float>(Random() % 6667))
            {
                // Lower pressure makes this likelier: at pressure 0 the draws 0 and 1 pass, so 2
                // in 6667; at -3 it is 5 in 6667; from 2 upwards none passes.
                ReleaseGas(sim, index, x, y, 0.2f);
            }
            switch (type)
            {
            case PT_CBNW:
                ShareFizz(water, index, particles[neighbour], neighbour);
                return false;
            case PT_RBDM:
            case PT_LRBD:
                Element_WATR::BurnWithRubidium(sim, index, x, y, 285.15f, 166, true);
                return false;
            case PT_FIRE:
                return particles[neighbour].ctype != PT_WATR &&
                       Element_WATR::QuenchFlame(sim, index, neighbour, 50);
            default:
                return false;
            }
        });
    if (usedUp)
    {
        // A used-up particle must not reach the recipe, which would work on an index that no
        // longer belongs to this water.
        return 1;
    }
    return SurroundRecipe(sim, index, x, y, emptyNeighbours, otherNeighbours, particles, particleMap,
                          PT_BIZRS, PT_LOLZ, 0);
}

int Element_CBNW::Draw(RendererState*, const Particle* particle, int, int, int*, int*, int* colourR,
                       int* colourG, int* colourB, int*, int*, int*, int*)
{
    // The clamp bounds tmp2 so that the multiplications by 2 and 8 cannot overflow. With tmp2 at
    // 35 the shimmer is 15, adding 15 to red, 30 to green and 120 to blue; values below 20 darken
    // the colour instead.
    const int shimmer = std::clamp(particle->tmp2, -1000, 1000) - kShimmerRest;
    *colourR += shimmer;
    *colourG += 2 * shimmer;
    *colourB += 8 * shimmer;
    return 0;
}
