/*
 * Models a liquid whose volume depends on temperature by storing several units in one particle: a
 * particle stands for life + 1 units. Step works out how much the particle may hold here, then
 * either absorbs neighbours while below that or releases units into empty pixels when above it.
 * Both ways keep the total number of units unchanged. Afterwards life is shared with nearby
 * deuterium, and Draw brightens the particle by the same life.
 */
#include "physics/element_types/Element_DEUT.h"

#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"
#include "physics/tables/PixelMode.h"

#include <cmath>
#include <cstdlib>

Element_DEUT::Element_DEUT()
{
    InternalName = "DEFAULT_PT_DEUT";
    Name = "DEUT";
    Colour = 0x00153F;
    MenuVisible = 0;
    MenuSection = 10;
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
    Weight = 31;
    Temperature = 293.15f;
    HeatConduct = 251;
    Description = "Deuterium oxide. Volume changes with temp, radioactive with neutrons.";
    Properties = ELEM_LIQUID | ELEM_NEUTRONS_PASS;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_DEUT::Step;
    DrawFunc = &Element_DEUT::Draw;
    IconFunc = nullptr;
}

namespace
{
// How much deuterium one particle may hold: less the hotter it is, up to five times more in strong
// Newtonian gravity.
int Capacity(const Simulation* sim, const Particle& deuterium, int x, int y)
{
    const int cx = x / kCellSize;
    const int cy = y / kCellSize;
    const float gravity = std::fabs(sim->gravityX[cy][cx]) + std::fabs(sim->gravityY[cy][cx]);
    // The added 1 keeps the modulo below from dividing by zero at a temperature of 0.
    const int whole = step::TruncateToInt(deuterium.temp) + 1;
    // At 293.15 this is 10000 / 294.15 - 1, cut to 32. The random test then adds 1 with a chance
    // of 4 in 294, as 10000 % 294 is 4, so the capacity varies a little from step to step.
    int capacity = step::TruncateToInt(10000.0f / (deuterium.temp + 1.0f) - 1.0f);
    if (Random() % whole < 10000 % whole)
    {
        capacity++;
    }
    // Without gravity the factor is 5 - 8 / 2 = 1; a gravity of 2 makes it 3, and it approaches 5
    // as gravity grows.
    return step::TruncateToInt(static_cast<float>(capacity) * (5.0f - 8.0f / (gravity + 2.0f)));
}

// Swallows neighbouring deuterium, one chance in three per neighbour, for as long as the capacity
// allows.
void Absorb(Simulation* sim, int index, int x, int y, int capacity)
{
    Particle& self = sim->particles[index];
    step::ScanNeighbours(x, y, 1, sim->particleMap, true,
                         [&](int, int, int32_t entry)
                         {
                             if (MapEntryType(entry) != PT_DEUT)
                             {
                                 return false;
                             }
                             Particle& other = sim->particles[MapEntryIndex(entry)];
                             // Lives the property tool set far out of range must not overflow the sums.
                             if (self.life < capacity && step::OneIn(3) &&
                                 int64_t{other.life} < int64_t{capacity} - self.life)
                             {
                                 // The extra 1 is the swallowed particle itself. With a capacity
                                 // of 33, a life of 3 takes in a neighbour of 5, since 5 is below
                                 // 30, and ends at 9. The strict comparison above means the sum
                                 // cannot pass the capacity.
                                 self.life = step::ClampToInt(int64_t{self.life} + other.life + 1);
                                 sim->RemoveParticle(MapEntryIndex(entry));
                             }
                             return false;
                         });
}

// Places single units on empty neighbouring pixels until life is down to the capacity, which is
// tested anew at each pixel because life falls during the scan.
void Expand(Simulation* sim, int index, int x, int y, int capacity)
{
    Particle& self = sim->particles[index];
    step::ScanNeighbours(x, y, 1, sim->particleMap, false,
                         [&](int nx, int ny, int32_t entry)
                         {
                             if (capacity >= self.life)
                             {
                                 return true;
                             }
                             // The life test matters if the capacity is below 0: a particle with
                             // nothing stored must not give anything away.
                             if (entry != 0 || self.life <= 0)
                             {
                                 return false;
                             }
                             const int made = sim->CreateParticle(kCreateWherePossible, nx, ny, PT_DEUT, -1);
                             // Life is charged just for a unit that was really made, so a failed
                             // creation loses nothing. The new particle starts at life 0, one
                             // unit, and takes over the temperature.
                             if (made >= 0)
                             {
                                 sim->particles[made].temp = self.temp;
                                 sim->particles[made].life = 0;
                                 self.life--;
                             }
                             return false;
                         });
}
} // namespace

int Element_DEUT::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*)[kFieldWidth])
{
    // Worked out once and handed on: a second call could give a different result because of its
    // random part.
    const int capacity = Capacity(sim, particles[index], x, y);
    if (particles[index].life < capacity)
    {
        Absorb(sim, index, x, y, capacity);
    }
    else
    {
        Expand(sim, index, x, y, capacity);
    }
    step::ShareWithNearby(sim, index, x, y, PT_DEUT, 4, &Particle::life);
    return 0;
}

int Element_DEUT::Draw(RendererState*, const Particle* particle, int, int, int* pixelMode, int*, int* colourR,
                       int* colourG, int* colourB, int* fireA, int* fireR, int* fireG, int* fireB)
{
    const int life = particle->life;
    // From 240 on, each channel gains 255 and the fire colour is copied from the result, so dense
    // deuterium glows.
    if (life >= 240)
    {
        *fireA = 60;
        *fireR = *colourR += 255;
        *fireG = *colourG += 255;
        *fireB = *colourB += 255;
        *pixelMode |= PixelMode::Glow | PixelMode::FireAdd;
        return 0;
    }
    // Blue grows fastest: a life of 40 turns the base colour 0, 21, 63 into 40, 101, 183.
    if (life > 0)
    {
        *colourR += life;
        *colourG += 2 * life;
        *colourB += 3 * life;
    }
    *pixelMode |= PixelMode::Blur;
    return 0;
}
