/*
 * Runs the virus in its liquid, solid and gas states. An infected particle keeps its former type
 * in tmp2, a cure countdown in pavg0 and a death countdown in pavg1, with 0 meaning that a
 * countdown is off. A step tries the surround recipe, then the cure, then death, and only then
 * scans the neighbours. While the cure runs, the particle neither infects nor moves closer to
 * death.
 */
#include "physics/element_types/Element_VIRS.h"

#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"
#include "physics/tables/PixelMode.h"

Element_VIRS::Element_VIRS()
{
    InternalName = "DEFAULT_PT_VIRS";
    Name = "VIRS";
    Colour = 0xFE11F6;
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
    Weight = 31;
    Temperature = 345.15f;
    HeatConduct = 251;
    Description = "Virus. Turns everything it touches into virus.";
    Properties = ELEM_LIQUID | ELEM_HARMS_FIGURES;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = 305.0f;
    LowTemperatureTransition = PT_VRSS;
    HighTemperature = 673.0f;
    HighTemperatureTransition = PT_VRSG;
    StepFunc = &Element_VIRS::Step;
    DrawFunc = &Element_VIRS::Draw;
    IconFunc = nullptr;
}

namespace
{
// These match the low and high transition temperatures in the constructor, so a new victim starts
// in the state its heat calls for.
constexpr float kSolidBelow = 305.0f;
constexpr float kGasAbove = 673.0f;

bool IsVirus(int type)
{
    return type == PT_VIRS || type == PT_VRSS || type == PT_VRSG;
}

// The virus state a particle of this temperature takes.
int VirusFor(float temperature)
{
    return temperature < kSolidBelow ? PT_VRSS : temperature > kGasAbove ? PT_VRSG : PT_VIRS;
}

// The element a cured particle returns to: the one it was, or nothing when the stored number names no
// element slot (the type change removes particles of unavailable elements itself).
int CuredType(int formerType)
{
    return formerType > 0 && formerType < kElementSlots ? formerType : 0;
}

// One step of the cure countdown; at its end the particle becomes what it was before the infection.
void ContinueCure(Simulation* sim, int index, int x, int y, int draw)
{
    Particle& virus = sim->particles[index];
    // Falls by 1 in about half the steps, so a cure of 10 takes about 20 steps.
    if ((draw & 1) == 0)
    {
        virus.pavg0 -= 1.0f;
    }
    if (virus.pavg0 > 0.0f)
    {
        return;
    }
    sim->ChangeParticleType(index, x, y, CuredType(virus.tmp2));
    // The fields are cleared only if a particle is left, since they would carry virus data into
    // the restored element.
    if (virus.type != 0)
    {
        virus.tmp2 = 0;
        virus.pavg0 = 0.0f;
        virus.pavg1 = 0.0f;
    }
}

void Infect(Simulation* sim, const Particle& virus, int target, int targetType, int tx, int ty)
{
    Particle& victim = sim->particles[target];
    // The former type has to be saved before the type change below, as ContinueCure restores from
    // it.
    victim.tmp2 = targetType;
    victim.pavg0 = 0.0f;
    // The victim gets one unit more than its source has, so the infection can travel on before it
    // dies out. A source without a death countdown passes on none.
    victim.pavg1 = virus.pavg1 != 0.0f ? virus.pavg1 + 1.0f : 0.0f;
    sim->ChangeParticleType(target, tx, ty, VirusFor(victim.temp));
}
} // namespace

int Element_VIRS::Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                       Particle* particles, int32_t (*particleMap)[kFieldWidth])
{
    Particle& virus = particles[index];
    // The gas state makes BCLN, like the liquid.
    const int clone = virus.type == PT_VRSS ? PT_CLNE : PT_BCLN;
    if (SurroundRecipe(sim, index, x, y, emptyNeighbours, otherNeighbours, particles, particleMap, PT_ETRD,
                       clone, 0))
    {
        return 1;
    }
    int draw = Random();
    if (virus.pavg0 != 0.0f)
    {
        ContinueCure(sim, index, x, y, draw);
        return virus.type == 0 ? 1 : 0;
    }
    if (virus.pavg1 != 0.0f)
    {
        // One step in eight takes a unit, so a value of 5 lasts about 40 steps.
        if ((draw & 7) == 0)
        {
            virus.pavg1 -= 1.0f;
            if (virus.pavg1 <= 0.0f)
            {
                sim->RemoveParticle(index);
                return 1;
            }
        }
        // These three bits are spent, so the first infection chance below does not depend on them.
        draw >>= 3;
    }
    for (int rx = -1; rx <= 1; rx++)
    {
        for (int ry = -1; ry <= 1; ry++)
        {
            if (rx == 0 && ry == 0)
            {
                // Fresh bits halfway through, because the four neighbours before the centre may
                // have shifted out up to 12.
                draw = Random();
                continue;
            }
            const int nx = x + rx;
            const int ny = y + ry;
            const int32_t entry = particleMap[ny][nx];
            if (entry == 0)
            {
                continue;
            }
            const int neighbour = MapEntryIndex(entry);
            const int type = MapEntryType(entry);
            Particle& other = particles[neighbour];
            if (IsVirus(type) && other.pavg0 != 0.0f)
            {
                // Starting 1 or 2 above the neighbour's value makes the cure end later here than
                // there, so it can move through a mass of virus before it runs out.
                virus.pavg0 = other.pavg0 + ((draw & 3) == 0 ? 1.0f : 2.0f);
                return 0;
            }
            if (type == PT_SOAP)
            {
                // The cure is off at this point, so it starts at 10. The soap is used up one time
                // in four.
                virus.pavg0 += 10.0f;
                if ((draw & 3) == 0)
                {
                    sim->RemoveParticle(neighbour);
                }
                return 0;
            }
            if (type == PT_PLSM)
            {
                // At pressure 0 the draws 0 to 9 pass, a chance of 10%; at 20 it is 30%, and at
                // -10 or below none pass. The 64-bit 9 keeps the sum from overflowing.
                if (emptyNeighbours &&
                    Random() % 100 <= step::TruncateToInt(step::CellPressure(sim, nx, ny)) + int64_t{9})
                {
                    sim->CreateParticle(index, x, y, PT_PLSM, -1);
                    return 1;
                }
                continue;
            }
            if (IsVirus(type) || type == PT_DMND)
            {
                // A proton over neighbouring virus or diamond switches off this particle's death
                // countdown. Neither of the two can be infected.
                if (MapEntryType(sim->photonMap[ny][nx]) == PT_PROT && sim->photonMap[ny][nx] != 0)
                {
                    virus.pavg1 = 0.0f;
                }
                continue;
            }
            // One chance in eight for each remaining neighbour, with the next three bits used for
            // the next one.
            if ((draw & 7) == 0)
            {
                Infect(sim, virus, neighbour, type, nx, ny);
            }
            draw >>= 3;
        }
    }
    return 0;
}

int Element_VIRS::Draw(RendererState*, const Particle*, int, int, int* pixelMode, int*, int*, int*, int*,
                       int*, int*, int*, int*)
{
    *pixelMode |= PixelMode::NoDecoration | PixelMode::Blur;
    return 1;
}
