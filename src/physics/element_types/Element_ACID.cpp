/*
 * Defines a liquid that eats its neighbours and uses up its life doing so. Step first tries a
 * recipe, then visits the neighbours: fuses catch fire, water vapour may turn the acid into CAUS,
 * and other types go to Corrode. Corrode tries DissolveNeighbour and, if that fails, asks
 * Exhausted whether the acid is neutralised or spent. An acid that gets through the scan shares
 * its life with nearby acid, and Draw shows that life as brightness.
 */
#include "physics/element_types/Element_ACID.h"

#include "physics/Simulation.h"
#include "physics/element_types/StepHelpers.h"
#include "physics/tables/PixelMode.h"

#include <algorithm>

Element_ACID::Element_ACID()
{
    InternalName = "DEFAULT_PT_ACID";
    Name = "ACID";
    Colour = 0xED55FF;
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
    Flammable = 40;
    Explosive = 0;
    Meltable = 0;
    Hardness = 0;
    Weight = 10;
    Temperature = 295.15f;
    HeatConduct = 34;
    Description = "Dissolves almost everything.";
    Properties = ELEM_LIQUID | ELEM_HARMS_FIGURES;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_ACID::Step;
    DrawFunc = &Element_ACID::Draw;
    IconFunc = nullptr;
}

namespace
{
// Shielded is kept apart from Failed because only a failed attempt goes on to Exhausted; behind
// glass the acid is neither neutralised nor removed.
enum class Dissolving
{
    Dissolved,
    Shielded, // GLAS midway protected the neighbour
    Failed,
};

Dissolving DissolveNeighbour(Simulation* sim, int index, int neighbour, int neighbourType)
{
    Particle& acid = sim->particles[index];
    const int hardness = sim->elements[neighbourType].Hardness;
    // Hardness is a chance in 1000, so a higher value dissolves more readily: 30 succeeds in about
    // 3% of tries. The draw comes before the life test and is used up even by weak acid; swapping
    // them would shift the random sequence.
    if (!(Random() % 1000 < hardness && acid.life > 49))
    {
        return Dissolving::Failed;
    }
    if (sim->TypeBetween(index, neighbour, PT_GLAS))
    {
        return Dissolving::Shielded;
    }
    acid.life--;
    // Softer odds release more heat: hardness 20 adds 7 * 40 = 280, and from 60 upwards nothing is
    // added.
    step::AddHeat(acid, static_cast<float>(std::max(0, 7 * (60 - hardness))));
    sim->RemoveParticle(neighbour);
    return Dissolving::Dissolved;
}

// Returns true when the acid has been neutralised or removed. The neutraliser is tested first,
// whatever the life, and is consumed even if Recreate fails; only the heat depends on success.
bool Exhausted(Simulation* sim, int index, int x, int y, int neighbour, int neighbourType,
               const Element_ACID::Neutraliser& neutraliser)
{
    if (neighbourType == neutraliser.neighbourType)
    {
        if (step::Recreate(sim, index, x, y, neutraliser.result))
        {
            step::AddHeat(sim->particles[index], neutraliser.heat);
        }
        sim->RemoveParticle(neighbour);
        return true;
    }
    if (sim->particles[index].life <= 50)
    {
        sim->RemoveParticle(index);
        return true;
    }
    return false;
}

bool IsAcidFuse(int type)
{
    return type == PT_GUNP || type == PT_NITR || type == PT_PLEX || type == PT_RBDM || type == PT_LRBD;
}

void BurnBriefly(Simulation* sim, int index, int x, int y)
{
    if (step::Become(sim, index, x, y, PT_FIRE))
    {
        sim->particles[index].life = 4;
    }
}

// Soap neutralises acid into NITR.
constexpr Element_ACID::Neutraliser kSoap = {PT_SOAP, PT_NITR, 10.0f};
} // namespace

// CLNE and PCLN cannot be dissolved but can still use up weak acid. For other types dissolving
// comes first, so even the neutraliser's own type may simply be eaten, and the acid then carries
// on.
bool Element_ACID::Corrode(Simulation* sim, int index, int x, int y, int neighbour, int neighbourType,
                           const Neutraliser& neutraliser)
{
    switch (neighbourType)
    {
    case PT_ACID:
    case PT_CAUS:
        return false;
    case PT_CLNE:
    case PT_PCLN:
        return Exhausted(sim, index, x, y, neighbour, neighbourType, neutraliser);
    default:
        return DissolveNeighbour(sim, index, neighbour, neighbourType) == Dissolving::Failed &&
               Exhausted(sim, index, x, y, neighbour, neighbourType, neutraliser);
    }
}

int Element_ACID::Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                       Particle* particles, int32_t (*particleMap)[kFieldWidth])
{
    // When the recipe applies, the step ends before any neighbour is touched.
    if (SurroundRecipe(sim, index, x, y, emptyNeighbours, otherNeighbours, particles, particleMap, PT_ETRD,
                       PT_BTRY, 0))
    {
        return 1;
    }
    const bool ended =
        step::ScanNeighbours(x, y, 2, particleMap, true,
                             [&](int nx, int ny, int32_t entry)
                             {
                                 const int neighbour = MapEntryIndex(entry);
                                 const int type = MapEntryType(entry);
                                 if (IsAcidFuse(type))
                                 {
                                     BurnBriefly(sim, index, x, y);
                                     BurnBriefly(sim, neighbour, nx, ny);
                                     return false;
                                 }
                                 if (type == PT_WTRV)
                                 {
                                     // Become is tried only after the draw succeeds, and the
                                     // vapour is removed only if the change worked.
                                     if (step::OneIn(250) && step::Become(sim, index, x, y, PT_CAUS))
                                     {
                                         particles[index].life = Random() % 50 + 25;
                                         sim->RemoveParticle(neighbour);
                                     }
                                     return false;
                                 }
                                 return Corrode(sim, index, x, y, neighbour, type, kSoap);
                             });
    if (ended)
    {
        return 1;
    }
    // Must stay behind the check of ended: after a true result from Corrode the particle at index
    // may be gone.
    step::ShareWithNearby(sim, index, x, y, PT_ACID, 2, &Particle::life);
    return 0;
}

int Element_ACID::Draw(RendererState*, const Particle* particle, int, int, int* pixelMode, int*, int* colourR,
                       int* colourG, int* colourB, int*, int*, int*, int*)
{
    const int life = particle->life;
    // Life 50 gives 3 and life 75 gives 3 * 26 = 78, which meets the cap above it. At life 60 the
    // strength is 33, adding 132 to red, 33 to green and 66 to blue.
    const int strength = life > 75 ? 78 : life >= 50 ? 3 * (life - 49) : 1;
    *colourR += 4 * strength;
    *colourG += strength;
    *colourB += 2 * strength;
    *pixelMode |= PixelMode::Blur;
    return 0;
}
