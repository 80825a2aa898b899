/*
 * Moves neutrons' effects onto the matter around them: for each occupied pixel near the neutron,
 * the step picks a reaction by type, most of them decided by a random draw. Plutonium and
 * deuterium go to helpers that also push the air, and the pressure in turn raises the odds of both
 * reactions. The burst functions are public and make a group of hot particles in one place, with
 * the pressure change set by the caller. Reactions alter the neighbour's slot, except that water
 * and ice slow the neutron and TTAN can absorb it.
 */
#include "physics/element_types/Element_NEUT.h"

#include "physics/element_types/Element_FIRE.h"
#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"
#include "physics/tables/PixelMode.h"

#include <algorithm>
#include <cstdlib>

Element_NEUT::Element_NEUT()
{
    InternalName = "DEFAULT_PT_NEUT";
    Name = "NEUT";
    Colour = 0x20E0FF;
    MenuVisible = 0;
    MenuSection = 10;
    Available = 1;
    Advection = 0.0f;
    AirDrag = 0.0f;
    AirLoss = 1.0f;
    Loss = 1.0f;
    Collision = -0.99f;
    Gravity = 0.0f;
    Diffusion = 0.01f;
    HotAir = 0.002f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 0;
    Weight = -1;
    Temperature = 299.15f;
    HeatConduct = 60;
    Description = "Neutrons. Interact with matter in odd ways.";
    Properties = ELEM_ENERGY | ELEM_LIFE_COUNTDOWN | ELEM_DIES_AFTER_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_NEUT::Step;
    DrawFunc = &Element_NEUT::Draw;
    IconFunc = nullptr;
}

namespace
{
// A change by chance: when the draw passes, particle j becomes type and keeps its other fields.
void ChangeWithChance(Simulation* sim, bool passes, int j, int x, int y, int type)
{
    if (passes)
    {
        sim->ChangeParticleType(j, x, y, type);
    }
}

// A change by chance that re-makes particle j as a fresh particle of type.
void RecreateWithChance(Simulation* sim, bool passes, int j, int x, int y, int type)
{
    if (passes)
    {
        sim->CreateParticle(j, x, y, type, -1);
    }
}

// Splits plutonium: into uranium or molten plutonium, or into another neutron carrying on part of this
// one's flight; the air is pushed and the heat sets things alight.
void Fission(Simulation* sim, int index, int x, int y, int j, int px, int py, int pressure,
             int emptyNeighbours, int otherNeighbours)
{
    // The chance in a thousand is the pressure plus 3: 0.3 percent at pressure 0, 10 percent at
    // 97, and none at -3 or below.
    if (!(Random() % 1000 < pressure + 3))
    {
        return;
    }
    Particle* particles = sim->particles;
    // A third of the splits leave matter behind, and a third of those give uranium. Overall that
    // is one in nine uranium, two in nine lava and two in three a new neutron.
    if (step::OneIn(3))
    {
        const int type = step::OneIn(3) ? PT_URAN : PT_LAVA;
        if (step::Recreate(sim, j, px, py, type))
        {
            particles[j].temp = kMaxTemperature;
            if (type == PT_LAVA)
            {
                // The ctype marks this lava as molten plutonium. Both fields are set after the
                // remake so that they land on the new particle.
                particles[j].tmp = 100;
                particles[j].ctype = PT_PLUT;
            }
        }
    }
    else if (step::Recreate(sim, j, px, py, PT_NEUT))
    {
        // The quarter is taken of the velocity that slot j holds after the remake, and the
        // striking neutron's whole velocity is added: 2 and 3 give 0.5 + 3 = 3.5.
        particles[j].vx = particles[j].vx * 0.25f + particles[index].vx;
        particles[j].vy = particles[j].vy * 0.25f + particles[index].vy;
    }
    // The push and the fire step follow even if the remake was refused. Both act at the striking
    // neutron's position, not at the plutonium's.
    step::CellPressure(sim, x, y) += 10.0f;
    Element_FIRE::Step(sim, index, x, y, emptyNeighbours, otherNeighbours, particles, sim->particleMap);
}

// Fuses deuterium into a burst of neutrons as hot as the deuterium held energy.
void Fusion(Simulation* sim, int j, int dx, int dy, int pressure)
{
    const int life = sim->particles[j].life;
    // The chance in a thousand is life / 100 + pressure + 4, so life 250 at pressure 10 gives 2 +
    // 10 + 4 = 16, or 1.6 percent.
    if (!(Random() % 1000 < life / 100 + pressure + 4))
    {
        return;
    }
    // Each unit of life is worth 500 degrees: life 10 at 300 K gives 5300 K. Larger results are
    // cut off by the clamp.
    const float temp = ClampTemperature(static_cast<float>(life) * 500.0f + sim->particles[j].temp);
    Element_NEUT::Burst(sim, life, dx, dy, PT_NEUT, temp);
    // The deuterium keeps its slot while the burst takes new ones, so j still names it here.
    sim->RemoveParticle(j);
}
} // namespace

void Element_NEUT::BurstWithPressure(Simulation* sim, int count, int x, int y, int type, float temp,
                                     float pressurePerParticle)
{
    // Whole-number division, then limits: a count of 99 gives 1, 250 gives 5, and 17000 or more
    // gives 340. Zero still makes one particle.
    const int n = std::clamp(count / 50, 1, 340);
    for (int i = 0; i < n; i++)
    {
        const int made = sim->CreateParticle(kCreateForced, x, y, type, -1);
        if (made >= 0)
        {
            sim->particles[made].temp = temp;
        }
        else if (sim->freeHead == -1)
        {
            break;
        }
    }
    step::CellPressure(sim, x, y) += static_cast<float>(n) * pressurePerParticle;
}

void Element_NEUT::Burst(Simulation* sim, int count, int x, int y, int type, float temp)
{
    // A count of 250 means 5 particles and a rise of 30 in pressure.
    BurstWithPressure(sim, count, x, y, type, temp, 6.0f);
}

int Element_NEUT::Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                       Particle* particles, int32_t (*particleMap)[kFieldWidth])
{
    // Read once, so a fission during the scan does not change the odds for the neighbours after
    // it. It is a whole number because the helpers compare it with whole-number draws.
    const int pressure = step::TruncateToInt(step::CellPressure(sim, x, y));
    // The scan takes in the neutron's own pixel as well as the eight around it. The map is read
    // without a bounds test, so x and y must lie at least one pixel inside the field.
    for (int rx = -1; rx <= 1; rx++)
    {
        for (int ry = -1; ry <= 1; ry++)
        {
            const int nx = x + rx;
            const int ny = y + ry;
            const int32_t entry = particleMap[ny][nx];
            if (entry == 0)
            {
                continue;
            }
            const int j = MapEntryIndex(entry);
            Particle& neutron = particles[index];
            switch (MapEntryType(entry))
            {
            case PT_DUST:
                ChangeWithChance(sim, step::OneIn(20), j, nx, ny, PT_FWRK);
                break;
            case PT_WATR:
                ChangeWithChance(sim, Random() % 20 < 3, j, nx, ny, PT_DSTW);
                // The slowing applies once for each such pixel, so eight of them leave about 96
                // percent of the speed.
                neutron.vx *= 0.995f;
                neutron.vy *= 0.995f;
                break;
            case PT_ICEI:
            case PT_SNOW:
                neutron.vx *= 0.995f;
                neutron.vy *= 0.995f;
                break;
            case PT_OIL:
            case PT_DESL:
                ChangeWithChance(sim, Random() % 200 < 3, j, nx, ny, PT_GAS);
                break;
            case PT_LAVA:
                // No draw here: lava that holds BMTL changes at the first contact.
                ChangeWithChance(sim, particles[j].ctype == PT_BMTL, j, nx, ny, PT_MERC);
                break;
            case PT_GUNP:
                ChangeWithChance(sim, Random() % 200 < 3, j, nx, ny, PT_DUST);
                break;
            case PT_NITR:
                ChangeWithChance(sim, Random() % 200 < 3, j, nx, ny, PT_DESL);
                break;
            case PT_PLEX:
                ChangeWithChance(sim, Random() % 200 < 3, j, nx, ny, PT_GOO);
                break;
            case PT_PLUT:
                Fission(sim, index, x, y, j, nx, ny, pressure, emptyNeighbours, otherNeighbours);
                break;
            case PT_PLNT:
                // The slot number picks the product once the one in twenty draw passes: slot 300
                // becomes VINE, slot 301 WOOD.
                RecreateWithChance(sim, step::OneIn(20), j, nx, ny, j % 100 == 0 ? PT_VINE : PT_WOOD);
                break;
            case PT_ACID:
                RecreateWithChance(sim, step::OneIn(20), j, nx, ny, PT_ISOZ);
                break;
            case PT_SALT:
                RecreateWithChance(sim, step::OneIn(1000), j, nx, ny, PT_RBDM);
                break;
            case PT_WAX:
                RecreateWithChance(sim, step::OneIn(10), j, nx, ny, PT_INSL);
                break;
            case PT_COAL:
                RecreateWithChance(sim, step::OneIn(20), j, nx, ny, PT_WOOD);
                break;
            case PT_YEST:
                // Yeast changes on every contact, while the way back from DYST has a chance of
                // only 3 in 200.
                sim->ChangeParticleType(j, nx, ny, PT_DYST);
                break;
            case PT_DYST:
                ChangeWithChance(sim, Random() % 200 < 3, j, nx, ny, PT_YEST);
                break;
            case PT_SPNG:
                RecreateWithChance(sim, step::OneIn(10), j, nx, ny, PT_GEL);
                break;
            case PT_DEUT:
                Fusion(sim, j, nx, ny, pressure);
                break;
            case PT_FWRK:
                if (step::OneIn(20))
                {
                    // Only the stored ctype changes; the particle remains FWRK.
                    particles[j].ctype = PT_DUST;
                }
                break;
            case PT_TTAN:
                if (step::OneIn(20))
                {
                    // The neutron is absorbed. The scan has to stop at once, because index no
                    // longer refers to a live neutron.
                    sim->RemoveParticle(index);
                    return 1;
                }
                break;
            case PT_EXOT:
                if (step::OneIn(20))
                {
                    particles[j].life = 1500;
                }
                break;
            case PT_MERC:
                // Depends on the neutron's own slot, not on a draw: neutrons in slots 0, 1000,
                // 2000 and so on turn the mercury they touch into gold.
                RecreateWithChance(sim, index % 1000 == 0, j, nx, ny, PT_GOLD);
                break;
            default:
                break;
            }
        }
    }
    return 0;
}

// Overwrites the four fire channels and adds the FireAdd bit with OR, which keeps the modes
// already set. The colour outputs are left as they came.
int Element_NEUT::Draw(RendererState*, const Particle*, int, int, int* pixelMode, int*, int*, int*, int*,
                       int* fireA, int* fireR, int* fireG, int* fireB)
{
    *fireA = 120;
    *fireR = 10;
    *fireG = 80;
    *fireB = 120;
    *pixelMode |= PixelMode::FireAdd;
    return 1;
}
