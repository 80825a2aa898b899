/*
 * Carries electric charge as a temporary state of a conductor: the particle's type becomes SPRK,
 * ctype remembers what it was and life is the time left. Step runs the fire behaviour first, then
 * either restores the conductor through Expire or plays the special role of the element in ctype,
 * and last offers the charge to neighbours through ConductAround. There ActOnDevice handles
 * devices, Conducts decides by the pair of elements and PassCharge sparks the receiver. The rest
 * life set by Expire keeps a spent conductor from being sparked again at once, since PassCharge
 * wants a receiver life of 0.
 */
#include "physics/element_types/Element_SPRK.h"

#include "physics/element_types/Element_ETRD.h"
#include "physics/element_types/Element_FIRE.h"
#include "physics/element_types/Element_NTCT.h"
#include "physics/element_types/Element_PPIP.h"
#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"
#include "physics/tables/PixelMode.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

Element_SPRK::Element_SPRK()
{
    InternalName = "DEFAULT_PT_SPRK";
    Name = "SPRK";
    Colour = 0xFFFF80;
    MenuVisible = 0;
    MenuSection = 1;
    Available = 1;
    Advection = 0.0f;
    AirDrag = 0.0f;
    AirLoss = 0.9f;
    Loss = 0.0f;
    Collision = 0.0f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = 0.001f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 1;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 251;
    Description = "Electricity. The basis of all electronics in GBX, travels along wires and other "
                  "conductive elements.";
    // Step treats life as a countdown but does not tick it itself; tests such as life <= 3 depend
    // on this countdown property.
    Properties = ELEM_SOLID | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_SPRK::Step;
    DrawFunc = &Element_SPRK::Draw;
    IconFunc = nullptr;
}

namespace
{
constexpr float kRestTemperature = 295.15f;
// A conductor sparked outside legacy heat warms by this much, up to kSparkHeatingLimit.
constexpr float kSparkHeating = 10.0f;
constexpr float kSparkHeatingLimit = 663.0f;
// Semiconductor switching point, and what a metal spark heats them to.
constexpr float kSemiconductorSwitch = 373.0f;
constexpr float kSemiconductorSparkHeat = 473.0f;
// Also a lockout: ActOnDevice triggers an EMP only at life 0.
constexpr int kEmpTriggeredLife = 220;
constexpr int kFlashStep = 3;
constexpr int kFlashLimit = 40;
constexpr int kElectrodeRestLife = 20;
constexpr int kElectrodeArcLife = 9;
constexpr int kElectrodeJumpLife = 5;

bool IsThermalSemiconductor(int type)
{
    return type == PT_NTCT || type == PT_PTCT;
}

// The life a conductor rests for once its spark ends.
int RestLife(int conductor)
{
    // PassCharge refuses a receiver whose life is not 0, so this value sets the shortest gap
    // between two pulses through the same particle.
    switch (conductor)
    {
    case PT_WATR:
        return 64;
    case PT_SLTW:
        return 54;
    case PT_SWCH:
        return 14;
    default:
        return kSparkLife;
    }
}

bool CoolsWhenSparkEnds(int conductor)
{
    switch (conductor)
    {
    case PT_WATR:
    case PT_SLTW:
    case PT_PSCN:
    case PT_NSCN:
    case PT_ETRD:
    case PT_INWR:
        return true;
    default:
        return false;
    }
}

bool WarmsWhenSparked(int conductor)
{
    switch (conductor)
    {
    case PT_METL:
    case PT_BMTL:
    case PT_BRMT:
    case PT_PSCN:
    case PT_NSCN:
    case PT_ETRD:
    case PT_NBLE:
    case PT_IRON:
        return true;
    default:
        return false;
    }
}

// Turns a finished spark back into its conductor and leaves it resting. The particle stays in
// place, hence the return of 0.
int Expire(Simulation* sim, int index, int x, int y, int ct)
{
    Particle& self = sim->particles[index];
    if (CoolsWhenSparkEnds(ct))
    {
        self.temp = kRestTemperature;
    }
    // The range test comes first because ct indexes the element table. A ctype of 0 or of an
    // unavailable element falls back to METL.
    const bool known = ct >= 1 && ct < kElementSlots && sim->elements[ct].Available == 1;
    const int conductor = known ? ct : PT_METL;
    // Cleared because ctype named the conductor only while it was sparked.
    self.ctype = 0;
    self.life = RestLife(conductor);
    sim->ChangeParticleType(index, x, y, conductor);
    return 0;
}

// An electrode spark at the end of its life arcs to the nearest idle electrode, which takes the charge.
// Returns whether it did.
bool ArcToElectrode(Simulation* sim, int index, int x, int y)
{
    const int target = Element_ETRD::FindNearestIdleElectrode(sim, index);
    // The charge needs a target, and insulation between the two electrodes stops the arc.
    if (target == -1 || sim->TypeBetween(index, target, PT_INSL) == PT_INSL)
    {
        return false;
    }
    Particle& other = sim->particles[target];
    // Rounds the position to the nearest pixel: 10.6 becomes 11.
    const int targetX = static_cast<int>(other.x + 0.5f);
    const int targetY = static_cast<int>(other.y + 0.5f);
    sim->CreateParticleLine(x, y, targetX, targetY, PT_PLSM);
    Particle& self = sim->particles[index];
    // The giving electrode rests, and at life 20 it also fails the life <= 3 tests when Step goes
    // on to ConductAround.
    self.life = kElectrodeRestLife;
    if (step::Become(sim, index, x, y, PT_ETRD))
    {
        self.ctype = 0;
    }
    if (step::Become(sim, target, targetX, targetY, PT_SPRK))
    {
        // Nine lies above kElectrodeJumpLife, so the new spark still passes through the moment
        // when PassCharge lets an electrode hand on its charge early.
        other.life = kElectrodeArcLife;
        other.ctype = PT_ETRD;
    }
    return true;
}

// Turns a noble gas spark into plasma that keeps NBLE in ctype, and raises the local pressure by
// 1.
void Ionise(Simulation* sim, int index, int x, int y)
{
    Particle& self = sim->particles[index];
    self.life = Random() % 150 + 50;
    if (!step::Become(sim, index, x, y, PT_PLSM))
    {
        return;
    }
    self.ctype = PT_NBLE;
    // Must be read before the line below sets the temperature to 3500, or the fusion flag could
    // not be set.
    if (self.temp > 5273.15f)
    {
        self.tmp |= kFusionPlasma;
    }
    self.temp = 3500.0f;
    step::CellPressure(sim, x, y) += 1.0f;
}

// Tries each free pixel around the coil for a bolt, with tmp as the strength. It reads the map
// without a bounds check, so the coil must lie at least one pixel inside the field.
void ThrowLightning(Simulation* sim, int index, int x, int y, int32_t (*particleMap)[kFieldWidth])
{
    Particle& self = sim->particles[index];
    if (self.tmp > 300)
    {
        self.tmp = 300;
    }
    for (int rx = -1; rx <= 1; rx++)
    {
        for (int ry = -1; ry <= 1; ry++)
        {
            // A strength of 4 or less gives no lightning.
            if ((rx == 0 && ry == 0) || particleMap[y + ry][x + rx] != 0 || self.tmp <= 4)
            {
                continue;
            }
            // The chance is 1 in tmp * tmp / 20 + 6: 1 in 11 at strength 10, 1 in 4506 at 300.
            // Strong coils strike less often, but their bolts live longer.
            if (Random() % (self.tmp * self.tmp / 20 + 6) != 0)
            {
                continue;
            }
            // The bolt starts two pixels out, beyond the neighbour just found free.
            const int bolt = sim->CreateParticle(kCreateWherePossible, x + 2 * rx, y + 2 * ry, PT_LIGH, -1);
            if (bolt < 0)
            {
                continue;
            }
            Particle& lightning = sim->particles[bolt];
            // At strength 300 this gives 42 to 63.
            lightning.life = Random() % (self.tmp / 15 + 2) + self.tmp / 7;
            if (self.life > 60)
            {
                self.life = 60;
            }
            lightning.temp = ClampTemperature(lightning.life * self.tmp * 0.4f);
            lightning.tmp2 = 1;
            lightning.tmp = static_cast<int>(atan2(-ry, static_cast<float>(rx)) * 114.59155902616465);
            // Each bolt costs the coil a fifth of its temperature plus twice its strength: 1000 at
            // strength 300 falls to 200.
            self.temp = ClampTemperature(self.temp - 0.2f * self.temp - 2 * self.tmp);
            float& cellPressure = step::CellPressure(sim, x, y);
            if (cellPressure != 0.0f)
            {
                // Moves the pressure half a unit towards zero without crossing it: 2.0 becomes 1.5
                // and -0.3 becomes 0.
                cellPressure = std::fabs(cellPressure) <= 0.5f ? 0.0f
                               : cellPressure > 0.0f           ? cellPressure - 0.5f
                                                               : cellPressure + 0.5f;
            }
        }
    }
}

void SplitWater(Simulation* sim, int x, int y, int32_t (*particleMap)[kFieldWidth])
{
    step::ScanNeighbours(x, y, 1, particleMap, true,
                         [&](int nx, int ny, int32_t entry)
                         {
                             const int type = MapEntryType(entry);
                             if (type == PT_WATR || type == PT_DSTW || type == PT_SLTW)
                             {
                                 // One draw for each water neighbour: 1 in 100 turns it to oxygen
                                 // and 2 in 100 to hydrogen, the two to one ratio of water.
                                 const int n = Random() % 100;
                                 if (n == 0)
                                 {
                                     sim->ChangeParticleType(MapEntryIndex(entry), nx, ny, PT_O2);
                                 }
                                 else if (n == 1 || n == 2)
                                 {
                                     sim->ChangeParticleType(MapEntryIndex(entry), nx, ny, PT_H2);
                                 }
                             }
                             return false;
                         });
}

// What a spark does to a neighbour of one of the types with rules of their own; returns whether the
// neighbour may still take the charge.
bool ActOnDevice(Simulation* sim, Particle& self, int ct, int otherIndex, int nx, int ny, int rx, int ry,
                 bool insulated)
{
    Particle& other = sim->particles[otherIndex];
    switch (other.type)
    {
    case PT_SWCH:
        if (!insulated && self.life <= 3)
        {
            // Raises the switch to 10 but does not cut a higher life, such as the 14 it gets after
            // a spark.
            if (ct == PT_PSCN && other.life <= 9)
            {
                other.life = 10;
            }
            else if (ct == PT_NSCN)
            {
                other.ctype = 0;
                other.life = 9;
            }
        }
        return true;
    case PT_SPRK:
        if (insulated || self.life > 3)
        {
            return false;
        }
        if (other.ctype == PT_SWCH && ct == PT_NSCN)
        {
            // An NSCN spark puts out a switch that is itself sparked, and leaves it at the same
            // life of 9 as an idle one.
            if (step::Become(sim, otherIndex, nx, ny, PT_SWCH))
            {
                other.ctype = 0;
                other.life = 9;
            }
        }
        else if (IsThermalSemiconductor(other.ctype) && ct == PT_METL)
        {
            // Heats the semiconductor past the 373 switching point, so a sparked NTCT begins to
            // feed NSCN and a sparked PTCT stops.
            other.temp = kSemiconductorSparkHeat;
        }
        return false;
    case PT_PUMP:
    case PT_GPMP:
    case PT_HSWC:
    case PT_PBCN:
        if (self.life <= 3)
        {
            if (ct == PT_PSCN)
            {
                // PSCN sets 10 and NSCN cuts anything higher to 9, the same pair of values as for
                // the switch.
                other.life = 10;
            }
            else if (ct == PT_NSCN && other.life > 9)
            {
                other.life = 9;
            }
        }
        return false;
    case PT_LCRY:
        // Reaches only the eight adjacent pixels, although the scan covers two. A crystal at tmp 1
        // or 2 is left alone.
        if (std::abs(rx) <= 1 && std::abs(ry) <= 1 && self.life <= 3)
        {
            if (ct == PT_PSCN && other.tmp == 0)
            {
                other.tmp = 2;
            }
            else if (ct == PT_NSCN && other.tmp == 3)
            {
                other.tmp = 1;
            }
        }
        return false;
    case PT_PPIP:
        // Tests for exactly 3 rather than up to 3, so the flood does not run again at 2 and 1.
        if (self.life == 3 && !insulated && (ct == PT_INST || ct == PT_PSCN || ct == PT_NSCN))
        {
            Element_PPIP::FloodPowerState(sim, nx, ny, ct);
        }
        return false;
    case PT_NTCT:
    case PT_PTCT:
    case PT_INWR:
        if (!insulated && ct == PT_METL && self.life <= 3)
        {
            other.temp = kSemiconductorSparkHeat;
            // After heating, INWR may still take the charge, while NTCT and PTCT are only heated
            // by METL.
            return other.type == PT_INWR;
        }
        return true;
    case PT_EMP:
        // The life set below makes further sparks pass over an EMP that has just been triggered.
        // Each trigger adds 3 to the flash up to the cap, so 39 becomes 40.
        if (other.life == 0 && self.life >= 1 && self.life <= 3)
        {
            sim->pendingEmpTriggers++;
            sim->flashIntensity = std::min(sim->flashIntensity + kFlashStep, kFlashLimit);
            other.life = kEmpTriggeredLife;
        }
        return false;
    default:
        return true;
    }
}

// Whether a spark living in ct, with the particle's own temperature, passes charge to receiver.
bool Conducts(Simulation* sim, const Particle& self, int ct, const Particle& receiver, int nx, int ny)
{
    const int rt = receiver.type;
    // Equal elements conduct, except INST and QRTZ, whose own rules follow.
    if (rt == ct && rt != PT_INST && rt != PT_QRTZ)
    {
        return true;
    }
    // First the rules of the giving element. Those that return here settle the matter; the rest
    // fall through to the rules of the receiver.
    switch (ct)
    {
    case PT_ETRD:
        return rt == PT_METL || rt == PT_BMTL || rt == PT_BRMT || rt == PT_RBDM || rt == PT_LRBD ||
               rt == PT_PSCN || rt == PT_NSCN;
    case PT_INST:
        return rt == PT_NSCN;
    case PT_NTCT:
        // Here the spark's own temperature counts; in the receiver rules below it is the
        // receiver's.
        return rt == PT_PSCN || (rt == PT_NSCN && self.temp > kSemiconductorSwitch);
    case PT_PTCT:
        return rt == PT_PSCN || (rt == PT_NSCN && self.temp < kSemiconductorSwitch);
    case PT_INWR:
        return rt == PT_PSCN || rt == PT_NSCN;
    case PT_SWCH:
        if (rt == PT_PSCN || rt == PT_NSCN || rt == PT_WATR || rt == PT_SLTW || IsThermalSemiconductor(rt) ||
            rt == PT_INWR)
        {
            return false;
        }
        break;
    default:
        break;
    }
    switch (rt)
    {
    case PT_NBLE:
        return !(self.tmp & 1);
    case PT_NTCT:
        return ct == PT_NSCN || (ct == PT_PSCN && receiver.temp > kSemiconductorSwitch);
    case PT_PTCT:
        return ct == PT_NSCN || (ct == PT_PSCN && receiver.temp < kSemiconductorSwitch);
    case PT_PSCN:
        // With the default below, this makes a one-way junction: PSCN feeds NSCN, but NSCN does
        // not feed PSCN.
        return ct != PT_NSCN;
    case PT_INST:
        return ct == PT_PSCN;
    case PT_QRTZ:
        // Quartz takes charge only while cold or under pressure at its own pixel.
        return (ct == PT_METL || ct == PT_PSCN || ct == PT_NSCN || ct == PT_QRTZ) &&
               (receiver.temp < 173.15f || step::CellPressure(sim, nx, ny) > 8.0f);
    case PT_INWR:
        return ct == PT_PSCN || ct == PT_NSCN;
    default:
        return true;
    }
}

void PassCharge(Simulation* sim, int index, int x, int y, int ct, Particle& receiver, int receiverIndex,
                int nx, int ny)
{
    Particle& self = sim->particles[index];
    const int rt = receiver.type;
    if (rt == PT_WATR || rt == PT_SLTW)
    {
        // Water waits until the spark is down to 2, a step later than other receivers, and then
        // sparks for a short 6 or 5.
        if (receiver.life == 0 && self.life <= 2 && step::Become(sim, receiverIndex, nx, ny, PT_SPRK))
        {
            receiver.ctype = rt;
            receiver.life = rt == PT_WATR ? 6 : 5;
        }
        return;
    }
    if (rt == PT_INST)
    {
        if (receiver.life == 0 && self.life <= 3)
        {
            // INST is handed to a flood instead of being sparked one particle at a time.
            sim->FloodSpark(nx, ny, PT_SPRK, PT_INST);
        }
        return;
    }
    if (receiver.life != 0)
    {
        return;
    }
    if (self.life <= 3)
    {
        step::SparkConductor(sim, receiverIndex, nx, ny);
        // The type shows whether the spark took; rt still holds the old element, which decides the
        // warming. A metal at 660 goes to 670 and then warms no further.
        if (receiver.type == PT_SPRK && receiver.temp < kSparkHeatingLimit && !sim->legacyEnable &&
            WarmsWhenSparked(rt))
        {
            receiver.temp += kSparkHeating;
        }
    }
    else if (ct == PT_ETRD && self.life == kElectrodeJumpLife)
    {
        // The electrode gives its charge away early and reverts. Its life is then 20, so later
        // neighbours in the same scan no longer match and one receiver gets the jump.
        if (step::Become(sim, index, x, y, PT_ETRD))
        {
            self.ctype = 0;
            self.life = kElectrodeRestLife;
        }
        step::SparkConductor(sim, receiverIndex, nx, ny);
    }
}

void ConductAround(Simulation* sim, int index, int x, int y, int ct, int32_t (*particleMap)[kFieldWidth])
{
    step::ScanNeighbours(
        x, y, 2, particleMap, true,
        [&](int nx, int ny, int32_t entry)
        {
            const int receiverIndex = MapEntryIndex(entry);
            Particle& self = sim->particles[index];
            Particle& receiver = sim->particles[receiverIndex];
            const bool insulated = sim->TypeBetween(receiverIndex, index, PT_INSL) == PT_INSL;
            const int rx = nx - x;
            const int ry = ny - y;
            // ActOnDevice runs even when insulated, because pumps, LCRY and EMP react regardless;
            // insulation then stops ordinary conduction.
            if (!ActOnDevice(sim, self, ct, receiverIndex, nx, ny, rx, ry, insulated) || insulated)
            {
                return false;
            }
            const int rt = receiver.type;
            if (!(sim->elements[rt].Properties & ELEM_CONDUCTOR) && rt != PT_INST && rt != PT_QRTZ)
            {
                return false;
            }
            // Leaves out the four far corners of the 5 by 5 square unless a switch is at either
            // end.
            if (std::abs(rx) + std::abs(ry) == 4 && ct != PT_SWCH && rt != PT_SWCH)
            {
                return false;
            }
            if (Conducts(sim, self, ct, receiver, nx, ny))
            {
                PassCharge(sim, index, x, y, ct, receiver, receiverIndex, nx, ny);
            }
            return false;
        });
}
} // namespace

int Element_SPRK::Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                       Particle* particles, int32_t (*particleMap)[kFieldWidth])
{
    Particle& self = particles[index];
    // Kept in a local because the calls below may change the particle, and because an arc must
    // clear it.
    int ct = self.ctype;
    Element_FIRE::Step(sim, index, x, y, emptyNeighbours, otherNeighbours, particles, particleMap);
    if (self.life <= 0)
    {
        return Expire(sim, index, x, y, ct);
    }
    switch (ct)
    {
    case PT_SPRK:
        // A spark that names SPRK as its conductor has nothing to turn back into.
        sim->RemoveParticle(index);
        return 1;
    case PT_NTCT:
    case PT_PTCT:
        Element_NTCT::Step(sim, index, x, y, emptyNeighbours, otherNeighbours, particles, particleMap);
        break;
    case PT_ETRD:
        if (self.life == 1 && ArcToElectrode(sim, index, x, y))
        {
            // The particle has given its charge away, so ConductAround must no longer treat it as
            // a sparked electrode.
            ct = 0;
        }
        break;
    case PT_NBLE:
        // The same tmp bit that stops NBLE from being charged in Conducts also stops it from
        // ionising.
        if (self.life == 1 && !(self.tmp & 1))
        {
            Ionise(sim, index, x, y);
        }
        break;
    case PT_TESC:
        ThrowLightning(sim, index, x, y, particleMap);
        break;
    case PT_IRON:
        SplitWater(sim, x, y, particleMap);
        break;
    case PT_TUNG:
        if (self.temp < 3595.0f)
        {
            // Adds between -4 and 15, about 5.5 on average, so tungsten heats unevenly up to the
            // limit.
            step::AddHeat(self, static_cast<float>(Random() % 20 - 4));
        }
        break;
    default:
        break;
    }
    ConductAround(sim, index, x, y, ct, particleMap);
    return 0;
}

// The mode is added to those already chosen. An unchanged default colour of 0xFFFF80 gives a glow
// of 127, 127, 64.
int Element_SPRK::Draw(RendererState*, const Particle*, int, int, int* pixelMode, int*, int* colourR,
                       int* colourG, int* colourB, int* fireA, int* fireR, int* fireG, int* fireB)
{
    *fireA = 60;
    *fireR = *colourR / 2;
    *fireG = *colourG / 2;
    *fireB = *colourB / 2;
    *pixelMode |= PixelMode::FireSpark;
    return 1;
}
