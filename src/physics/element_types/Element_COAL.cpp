/*
 * Steps and draws coal and its crushed form, telling the two apart by the particle's own type. The
 * fields carry the state between steps: life is the fuel, left alone from 100 upwards and burnt
 * down below that; tmp is the crushing countdown; tmp2 remembers the peak temperature for drawing.
 * Step settles burning first, then crushing or the reactions of the crushed form, and ends early
 * once the particle has become something else. Draw takes the grey from tmp2 and the red from the
 * current temperature.
 */
#include "physics/element_types/Element_COAL.h"

#include "physics/Simulation.h"
#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"

#include <algorithm>
#include <cmath>

Element_COAL::Element_COAL()
{
    InternalName = "DEFAULT_PT_COAL";
    Name = "COAL";
    Colour = 0x222222;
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
    Hardness = 20;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 200;
    Description = "Coal, Burns very slowly. Gets red when hot.";
    Properties = ELEM_SOLID;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_COAL::Step;
    DrawFunc = &Element_COAL::Draw;
    IconFunc = nullptr;
}

namespace
{
using step::CellPressure;
using step::Recreate;

// Coal with a life at or above this is unlit: Step counts nothing down, so something else has to
// bring life below 100 to light it.
constexpr int kBurnStart = 100;

// Burning coal spits fire into a random neighbouring pixel.
void SpitFire(Simulation* sim, int x, int y)
{
    // Both offsets run from -1 to 1, so the coal's own pixel can be drawn as well.
    const int dy = Random() % 3 - 1;
    const int dx = Random() % 3 - 1;
    sim->CreateParticle(kCreateWherePossible, x + dx, y + dy, PT_FIRE, -1);
}

// Returns true when the coal was re-made as broken coal.
bool CrushCoal(Simulation* sim, int index, int x, int y)
{
    Particle& coal = sim->particles[index];
    // Pressure is needed just to start the crushing: tmp drops to 39 and then counts down by
    // itself, even if the pressure goes. It reaches 0 after 39 more steps, and the step after that
    // makes the broken coal.
    if (CellPressure(sim, x, y) > 4.3f && coal.tmp > 40)
    {
        coal.tmp = 39;
    }
    else if (coal.tmp >= 1 && coal.tmp <= 39)
    {
        coal.tmp--;
    }
    else if (coal.tmp < 1)
    {
        Recreate(sim, index, x, y, PT_BCOL);
        return true;
    }
    return false;
}

// Broken coal makes gunpowder with dust (on even slots only) and, under pressure, turns metal and iron
// beside it into INST and ETRD, being used up. Returns true when a reaction took place.
bool ReactBrokenCoal(Simulation* sim, int index, int x, int y, int32_t (*particleMap)[kFieldWidth])
{
    // Read once, at the coal's own cell, so the whole scan is judged by the same pressure.
    const bool pressed = CellPressure(sim, x, y) > 10.0f;
    return step::ScanNeighbours(x, y, 1, particleMap, true,
                                [&](int nx, int ny, int32_t entry)
                                {
                                    const int type = MapEntryType(entry);
                                    const int neighbour = MapEntryIndex(entry);
                                    if (type == PT_DUST && index % 2 == 0)
                                    {
                                        Recreate(sim, index, x, y, PT_GUNP);
                                        sim->RemoveParticle(neighbour);
                                        return true;
                                    }
                                    if ((type == PT_METL || type == PT_IRON) && pressed)
                                    {
                                        Recreate(sim, neighbour, nx, ny, type == PT_METL ? PT_INST : PT_ETRD);
                                        sim->RemoveParticle(index);
                                        return true;
                                    }
                                    return false;
                                });
}
} // namespace

int Element_COAL::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*particleMap)[kFieldWidth])
{
    Particle& coal = particles[index];
    if (coal.life < 1)
    {
        Recreate(sim, index, x, y, PT_FIRE);
        return 1;
    }
    if (coal.life < kBurnStart)
    {
        coal.life--;
        SpitFire(sim, x, y);
    }
    if (coal.type == PT_COAL && CrushCoal(sim, index, x, y))
    {
        return 1;
    }
    if (coal.type == PT_BCOL && ReactBrokenCoal(sim, index, x, y, particleMap))
    {
        return 1;
    }
    // Rises with temp but stays put when the coal cools; a peak of 600.7 is kept as 600.
    if (coal.temp > static_cast<float>(coal.tmp2))
    {
        coal.tmp2 = static_cast<int>(coal.temp);
    }
    return 0;
}

int Element_COAL::Draw(RendererState*, const Particle* particle, int, int, int*, int*, int* colourR,
                       int* colourG, int* colourB, int*, int*, int*, int*)
{
    // From a base of 34 per channel, a tmp2 of 595 gives 34 + 99.95, cut to 133. The incoming
    // green is the floor: a tmp2 of 0 would give about -64 and is lifted back to 34. The ceiling
    // is 170.
    int grey = step::TruncateToInt(*colourR + (particle->tmp2 - 295.15) * 0.33333334f);
    grey = std::max(std::min(grey, 170), *colourG);
    *colourR = *colourG = *colourB = grey;
    const float temperature = particle->temp;
    if (temperature > 395.15f)
    {
        // These are the values the sines below reach at h = 200, so the tint holds steady above
        // 595.15 instead of jumping or swinging back. At h = 100 the sines add about 133 to red
        // and take about 10 from green and 63 from blue.
        double addR = 214.93618424443196;
        double addG = 18.26864416365668;
        double addB = -22.157744159334268;
        if (temperature <= 595.15f)
        {
            const double h = static_cast<int>(temperature - 395.15);
            addR = 226.0 * std::sin(0.006283 * h);
            addG = 34.0 * std::sin(0.02858765 * h + 3.14);
            addB = 64.0 * std::sin(0.013948260000000002 * h + 3.14);
        }
        *colourR = static_cast<int>(*colourR + addR);
        *colourG = static_cast<int>(*colourG + addG);
        *colourB = static_cast<int>(*colourB + addB);
    }
    return 0;
}
