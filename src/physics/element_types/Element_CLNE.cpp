/*
 * Lets a solid particle take on the element of something it touches and then keep producing it.
 * The element is held in ctype, with tmp as a second value for lava and LIFE. As long as ctype is
 * not valid a step only learns, and once it is valid the steps only emit, so learning and emitting
 * never share a step. The powered helpers use the same fields and add an on/off state in life,
 * which the plain clone's step does not touch.
 */
#include "physics/element_types/Element_CLNE.h"

#include "physics/element_types/StepHelpers.h"
#include "physics/particles/ParticleFlags.h"

Element_CLNE::Element_CLNE()
{
    InternalName = "DEFAULT_PT_CLNE";
    Name = "CLNE";
    Colour = 0xFFD010;
    MenuVisible = 0;
    MenuSection = 11;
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
    Hardness = 1;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 251;
    Description = "Clone. Duplicates any particles it touches.";
    Properties = ELEM_SOLID | ELEM_TAKES_DRAWN_TYPE | ELEM_NOT_A_CTYPE;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_CLNE::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

namespace
{
// The value of life that means switched on. From 9 down to 1 the particle is switching off, and at
// 0 it is off.
constexpr int kOn = 10;

// Clones must not learn each other or a figure. Powered clones also pass over sparks, PSCN and
// NSCN, since these are the parts that switch them and would otherwise be learnt from their own
// wiring.
bool IsSkippedByClones(int type, bool powered)
{
    switch (type)
    {
    case PT_CLNE:
    case PT_BCLN:
    case PT_PCLN:
    case PT_PBCN:
    case PT_STKM:
    case PT_STKM2:
        return true;
    case PT_SPRK:
    case PT_PSCN:
    case PT_NSCN:
        return powered;
    default:
        return false;
    }
}
} // namespace

bool Element_CLNE::IsAvailable(const Simulation* sim, int type)
{
    // The range test comes first because type is often a ctype, which can hold any number and must
    // not index the table unchecked. Type 0 stands for no particle and is refused.
    return type > 0 && type < kElementSlots && sim->elements[type].Available == 1;
}

int32_t Element_CLNE::TouchingEntry(const Simulation* sim, int x, int y)
{
    const int32_t photon = sim->photonMap[y][x];
    return photon != 0 ? photon : sim->particleMap[y][x];
}

bool Element_CLNE::HoldsValidElement(const Simulation* sim, const Particle& clone)
{
    if (!IsAvailable(sim, clone.ctype))
    {
        return false;
    }
    // For LIFE, tmp is the rule to emit and has to be a valid rule index. For other elements tmp
    // plays no part in this test.
    return clone.ctype != PT_LIFE || (clone.tmp >= 0 && clone.tmp < kLifeRuleCount);
}

// There is no early exit, so a later pixel overrides an earlier one: with suitable particles at
// (-1, 0) and (1, 1), the one at (1, 1) is kept. If nothing suitable touches, ctype stays as it
// was. The maps are read without a bounds check, so (x, y) must lie at least one pixel inside the
// field.
void Element_CLNE::LearnElement(Simulation* sim, int index, int x, int y, bool powered)
{
    Particle& clone = sim->particles[index];
    for (int rx = -1; rx <= 1; rx++)
    {
        for (int ry = -1; ry <= 1; ry++)
        {
            const int32_t entry = TouchingEntry(sim, x + rx, y + ry);
            const int type = MapEntryType(entry);
            if (entry == 0 || IsSkippedByClones(type, powered))
            {
                continue;
            }
            clone.ctype = type;
            if (type == PT_LAVA || type == PT_LIFE)
            {
                // For lava this is the element it is molten from, for LIFE its rule. EmitCopy and
                // the LIFE branches read it back from tmp.
                clone.tmp = sim->particles[MapEntryIndex(entry)].ctype;
            }
        }
    }
}

void Element_CLNE::EmitCopy(Simulation* sim, int index, int x, int y)
{
    const Particle& clone = sim->particles[index];
    const int type = clone.ctype;
    // Lightning is held back to one try in 30; other elements are tried at each call.
    if (type == PT_LIGH && !step::OneIn(30))
    {
        return;
    }
    const int dx = Random() % 3 - 1;
    const int dy = Random() % 3 - 1;
    const int made = step::CreateWhereFree(sim, x + dx, y + dy, type, -1);
    if (made < 0 || type != PT_LAVA)
    {
        return;
    }
    const int moltenFrom = clone.tmp;
    // tmp may be out of range or name something that does not melt into lava, so both are checked
    // before it is passed on. CLST, for example, has PT_LAVA as its high temperature transition,
    // so lava learnt from molten clay yields lava that is again molten clay.
    if (moltenFrom > 0 && moltenFrom < kElementSlots &&
        sim->elements[moltenFrom].HighTemperatureTransition == PT_LAVA)
    {
        sim->particles[made].ctype = moltenFrom;
    }
}

void Element_CLNE::EmitPowered(Simulation* sim, int index, int x, int y)
{
    const int type = sim->particles[index].ctype;
    if (type != PT_PHOT && type != PT_LIFE)
    {
        EmitCopy(sim, index, x, y);
        return;
    }
    for (int rx = -1; rx <= 1; rx++)
    {
        for (int ry = -1; ry <= 1; ry++)
        {
            if (type == PT_LIFE)
            {
                step::CreateWhereFree(sim, x + rx, y + ry, PT_LIFE, sim->particles[index].tmp);
                continue;
            }
            // The centre has no outward direction: a photon made there would get velocity zero.
            if (rx == 0 && ry == 0)
            {
                continue;
            }
            const int photon = step::CreateWhereFree(sim, x + rx, y + ry, PT_PHOT, -1);
            if (photon < 0)
            {
                continue;
            }
            // The offset doubles as direction, so (1, -1) gives velocity (3, -3). Diagonal photons
            // are therefore faster, about 4.24 against 3.
            sim->particles[photon].vx = 3.0f * rx;
            sim->particles[photon].vy = 3.0f * ry;
            // The pass has yet to reach a photon above the clone's index: it must not move this frame.
            if (photon > index)
            {
                sim->particles[photon].flags |= kSkipMoveFlag;
            }
        }
    }
}

void Element_CLNE::FollowPower(Simulation* sim, int index, int x, int y)
{
    Particle& self = sim->particles[index];
    const int type = self.type;
    if (self.life != kOn && self.life >= 1)
    {
        // Counting down before the scan means that a 9 set below lasts nine more steps until it
        // reaches 0, unless something switches the particle again.
        self.life--;
    }
    step::ScanNeighbours(x, y, 2, sim->particleMap, true,
                         [&](int, int, int32_t entry)
                         {
                             const Particle& other = sim->particles[MapEntryIndex(entry)];
                             const int otherType = MapEntryType(entry);
                             // Sparks act whatever the current state, so one from PSCN also
                             // switches on a particle that is still counting down.
                             if (otherType == PT_SPRK && other.life >= 1 && other.life <= 3)
                             {
                                 if (other.ctype == PT_PSCN)
                                 {
                                     self.life = kOn;
                                 }
                                 else if (other.ctype == PT_NSCN)
                                 {
                                     self.life = kOn - 1;
                                 }
                             }
                             else if (otherType == type)
                             {
                                 // Switching off spreads from any neighbour that is counting down,
                                 // but switching on is copied only by a particle at exactly 0.
                                 // Without that gap, a particle that has just begun to switch off
                                 // would be turned on again by a neighbour that is still on.
                                 if (self.life == kOn && other.life >= 1 && other.life < kOn)
                                 {
                                     self.life = kOn - 1;
                                 }
                                 else if (self.life == 0 && other.life == kOn)
                                 {
                                     self.life = kOn;
                                 }
                             }
                             return false;
                         });
}

void Element_CLNE::LearnOrEmit(Simulation* sim, int index, int x, int y)
{
    const Particle& self = sim->particles[index];
    if (!HoldsValidElement(sim, self))
    {
        // Passing false lets a particle that uses this path learn sparks and semiconductors too.
        // What is learnt here is first emitted in the next step, after the validity check.
        LearnElement(sim, index, x, y, false);
    }
    else if (self.ctype == PT_LIFE)
    {
        const int dx = Random() % 3 - 1;
        const int dy = Random() % 3 - 1;
        step::CreateWhereFree(sim, x + dx, y + dy, PT_LIFE, self.tmp);
    }
    else
    {
        EmitCopy(sim, index, x, y);
    }
}

int Element_CLNE::Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                       Particle* particles, int32_t (*particleMap)[kFieldWidth])
{
    // This runs before the recipe, which may change the clone into another element, so the held
    // element is still handled in that step.
    LearnOrEmit(sim, index, x, y);
    return SurroundRecipe(sim, index, x, y, emptyNeighbours, otherNeighbours, particles, particleMap, PT_ETRD,
                          PT_PCLN, 0);
}
