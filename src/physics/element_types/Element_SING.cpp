/*
 * Runs a particle that lives on what it eats. While its life is above 0, a step draws the nearby
 * air pressure towards minus that life and takes in adjacent particles, which adds to life and,
 * for ordinary matter, to the count in tmp. Once life is 0 the step bursts instead: tmp sets the
 * pressure given back and the number of energy particles, and the singularity is removed. Life is
 * thus both the strength of the pull and what holds off the burst.
 */
#include "physics/element_types/Element_SING.h"

#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"

#include <cmath>
#include <cstdlib>

Element_SING::Element_SING()
{
    InternalName = "DEFAULT_PT_SING";
    Name = "SING";
    Colour = 0x242424;
    MenuVisible = 0;
    MenuSection = 10;
    Available = 1;
    Advection = 0.7f;
    AirDrag = 0.36f;
    AirLoss = 0.96f;
    Loss = 0.8f;
    Collision = 0.1f;
    Gravity = 0.12f;
    Diffusion = 0.0f;
    HotAir = -0.001f;
    Falldown = 1;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 0;
    Weight = 86;
    Temperature = 295.15f;
    HeatConduct = 70;
    Description = "Singularity. Creates huge amounts of negative pressure and destroys everything.";
    Properties = ELEM_POWDER | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_SING::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

namespace
{
struct CellOffset
{
    int dx;
    int dy;
    bool onlyWhenBelow; // moved only while its pressure is below the pull
};

// The cells whose air the singularity draws in, in order; above-right and below-left are left alone.
constexpr CellOffset kPulledCells[] = {
    {0, 0, true}, {0, 1, true}, {0, -1, true}, {1, 0, false}, {1, 1, false}, {-1, 0, false}, {-1, -1, false},
};

// Moves a cell a tenth of the way to pull. With a pull of -60, a side cell at 0 goes to -6, while
// the centre cell at 0 stays as it is; a centre cell at -80 is below the pull and rises to -78.
void PullAir(Simulation* sim, int x, int y, float pull)
{
    const int cx = x / kCellSize;
    const int cy = y / kCellSize;
    for (const CellOffset& offset : kPulledCells)
    {
        float& pressure = sim->pressure[cy + offset.dy][cx + offset.dx];
        if (!offset.onlyWhenBelow || pressure < pull)
        {
            pressure += (pull - pressure) * 0.1f;
        }
    }
}

// Takes in what it touches; singularities merge, and a full one turns some of its food into new ones.
void Swallow(Simulation* sim, int index, int x, int y)
{
    Particle* particles = sim->particles;
    step::ScanNeighbours(x, y, 1, sim->particleMap, true,
                         [&](int nx, int ny, int32_t entry)
                         {
                             const int type = MapEntryType(entry);
                             const int j = MapEntryIndex(entry);
                             // Each neighbour has one chance in three per step, and PT_DMND is
                             // never taken.
                             if (type == PT_DMND || !step::OneIn(3))
                             {
                                 return false;
                             }
                             Particle& self = particles[index];
                             Particle& other = particles[j];
                             // A singularity with a life of 10 or less does not merge; it goes on
                             // to the branches below.
                             if (type == PT_SING && other.life > 10)
                             {
                                 // Merged life must stay within 255: 200 and 50 join to 250, while
                                 // 200 and 60 leave each other alone. The sum is taken in 64 bits
                                 // so that it cannot overflow.
                                 if (static_cast<int64_t>(self.life) + other.life > 255)
                                 {
                                     return false;
                                 }
                                 self.life += other.life;
                             }
                             else if (self.life > 252)
                             {
                                 // Adding 3 to a life above 252 would pass 255, so a full
                                 // singularity eats nothing here. One chance in a hundred turns
                                 // ordinary matter into a singularity in its own slot j.
                                 if (type != PT_SING && step::OneIn(100))
                                 {
                                     sim->CreateParticle(j, nx, ny, PT_SING, -1);
                                 }
                                 return false;
                             }
                             else
                             {
                                 self.tmp = step::ClampToInt(static_cast<int64_t>(self.tmp) + 1);
                                 self.life += 3;
                             }
                             // Reached after a merge or a meal only. The other particle's heat is
                             // read before its slot is given up.
                             self.temp = ClampTemperature(self.temp + other.temp);
                             sim->RemoveParticle(j);
                             return false;
                         });
}

// The swallowed matter comes out as energy particles flying off in every direction.
void Burst(Simulation* sim, int index, int x, int y)
{
    const float swallowed = static_cast<float>(sim->particles[index].tmp);
    const int cx = x / kCellSize;
    const int cy = y / kCellSize;
    for (int dy = -1; dy <= 1; dy++)
    {
        for (int dx = -1; dx <= 1; dx++)
        {
            // Near the field's edge, part of the 3 by 3 block lies outside the pressure grid and
            // is skipped.
            if (cx + dx >= 0 && cx + dx < kCellsWide && cy + dy >= 0 && cy + dy < kCellsHigh)
            {
                sim->pressure[cy + dy][cx + dx] += swallowed;
            }
        }
    }
    // Widened before abs, since the lowest int has no positive counterpart.
    const int64_t amount = std::abs(static_cast<int64_t>(sim->particles[index].tmp));
    const int64_t eighths = amount / 8;
    // The count grows with the square of the whole eighths: 100 gives 12, and 144 times pi gives
    // 452, while anything under 8 gives none. The cap of 3019 is what 255 yields (31 squared times
    // pi), so larger amounts continue without a jump.
    const int count = amount > 255 ? 3019 : static_cast<int>(static_cast<double>(eighths * eighths) * M_PI);
    constexpr int kKinds[] = {PT_PHOT, PT_NEUT, PT_ELEC};
    for (int i = 0; i < count; i++)
    {
        const int made = sim->CreateParticle(kCreateForced, x, y, kKinds[Random() % 3], -1);
        if (made < 0)
        {
            // With no free slot left, later attempts would fail too, so the loop stops; another
            // kind of failure costs just one particle.
            if (sim->freeHead == -1)
            {
                break;
            }
            continue;
        }
        Particle& energy = sim->particles[made];
        energy.temp = 4999.0f;
        energy.life = Random() % 300;
        const double angle = Random() * 2.0 * 1.462918079948384e-9;
        const double speed = Random() * 2.3283064e-9;
        // One angle and one speed feed both parts, so the length of the velocity is the drawn
        // speed.
        energy.vx = static_cast<float>(std::cos(angle) * speed);
        energy.vy = static_cast<float>(std::sin(angle) * speed);
    }
    sim->RemoveParticle(index);
}
} // namespace

int Element_SING::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*)[kFieldWidth])
{
    const int pull = particles[index].life;
    // Life is read before the meal, so what is eaten in this step strengthens the air pull of the
    // next one.
    PullAir(sim, x, y, -static_cast<float>(pull));
    if (pull > 0)
    {
        Swallow(sim, index, x, y);
        return 0;
    }
    Burst(sim, index, x, y);
    // Burst has removed the particle, and 1 reports that to the caller.
    return 1;
}
