/*
 * Runs a crystal that breaks under sudden pressure changes and regrows from dissolved salt. The
 * step compares two pressure readings, then collects salt into tmp, and at rest spends it on new
 * crystals or shares it with poorer ones. The same step serves the broken form PQRT, which skips
 * the pressure test and turns back to QRTZ when it grows a crystal. A tmp of -1 marks a particle
 * that neither collects salt nor grows.
 */
#include "physics/element_types/Element_QRTZ.h"

#include "physics/element_types/StepHelpers.h"

#include "physics/tables/ElementIds.h"

Element_QRTZ::Element_QRTZ()
{
    InternalName = "DEFAULT_PT_QRTZ";
    Name = "QRTZ";
    Colour = 0xAADDDD;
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
    Hardness = 0;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 3;
    Description = "Quartz, breakable mineral. Conducts but becomes brittle at lower temperatures.";
    Properties = ELEM_SOLID | ELEM_GLOWS_WHEN_HOT | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 2573.15f;
    HighTemperatureTransition = PT_LAVA;
    StepFunc = &Element_QRTZ::Step;
    DrawFunc = &Element_QRTZ::Draw;
    IconFunc = nullptr;
}

namespace
{
constexpr int kNeverGrows = -1;
constexpr int kGrowthWait = 5;

// Each salt water neighbour has a chance of 1 in 500 per step of being removed, which adds one
// unit of salt. The sum is made in 64 bits and clamped, so tmp cannot wrap around.
void TakeUpSalt(Simulation* sim, Particle& self, int x, int y)
{
    for (int rx = -1; rx <= 1; rx++)
    {
        for (int ry = -1; ry <= 1; ry++)
        {
            const int32_t entry = sim->particleMap[y + ry][x + rx];
            if ((rx != 0 || ry != 0) && entry != 0 && MapEntryType(entry) == PT_SLTW && step::OneIn(500))
            {
                sim->RemoveParticle(MapEntryIndex(entry));
                self.tmp = step::ClampToInt(int64_t{self.tmp} + 1);
            }
        }
    }
}

// Tries to grow a crystal at (nx, ny). Returns whether one was made.
bool GrowAt(Simulation* sim, int index, int startType, int x, int y, int nx, int ny)
{
    Particle& self = sim->particles[index];
    if (sim->particleMap[ny][nx] != 0 || self.tmp == 0)
    {
        return false;
    }
    const int made = step::CreateWhereFree(sim, nx, ny, PT_QRTZ, -1);
    if (made < 0)
    {
        return false;
    }
    Particle& crystal = sim->particles[made];
    crystal.temp = self.temp;
    crystal.tmp2 = self.tmp2;
    // Salt is paid only after the crystal exists, so a failed creation costs nothing.
    self.tmp--;
    if (startType == PT_PQRT)
    {
        sim->ChangeParticleType(index, x, y, PT_QRTZ);
    }
    // Half of the new crystals can never grow, which thins out the branches. In the other half of
    // cases, a parent that has just spent its last unit stops for good with a chance of 1 in 15.
    if (Random() & 1)
    {
        crystal.tmp = kNeverGrows;
    }
    else if (self.tmp == 0 && step::OneIn(15))
    {
        self.tmp = kNeverGrows;
    }
    return true;
}

// Evens out salt with a crystal at (nx, ny) that holds less. Returns whether any moved.
bool ShareSalt(Simulation* sim, Particle& self, int nx, int ny)
{
    const int32_t entry = sim->particleMap[ny][nx];
    if (entry == 0 || MapEntryType(entry) != PT_QRTZ)
    {
        return false;
    }
    Particle& other = sim->particles[MapEntryIndex(entry)];
    if (other.tmp < 0 || other.tmp >= self.tmp)
    {
        return false;
    }
    const int gap = self.tmp - other.tmp;
    // Half the gap rounds down, so 7 and 2 become 5 and 4. A gap of 1 would round to nothing, so
    // the whole unit moves and 3 and 2 become 2 and 3. The total stays the same.
    const int moved = gap == 1 ? 1 : gap / 2;
    other.tmp += moved;
    self.tmp -= moved;
    return true;
}

// Makes up to nine tries, with at most one crystal grown and the first successful sharing ending
// the loop. One draw gives both offsets: 41 tries to grow at (+1, +1) and to share with (-1, -2).
// Growth comes first, so its unit is spent before the rest is shared.
void Grow(Simulation* sim, int index, int startType, int x, int y)
{
    bool grown = false;
    for (int tries = 0; tries < 9; tries++)
    {
        const int l = Random() % 1023;
        const int a = l % 5 - 2;
        const int b = (l / 8) % 5 - 2;
        if (a == 0 && b == 0)
        {
            continue;
        }
        if (!grown)
        {
            grown = GrowAt(sim, index, startType, x, y, x + l % 3 - 1, y + (l / 8) % 3 - 1);
        }
        if (ShareSalt(sim, sim->particles[index], x + a, y + b))
        {
            return;
        }
    }
}
} // namespace

int Element_QRTZ::Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                       Particle* particles, int32_t (*particleMap)[kFieldWidth])
{
    Particle& self = particles[index];
    const int startType = self.type;
    bool broke = false;
    if (startType == PT_QRTZ)
    {
        // The old reading must move over before the new one is stored, or the jump would come out
        // as zero.
        self.pavg0 = self.pavg1;
        self.pavg1 = step::CellPressure(sim, x, y);
        // At 300 K a jump of more than 5 in either direction breaks the crystal; at 120 K more
        // than 2 is enough.
        const float toughness = 0.05f * (self.temp / 3.0f);
        const float jump = self.pavg1 - self.pavg0;
        if (jump > toughness || jump < -toughness)
        {
            if (!step::Become(sim, index, x, y, PT_PQRT))
            {
                return 1;
            }
            // This wait also keeps a freshly broken crystal from growing in the same step, since
            // growth needs life below 1.
            self.life = kGrowthWait;
            broke = true;
        }
    }
    if (!broke && self.life > kGrowthWait)
    {
        self.life = kGrowthWait;
    }
    if (self.tmp != kNeverGrows)
    {
        TakeUpSalt(sim, self, x, y);
    }
    if (self.tmp > 0 && self.vx * self.vx + self.vy * self.vy < 0.2f && self.life < 1)
    {
        Grow(sim, index, startType, x, y);
    }
    return SurroundRecipe(sim, index, x, y, emptyNeighbours, otherNeighbours, particles, particleMap, PT_ETRD,
                          PT_INVIS, 0);
}

int Element_QRTZ::Draw(RendererState*, const Particle* particle, int, int, int*, int*, int* colourR,
                       int* colourG, int* colourB, int*, int*, int*, int*)
{
    // A tmp2 of 5 leaves the colour as it is, 0 darkens each channel by 80 and 10 lightens it by
    // 80.
    const int shade = step::ClampToInt((static_cast<int64_t>(particle->tmp2) - 5) * 16);
    *colourR = step::ClampToInt(static_cast<int64_t>(*colourR) + shade);
    *colourG = step::ClampToInt(static_cast<int64_t>(*colourG) + shade);
    *colourB = step::ClampToInt(static_cast<int64_t>(*colourB) + shade);
    return 0;
}
