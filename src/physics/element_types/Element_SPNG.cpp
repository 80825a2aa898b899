/*
 * Stores water as a count in Particle::life and moves it in and out of a solid. Step first soaks
 * up or releases water, by pressure and temperature, then shares it with nearby sponge, then dries
 * some off as steam, and last tries the ring recipe. The stages change the same count one after
 * another, so water taken in at the start can be shared or boiled off within the same step. Draw
 * reads the count to darken the colour.
 */
#include "physics/element_types/Element_SPNG.h"

#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"
#include "physics/tables/PixelMode.h"

#include <algorithm>

Element_SPNG::Element_SPNG()
{
    InternalName = "DEFAULT_PT_SPNG";
    Name = "SPNG";
    Colour = 0xFFBE30;
    MenuVisible = 0;
    MenuSection = 9;
    Available = 1;
    Advection = 0.0f;
    AirDrag = -0.0f;
    AirLoss = 0.0f;
    Loss = 0.0f;
    Collision = 0.0f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 20;
    Explosive = 0;
    Meltable = 0;
    Hardness = 30;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 251;
    Description = "Sponge, absorbs water. Is not a moving solid.";
    Properties = ELEM_SOLID | ELEM_NEUTRONS_PASS;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 2730.0f;
    HighTemperatureTransition = PT_FIRE;
    StepFunc = &Element_SPNG::Step;
    DrawFunc = &Element_SPNG::Draw;
    IconFunc = nullptr;
}

namespace
{
constexpr int kSpongeFull = 50;
// Upper limit for soaking in Step and lower limit for drying by heat in Dry; at exactly 374 both
// apply.
constexpr float kSoaksUpTo = 374.0f;
constexpr int kSharingAttempts = 9;

void SoakUp(Simulation* sim, Particle& sponge, int x, int y)
{
    // Grows with the water held: 500 when dry, 5500 at life 25, 10300 at 49. The product is taken
    // in 64 bits so a huge life cannot overflow it.
    const int64_t thirst = static_cast<int64_t>(sponge.life) * 10000 / kSpongeFull + 500;
    step::ScanNeighbours(x, y, 1, sim->particleMap, true,
                         [&](int nx, int ny, int32_t entry)
                         {
                             step::SoakUpNeighbour(sim, MapEntryIndex(entry), MapEntryType(entry), nx, ny,
                                                   sponge.life, kSpongeFull, thirst);
                             return false;
                         });
}

// Gives out water (or steam) into the free pixels around, one particle each, while any is held; calls
// made(index) for each particle that was created.
template <typename Made> void Release(Simulation* sim, Particle& sponge, int x, int y, int type, Made made)
{
    step::ScanNeighbours(x, y, 1, sim->particleMap, false,
                         [&](int nx, int ny, int32_t entry)
                         {
                             // The count is tested again for each pixel because the lines below
                             // lower it: a sponge holding 2 fills at most two pixels.
                             if (entry == 0 && sponge.life > 0)
                             {
                                 const int created = sim->CreateParticle(-1, nx, ny, type, -1);
                                 // A unit of water is spent only when its particle exists, so a
                                 // failed creation costs nothing.
                                 if (created >= 0)
                                 {
                                     sponge.life--;
                                     made(created);
                                 }
                             }
                             return false;
                         });
}

// Fire beside a wet sponge burns lower; returns how many fires there were.
int TameFires(Simulation* sim, int x, int y)
{
    int fires = 0;
    step::ScanNeighbours(x, y, 1, sim->particleMap, true,
                         [&](int, int, int32_t entry)
                         {
                             if (MapEntryType(entry) != PT_FIRE)
                             {
                                 return false;
                             }
                             fires++;
                             Particle& fire = sim->particles[MapEntryIndex(entry)];
                             // Above 60 a fire loses a sixtieth, so 180 drops to 177; from 3 to 60
                             // it loses one; at 2 or less it is left alone.
                             if (fire.life > 60)
                             {
                                 fire.life -= fire.life / 60;
                             }
                             else if (fire.life > 2)
                             {
                                 fire.life--;
                             }
                             return false;
                         });
    return fires;
}

// Dries the sponge as steam: in fire, which also takes a third of its water, or when hot.
void Dry(Simulation* sim, Particle& sponge, int x, int y)
{
    int steamLeft = 0;
    // A dry sponge does not weaken fires, as TameFires is not called for it.
    const int fires = sponge.life >= 1 ? TameFires(sim, x, y) : 0;
    if (fires > 0)
    {
        if (sponge.life > 3)
        {
            // Integer division: 50 drops to 34, and 3 or less loses nothing here.
            sponge.life -= sponge.life / 3;
        }
        // Steam still owed: 1 for up to three fires, 2 for five, 4 for eight.
        steamLeft = fires <= 2 ? 1 : fires >> 1;
    }
    else if (sponge.temp < kSoaksUpTo)
    {
        return;
    }
    Release(sim, sponge, x, y, PT_WTRV,
            [&](int steam)
            {
                // The steam copies the temperature before the sponge is cooled, so each further
                // puff starts from the cooled sponge.
                sim->particles[steam].temp = sponge.temp;
                step::AddHeat(sponge, -20.0f);
                steamLeft--;
            });
    if (steamLeft > 0)
    {
        // Steam that found no free pixel is still lost as water, but not below zero.
        sponge.life = std::max(0, sponge.life - steamLeft);
    }
}
} // namespace

int Element_SPNG::Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                       Particle* particles, int32_t (*particleMap)[kFieldWidth])
{
    Particle& sponge = particles[index];
    const float cellPressure = step::CellPressure(sim, x, y);
    if (sponge.life < kSpongeFull && cellPressure >= -3.0f && cellPressure <= 3.0f &&
        sponge.temp <= kSoaksUpTo)
    {
        SoakUp(sim, sponge, x, y);
    }
    else
    {
        // Also reached by a full sponge in calm conditions, which therefore drips until it is
        // below kSpongeFull.
        Release(sim, sponge, x, y, PT_WATR, [](int) {});
    }
    // Up to nine tries, ending at the first that succeeds.
    for (int attempt = 0; attempt < kSharingAttempts; attempt++)
    {
        if (step::ShareOnceWithNearby(sim, index, x, y, PT_SPNG, &Particle::life))
        {
            break;
        }
    }
    Dry(sim, sponge, x, y);
    return SurroundRecipe(sim, index, x, y, emptyNeighbours, otherNeighbours, particles, particleMap, PT_ETRD,
                          PT_STOR, 0);
}

int Element_SPNG::Draw(RendererState*, const Particle* particle, int, int, int*, int*, int* colourR,
                       int* colourG, int* colourB, int*, int*, int*, int*)
{
    // Each unit takes 15 off a channel: at life 10 a red of 255 becomes 105, and from 14 on it
    // rests at the floor of 50.
    const int64_t darkening = static_cast<int64_t>(particle->life) * 15;
    *colourR = std::max(step::ClampToInt(*colourR - darkening), 50);
    *colourG = std::max(step::ClampToInt(*colourG - darkening), 50);
    *colourB = std::max(step::ClampToInt(*colourB - darkening), 20);
    return 0;
}
