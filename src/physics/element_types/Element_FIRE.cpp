/*
 * Burns on behalf of several particle types and decides what flames leave behind. Step first gives
 * an expiring flame its residue through BurnOut, then visits the neighbours, where the thermite,
 * coal and ceramic rules come before the general TryIgnite. In legacy heat mode it ends with
 * Spread, which melts neighbours and lets water or ice quench the burner. Chances are rolled per
 * neighbour per step, and the fields of a converted particle are set only after Become reports
 * success.
 */
#include "physics/element_types/Element_FIRE.h"

#include "physics/Simulation.h"
#include "physics/element_types/StepHelpers.h"
#include "physics/heat/TemperatureRange.h"
#include "physics/tables/ElementIds.h"
#include "physics/tables/PixelMode.h"
#include "physics/tables/RendererState.h"

#include <algorithm>

Element_FIRE::Element_FIRE()
{
    InternalName = "DEFAULT_PT_FIRE";
    Name = "FIRE";
    Colour = 0xFF1000;
    MenuVisible = 1;
    MenuSection = 5;
    Available = 1;
    Advection = 0.9f;
    AirDrag = 0.04f;
    AirLoss = 0.97f;
    Loss = 0.2f;
    Collision = 0.0f;
    Gravity = -0.1f;
    Diffusion = 0.0f;
    HotAir = 0.001f;
    Falldown = 1;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 1;
    Weight = 2;
    Temperature = 695.15f;
    HeatConduct = 88;
    Description = "Ignites flammable materials. Heats air.";
    Properties = ELEM_GAS | ELEM_LIFE_COUNTDOWN | ELEM_DIES_AT_ZERO_LIFE;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 2773.0f;
    // Plasma is the other type that IsFlameType accepts, so a flame that gets this hot stays under
    // the flame rules of Step.
    HighTemperatureTransition = PT_PLSM;
    StepFunc = &Element_FIRE::Step;
    DrawFunc = &Element_FIRE::Draw;
    IconFunc = nullptr;
}

namespace
{
using step::Become;
using step::CellPressure;
using step::OneIn;

bool IsCoal(int type)
{
    return type == PT_COAL || type == PT_BCOL;
}

bool IsFlameType(int type)
{
    return type == PT_FIRE || type == PT_PLSM;
}

// A flame that has run out of life turns into smoke, distilled water or noble gas before it dies.
void BurnOut(Simulation* sim, int index, int x, int y, int type)
{
    Particle& flame = sim->particles[index];
    // Both bits must be set, so a tmp of 3 or 7 qualifies and 1 or 2 alone does not.
    const bool fedByBoth = (flame.tmp & (kFedByHydrogen | kFedByOxygen)) == (kFedByHydrogen | kFedByOxygen);
    if (type == PT_FIRE)
    {
        // A flame fed by both gases never falls through to smoke, even if the change to water is
        // refused.
        if (fedByBoth)
        {
            if (Become(sim, index, x, y, PT_DSTW))
            {
                flame.life = 0;
                flame.ctype = PT_FIRE;
            }
        }
        else if (flame.temp < 625.0f && Become(sim, index, x, y, PT_SMKE))
        {
            flame.life = Random() % 20 + 250;
        }
    }
    else if (type == PT_PLSM)
    {
        // Plasma from noble gas goes back to it, and this is tested before the hydrogen and oxygen
        // bits.
        if (flame.ctype == PT_NBLE)
        {
            if (Become(sim, index, x, y, PT_NBLE))
            {
                flame.life = 0;
            }
        }
        else if (fedByBoth && Become(sim, index, x, y, PT_DSTW))
        {
            flame.life = 0;
            flame.ctype = PT_FIRE;
        }
    }
}

void IgniteThermite(Simulation* sim, int neighbour, int nx, int ny)
{
    Particle& thermite = sim->particles[neighbour];
    // One ignition in 500 gives molten PT_BMTL and a pressure burst of 50; the others give lava
    // that keeps PT_THRM as its ctype. If Become refuses in the rare case, the common one is not
    // tried in its place.
    if (OneIn(500))
    {
        if (Become(sim, neighbour, nx, ny, PT_LAVA))
        {
            thermite.ctype = PT_BMTL;
            thermite.temp = 3500.0f;
            CellPressure(sim, nx, ny) += 50.0f;
        }
    }
    else if (Become(sim, neighbour, nx, ny, PT_LAVA))
    {
        thermite.life = 400;
        thermite.ctype = PT_THRM;
        thermite.temp = 3500.0f;
        thermite.tmp = 20;
    }
}

// Molten quartz and molten clay fuse into ceramic once hot enough for the pressure of the cell.
void FuseCeramic(Simulation* sim, int index, int x, int y, int neighbour)
{
    Particle& lava = sim->particles[index];
    Particle& other = sim->particles[neighbour];
    // Only the quartz lava's own step can fuse the pair. When the clay lava runs the step, its
    // ctype fails the first test.
    if (lava.ctype != PT_QRTZ || other.type != PT_LAVA || other.ctype != PT_CLST)
    {
        return;
    }
    // A cell pressure of 5 asks for 50 + 50 = 100 degrees above ceramic's own HighTemperature.
    // Negative pressure does not lower the bar, and only the quartz lava's temperature is
    // compared.
    const float needed =
        sim->elements[PT_CRMC].HighTemperature + 50.0f + std::max(0.0f, 10.0f * CellPressure(sim, x, y));
    if (needed <= lava.temp)
    {
        lava.ctype = PT_CRMC;
        other.ctype = PT_CRMC;
    }
}

bool ResistsIgnition(int burner, int type, const Particle& target)
{
    const bool insulated = type == PT_RBDM || type == PT_LRBD || type == PT_INSL;
    // Sponge with a non-zero life resists every burner, while the other exceptions hold for sparks
    // and photons only.
    return (burner == PT_SPRK && insulated) || (burner == PT_PHOT && type == PT_INSL) ||
           (type == PT_SPNG && target.life != 0);
}

// The neighbour catches fire by its Flammable value and the pressure of its cell.
void TryIgnite(Simulation* sim, int burner, int emptyNeighbours, int neighbour, int nx, int ny, int x, int y)
{
    Particle& target = sim->particles[neighbour];
    const int type = target.type;
    const Element& element = sim->elements[type];
    // With no empty neighbour around the burner, only explosive elements can catch fire. A
    // Flammable of 0 rules out ignition however high the pressure is.
    if (!(emptyNeighbours > 0 || element.Explosive != 0) || element.Flammable == 0)
    {
        return;
    }
    // The chance is in thousandths: Flammable 20 at pressure 3.5 gives 20 + 35 = 55 in 1000.
    // Negative pressure lowers it, so at -2 the same element cannot ignite.
    const int pressureBonus = step::TruncateToInt(10.0f * CellPressure(sim, nx, ny));
    if (!(Random() % 1000 < element.Flammable + pressureBonus) || ResistsIgnition(burner, type, target))
    {
        return;
    }
    const int flammable = element.Flammable;
    const bool explosive = element.Explosive != 0;
    if (Become(sim, neighbour, nx, ny, PT_FIRE))
    {
        // The integer half of Flammable is added to fire's default temperature: 100 gives 50 +
        // 695.15 = 745.15 K.
        target.temp =
            ClampTemperature(static_cast<float>(flammable / 2) + sim->elements[PT_FIRE].Temperature);
        // Clears what the old element kept in these fields, since a flame's tmp is read as fuel
        // bits and its ctype can decide what it burns out into.
        target.ctype = 0;
        target.tmp = 0;
        target.life = Random() % 80 + 180;
    }
    // The push goes to the burner's cell, not the neighbour's, and comes even if Become refused
    // the change.
    if (explosive)
    {
        CellPressure(sim, x, y) += 0.25f;
    }
}

// Metals and salts that flames never melt in the legacy heat mode.
bool FlameCannotMelt(int type)
{
    // Spread consults this list for fire and plasma only, so lava can still melt these elements if
    // their Meltable is not 0.
    switch (type)
    {
    case PT_METL:
    case PT_PTCT:
    case PT_IRON:
    case PT_ETRD:
    case PT_PSCN:
    case PT_NSCN:
    case PT_NTCT:
    case PT_BMTL:
    case PT_BRMT:
    case PT_SALT:
    case PT_INWR:
        return true;
    default:
        return false;
    }
}

bool IsWaterLike(int type)
{
    return type == PT_WATR || type == PT_DSTW || type == PT_SLTW;
}

// Lava quenched by water or ice sets into stone.
void SetLavaToStone(Simulation* sim, int index, int x, int y, bool clearCtype)
{
    Particle& lava = sim->particles[index];
    lava.life = 0;
    // Ice and snow pass false, so the stone keeps the ctype the lava had; water and spent lava
    // pass true.
    if (clearCtype)
    {
        lava.ctype = 0;
    }
    sim->ChangeParticleType(index, x, y, PT_STNE);
}
} // namespace

void Element_FIRE::Ignite(Simulation* sim, int burner, int emptyNeighbours, int neighbour, int nx, int ny,
                          int x, int y)
{
    TryIgnite(sim, burner, emptyNeighbours, neighbour, nx, ny, x, y);
}

int Element_FIRE::Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int,
                       Particle* particles, int32_t (*particleMap)[kFieldWidth])
{
    // Read before BurnOut, so a flame that turns into smoke in this step still treats its
    // neighbours as fire does.
    const int burner = particles[index].type;
    // The test is at 1 rather than 0 because flames die at zero life, when it would be too late to
    // leave a residue. Burners other than fire and plasma pass through BurnOut unchanged.
    if (particles[index].life <= 1)
    {
        BurnOut(sim, index, x, y, burner);
    }
    step::ScanNeighbours(x, y, 2, particleMap, true,
                         [&](int nx, int ny, int32_t entry)
                         {
                             const int neighbour = MapEntryIndex(entry);
                             const int type = MapEntryType(entry);
                             if (type == PT_THRM && (IsFlameType(burner) || burner == PT_LAVA))
                             {
                                 // Thermite is fully dealt with here, so it skips TryIgnite, which
                                 // could turn the fresh lava into fire.
                                 IgniteThermite(sim, neighbour, nx, ny);
                                 return false;
                             }
                             if (IsCoal(type) && IsFlameType(burner))
                             {
                                 // Coal with a life of 100 or less is left alone, so a value
                                 // already running down is not set back to 99. Coal still goes on
                                 // to TryIgnite below.
                                 if (particles[neighbour].life > 100 && OneIn(500))
                                 {
                                     particles[neighbour].life = 99;
                                 }
                             }
                             if (IsCoal(type) && burner == PT_LAVA)
                             {
                                 // Molten iron takes up the coal and becomes molten PT_METL. The
                                 // callback must leave at once, as the neighbour's particle has
                                 // been removed.
                                 if (particles[index].ctype == PT_IRON && OneIn(500))
                                 {
                                     particles[index].ctype = PT_METL;
                                     sim->RemoveParticle(neighbour);
                                     return false;
                                 }
                             }
                             if (burner == PT_LAVA)
                             {
                                 FuseCeramic(sim, index, x, y, neighbour);
                             }
                             TryIgnite(sim, burner, emptyNeighbours, neighbour, nx, ny, x, y);
                             return false;
                         });
    // Sparks run the rest of the burn step but cause no melting or quenching through it.
    if (sim->legacyEnable && burner != PT_SPRK)
    {
        Spread(sim, index, x, y, particles, particleMap);
    }
    return 0;
}

void Element_FIRE::Spread(Simulation* sim, int index, int x, int y, Particle* particles,
                          int32_t (*particleMap)[kFieldWidth])
{
    // Read afresh, not handed over by Step, so a flame that BurnOut has already converted appears
    // here under its new type.
    const int burner = particles[index].type;
    step::ScanNeighbours(
        x, y, 2, particleMap, true,
        [&](int nx, int ny, int32_t entry)
        {
            // Walls are stored per cell, hence the division. A neighbour whose cell holds any wall
            // value but these two is left untouched.
            const int wall = sim->wallMap[ny / kCellSize][nx / kCellSize];
            if (wall != WL_ERASE && wall != WL_STRM)
            {
                return false;
            }
            const int neighbour = MapEntryIndex(entry);
            const int type = MapEntryType(entry);
            const int meltable = sim->elements[type].Meltable;
            // Pressure multiplies the melting chance but never reduces it: Meltable 5 at pressure
            // 3.7 gives 5 * 3 = 15 in 1000, and at zero or negative pressure it stays 5.
            const int pressureFactor = std::max(1, step::TruncateToInt(CellPressure(sim, nx, ny)));
            const bool sparkOnRubidium = burner == PT_SPRK && (type == PT_RBDM || type == PT_LRBD);
            // The 64-bit product cannot overflow for a large Meltable under high pressure.
            if (meltable != 0 && !sparkOnRubidium && !(IsFlameType(burner) && FlameCannotMelt(type)) &&
                Random() % 1000 < static_cast<int64_t>(meltable) * pressureFactor)
            {
                // Lava with no life left sets into stone instead of melting the neighbour, and its
                // scan is over.
                if (burner == PT_LAVA && particles[index].life < 1)
                {
                    SetLavaToStone(sim, index, x, y, true);
                    return true;
                }
                // The melt's ctype names what it came from, except that PT_BRMT is recorded as
                // PT_BMTL and sand as glass.
                const int solidifiesInto = type == PT_BRMT ? PT_BMTL : type == PT_SAND ? PT_GLAS : type;
                if (Become(sim, neighbour, nx, ny, PT_LAVA))
                {
                    particles[neighbour].ctype = solidifiesInto;
                    particles[neighbour].life = Random() % 120 + 240;
                }
            }
            if (type == PT_SNOW || type == PT_ICEI)
            {
                // Counted as a type change so that the per-type counts stay right.
                sim->ChangeParticleType(neighbour, nx, ny, PT_WATR);
                // Melting one piece of snow or ice uses up a fire particle. Plasma is not
                // consumed.
                if (burner == PT_FIRE)
                {
                    sim->RemoveParticle(index);
                    return true;
                }
                if (burner == PT_LAVA)
                {
                    SetLavaToStone(sim, index, x, y, false);
                }
            }
            // type still holds the map entry's value, so snow or ice turned into water just above
            // is not boiled away in the same visit.
            if (IsWaterLike(type))
            {
                sim->RemoveParticle(neighbour);
                if (burner == PT_FIRE)
                {
                    // Fire and water destroy each other. Returning true straight after matters
                    // because index no longer refers to a live flame.
                    sim->RemoveParticle(index);
                    return true;
                }
                if (burner == PT_LAVA)
                {
                    SetLavaToStone(sim, index, x, y, true);
                }
            }
            return false;
        });
}

void Element_FIRE::GradientColour(const unsigned char* gradient, int life, int* colourR, int* colourG,
                                  int* colourB)
{
    // Each entry takes three bytes, so life 50 reads bytes 150 to 152. Life 200 would start at
    // 600, past the table's end, and is held to 597, the start of the last triple.
    const int k = std::min(std::clamp(life, 0, 200) * 3, 597);
    *colourR = gradient[k];
    *colourG = gradient[k + 1];
    *colourB = gradient[k + 2];
}

int Element_FIRE::Draw(RendererState* renderer, const Particle* particle, int, int, int* pixelMode, int*,
                       int* colourR, int* colourG, int* colourB, int* fireA, int* fireR, int* fireG,
                       int* fireB)
{
    // The glow is copied from this colour at full alpha, so the gradient lookup has to come first.
    GradientColour(renderer->fireGradient, particle->life, colourR, colourG, colourB);
    *fireA = 255;
    *fireR = *colourR;
    *fireG = *colourG;
    *fireB = *colourB;
    *pixelMode = PixelMode::FireAdd;
    return 0;
}
