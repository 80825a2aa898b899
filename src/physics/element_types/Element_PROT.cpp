/*
 * Sets up the proton and runs its step, which lowers the cell's pressure slightly and then deals
 * with whatever shares the cell. Over an empty cell the proton ages; over a particle,
 * TouchParticle picks the reaction and says whether heat is passed on as well. Last comes the
 * meeting of protons: a head-on hit stores its energy in the target's tmp, and a proton whose tmp
 * is not zero spends it on building a new particle and disappears.
 */
#include "physics/element_types/Element_PROT.h"

#include "physics/element_types/Element_NEUT.h"
#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"
#include "physics/tables/PixelMode.h"

#include <cmath>
#include <cstdlib>

Element_PROT::Element_PROT()
{
    InternalName = "DEFAULT_PT_PROT";
    Name = "PROT";
    Colour = 0x990000;
    MenuVisible = 0;
    MenuSection = 10;
    Available = 1;
    Advection = 0.0f;
    AirDrag = 0.0f;
    AirLoss = 1.0f;
    Loss = 1.0f;
    Collision = -0.99f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 0;
    Weight = -1;
    Temperature = 295.15f;
    HeatConduct = 61;
    Description = "Protons. Transfer heat to materials, and removes sparks.";
    Properties = ELEM_ENERGY;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_PROT::Step;
    DrawFunc = &Element_PROT::Draw;
    IconFunc = nullptr;
}

namespace
{
// What the proton does to the particle it passes through; whether that particle then takes on some of
// the proton's heat.
enum class Contact
{
    Heats,
    LeavesAlone,
};

// Whether a spark remembers an element it can go back to.
bool NamesAvailableElement(const Simulation* sim, int ctype)
{
    // The range is checked first because ctype is used as an index into the element table.
    return ctype >= 0 && ctype < kElementSlots && sim->elements[ctype].Available;
}

// A spark goes back to being its conductor, rested.
Contact PutOutSpark(Simulation* sim, int j, int x, int y)
{
    Particle& spark = sim->particles[j];
    const int conductor = spark.ctype;
    // On failure the slot is left untouched, and LeavesAlone keeps the caller from heating it.
    if (!step::Become(sim, j, x, y, conductor))
    {
        return Contact::LeavesAlone;
    }
    // Added in 64 bits and then clamped, so a very large life cannot overflow.
    spark.life = step::ClampToInt(static_cast<int64_t>(spark.life) + 44);
    spark.ctype = 0;
    return Contact::Heats;
}

// Protons tune WIFI channels by their own temperature.
float WifiTuning(float protonTemp)
{
    // The outer limits are tested before the inner ones: 150 K must give -1000, though it is below
    // 273.15 as well. From 273.15 to 373.15 K the channel stays as it is.
    if (protonTemp < 173.15f)
    {
        return -1000.0f;
    }
    if (protonTemp < 273.15f)
    {
        return -100.0f;
    }
    if (protonTemp > 473.15f)
    {
        return 1000.0f;
    }
    if (protonTemp > 373.15f)
    {
        return 100.0f;
    }
    return 0.0f;
}

// Fuses deuterium into a burst of protons; the air thins.
Contact Fusion(Simulation* sim, int j, int x, int y, float pressure)
{
    Particle& deuterium = sim->particles[j];
    // Chances in 200. At pressure 0 and life 300 this is 4 - 0 + 3 = 7; at pressure -10 it is 17,
    // so low pressure helps and high pressure hinders.
    const int64_t threshold = static_cast<int64_t>(4) - step::TruncateToInt(pressure) + deuterium.life / 100;
    if (!(Random() % 200 < threshold))
    {
        return Contact::Heats;
    }
    // Life is the fuel: 10 units at 300 K give 5300 K, and the same life sets the size of the
    // burst.
    const float temp = ClampTemperature(static_cast<float>(deuterium.life) * 500.0f + deuterium.temp);
    Element_PROT::Burst(sim, deuterium.life, x, y, PT_PROT, temp);
    sim->RemoveParticle(j);
    // The deuterium is gone, so its slot must not be heated.
    return Contact::LeavesAlone;
}

// A hot proton sets fuel and explosives alight; otherwise it charges a tired conductor.
void IgniteOrCharge(Simulation* sim, const Particle& proton, int j, int x, int y, int type)
{
    const Element& element = sim->elements[type];
    if (proton.temp > 773.15f && (element.Flammable != 0 || element.Explosive != 0))
    {
        if (step::Recreate(sim, j, x, y, PT_FIRE))
        {
            // The element was looked up before the change, so this is still the old fuel's
            // flammability. C-4, with 1000, adds 5000 degrees to the fire.
            step::AddHeat(sim->particles[j],
                          ClampFloat(static_cast<float>(element.Flammable) * 5.0f, 0.0f, kMaxTemperature));
        }
        step::CellPressure(sim, x, y) += 1.0f;
    }
    else if ((element.Properties & ELEM_CONDUCTOR) && sim->particles[j].life < 5)
    {
        // A life of 3 becomes 43, which fails the test above until it has dropped below 5 again.
        sim->particles[j].life += 40;
    }
}

// Sets removed when the proton itself went while turning into light.
Contact TouchParticle(Simulation* sim, int index, int x, int y, int j, float pressure, bool& removed)
{
    Particle* particles = sim->particles;
    Particle& proton = particles[index];
    Particle& other = particles[j];
    switch (other.type)
    {
    case PT_SPRK:
        if (NamesAvailableElement(sim, other.ctype))
        {
            return PutOutSpark(sim, j, x, y);
        }
        // A spark without a usable conductor is treated like any ordinary particle.
        IgniteOrCharge(sim, proton, j, x, y, other.type);
        return Contact::Heats;
    case PT_LCRY:
        if (other.life >= 6 && step::OneIn(10))
        {
            // Become can fail by losing the proton, so its fields are changed only on success and
            // the caller is told to end the step.
            removed = !step::Become(sim, index, x, y, PT_PHOT);
            if (!removed)
            {
                proton.life = step::ClampToInt(static_cast<int64_t>(proton.life) * 2);
                proton.ctype = kAllWavelengths;
            }
        }
        return Contact::Heats;
    case PT_SNOW:
        // Picked by slot number and not by chance: one slot in 100 reacts, and a particle in any
        // other slot does not, however many protons pass.
        if (j % 100 == 0)
        {
            sim->CreateParticle(j, x, y, PT_FRZZ, -1);
        }
        return Contact::Heats;
    case PT_PLNT:
        if (j % 100 == 0)
        {
            sim->CreateParticle(j, x, y, PT_VIRS, -1);
        }
        return Contact::Heats;
    case PT_DEUT:
        return Fusion(sim, j, x, y, pressure);
    case PT_BANG:
        if (step::OneIn(100))
        {
            sim->CreateParticle(j, x, y, PT_BOMB, -1);
        }
        return Contact::Heats;
    case PT_EXOT:
        other.ctype = PT_PROT;
        return Contact::Heats;
    case PT_WIFI:
        other.temp = ClampTemperature(other.temp + WifiTuning(proton.temp));
        // The shift is the whole effect; passing on heat as well would blur the channel.
        return Contact::LeavesAlone;
    default:
        IgniteOrCharge(sim, proton, j, x, y, other.type);
        return Contact::Heats;
    }
}

// The element that the collision energy of head-on hits builds.
int ElementOfEnergy(int energy)
{
    // Tested from the highest limit down, each one exclusive: 60 gives O2, 50 gives CO2, and 20 or
    // less gives NBLE.
    if (energy > 500000)
    {
        return PT_SING;
    }
    if (energy > 500)
    {
        return PT_PLUT;
    }
    if (energy > 320)
    {
        return PT_URAN;
    }
    if (energy > 150)
    {
        return PT_PLSM;
    }
    if (energy > 50)
    {
        return PT_O2;
    }
    if (energy > 20)
    {
        return PT_CO2;
    }
    return PT_NBLE;
}

// The direction of flight, as the angle above the x axis.
float Heading(const Particle& particle)
{
    // vy is negated because y grows downwards in the field.
    return std::atan2(-particle.vy, particle.vx);
}

// A proton meeting another head-on and fast hands it the energy of both and goes.
int Collide(Simulation* sim, int index, int x, int y)
{
    const int32_t entry = sim->photonMap[y][x];
    const int other = MapEntryIndex(entry);
    // The map may show this very proton in its own cell, which is not a meeting.
    if (entry == 0 || other == index || MapEntryType(entry) != PT_PROT)
    {
        return 0;
    }
    Particle& proton = sim->particles[index];
    Particle& target = sim->particles[other];
    // Brought into the range of one full turn, so that opposite headings differ by about pi
    // whichever proton is taken first. Headings 0 and pi give -3.14159, which becomes 3.1416.
    float between = Heading(proton) - Heading(target);
    if (between < 0.0f)
    {
        between += 6.28319f;
    }
    const float energy =
        proton.vx * proton.vx + proton.vy * proton.vy + target.vx * target.vx + target.vy * target.vy;
    // Allows 0.015 radians either side of pi. Energy is the sum of the squared speeds: two protons
    // at speed 3 give 18 and pass, while two at speed 2 give 8 and do not.
    if (between > 3.12659f && between < 3.15659f && energy > 10.0f)
    {
        // A tmp that is not zero sends the target to BuildElement in its own step; hits before
        // then add up.
        target.tmp = step::ClampToInt(static_cast<int64_t>(target.tmp) + step::TruncateToInt(energy));
        sim->RemoveParticle(index);
        return 1;
    }
    return 0;
}

// The collected energy becomes matter beside the proton.
int BuildElement(Simulation* sim, int index, int x, int y)
{
    const int energy = sim->particles[index].tmp;
    const int element = ElementOfEnergy(energy);
    const int r1 = Random();
    const int r2 = Random();
    // Picks one of the nine cells centred on the proton, its own included.
    const int made = sim->CreateParticle(kCreateWherePossible, x - 1 + r2 % 3, y - 1 + r1 % 3, element, -1);
    if (made >= 0)
    {
        // An energy of 60 makes O2 at 6000 K.
        sim->particles[made].temp = ClampTemperature(static_cast<float>(energy) * 100.0f);
    }
    // The proton is spent even when no particle could be made.
    sim->RemoveParticle(index);
    return 1;
}
} // namespace

void Element_PROT::Burst(Simulation* sim, int count, int x, int y, int type, float temp)
{
    Element_NEUT::BurstWithPressure(sim, count, x, y, type, temp, -6.0f);
}

int Element_PROT::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*particleMap)[kFieldWidth])
{
    float& cellPressure = step::CellPressure(sim, x, y);
    cellPressure -= 0.003f;
    const float pressure = cellPressure;
    Particle& proton = particles[index];
    const int32_t entry = particleMap[y][x];
    if (entry == 0)
    {
        // A life of 0 means no time limit, and testing it first keeps the count from going below
        // zero. Life is spent only over empty cells.
        if (proton.life != 0 && --proton.life == 0)
        {
            sim->RemoveParticle(index);
            return 1;
        }
    }
    else
    {
        const int j = MapEntryIndex(entry);
        bool removed = false;
        // The type is checked again because the reaction may have removed the particle. A quarter
        // of the difference is passed on: a proton at 1000 K takes a particle from 300 to 475 K
        // and keeps its own temperature.
        if (TouchParticle(sim, index, x, y, j, pressure, removed) == Contact::Heats && particles[j].type != 0)
        {
            Particle& other = particles[j];
            other.temp = ClampTemperature(other.temp + (proton.temp - other.temp) * 0.25f);
        }
        if (removed)
        {
            return 1;
        }
    }
    return proton.tmp == 0 ? Collide(sim, index, x, y) : BuildElement(sim, index, x, y);
}

// Adds its fire mode to those already set and leaves the pixel's own colour alone.
int Element_PROT::Draw(RendererState*, const Particle*, int, int, int* pixelMode, int*, int*, int*, int*,
                       int* fireA, int* fireR, int* fireG, int* fireB)
{
    *fireA = 7;
    *fireR = 250;
    *fireG = 170;
    *fireB = 170;
    *pixelMode |= PixelMode::FireBlend;
    return 1;
}
