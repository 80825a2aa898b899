// The heat step of the particle pass, in the order a visit takes it. Each shortcut follows the rule whose
// answer it reproduces; HeatTransferTest's differential holds every one to a literal reading of the rule.
//   The facts        ReadHeatFacts, PressureShiftOf: what the step asks of a type, read once a pass
//   Conduction       TransferHeat, the entry; ConvectUpwards; DrawVariableConduction
//   The share        ShareHeat, the rule; its shortcuts inside a body of one kind, ShareHeatInPlainBody
//                    and ShareHeatInBodyUnderPressure
//   The equal share  AverageWithNeighbours, the rule; its shortcut AverageWithAllNeighbours
//   Transitions      ApplyReachedTransitions, PrepareTransitions, ShiftByPressure, ApplyHighTemperature,
//                    ApplyLowTemperature, SolidifyLava, ApplyTemperatureTransition, KeepTemperature,
//                    UpdateLava, CeramicPressure
#include "physics/Simulation.h"
#include "physics/air/Air.h"
#include "physics/element_types/Element_HSWC.h"
#include "physics/frame/ParticleVisit.h"
#include "physics/heat/TemperatureRange.h"
#include "physics/tables/ElementIds.h"

#include "platform/MathHelpers.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace
{
constexpr float kMeltingPoint = 273.15f;
// Lava whose ctype gives no solidification point of its own sets at this temperature.
constexpr float kLavaSetting = 973.0f;
// The bit pattern of kMaxTemperature.
constexpr uint32_t kMaxTemperatureBits = 0x461c3c00;
static_assert(kMaxTemperature == 9999.0f && kMinTemperature == 0.0f,
              "the range test below assumes this range");

// Gel conducts and convects the less the softer it is.
bool ConductsBySoftness(int type)
{
    return type == PT_GEL;
}

// Snow and ice melt into what they hold, which the step mends before the transitions.
bool MeltsIntoItsContents(int type)
{
    return type == PT_SNOW || type == PT_ICEI;
}

// The neighbour types that exchange no heat with a particle of a type although both conduct; 0 fills
// the unused places (an empty neighbour never takes part anyway).
struct HeatExclusions
{
    int first, second, third;
    bool Exclude(int neighbour) const
    {
        return neighbour == first || neighbour == second || neighbour == third;
    }
};

HeatExclusions HeatExclusionsOf(int type)
{
    switch (type)
    {
    case PT_PHOT:
    case PT_BRAY:
    case PT_BIZR:
    case PT_BIZRG:
        return {PT_FILT, 0, 0};
    case PT_FILT:
        return {PT_BIZR, PT_BIZRG, PT_BRAY};
    case PT_DEUT:
        return {PT_ELEC, 0, 0};
    case PT_ELEC:
        return {PT_DEUT, 0, 0};
    default:
        return {0, 0, 0};
    }
}

// A temperature already in range is left unwritten: the store, and the second addressing of the
// particle it took, were the larger part of a visit that exchanges no heat. The range test is one
// comparison of the bits: non-negative floats order as their bit patterns, and everything else (a
// negative value, -0, a NaN) lies above 9999's pattern and goes through the clamp, which leaves -0 as it is.
void KeepInTemperatureRange(float& temperature)
{
    uint32_t bits;
    std::memcpy(&bits, &temperature, sizeof bits);
    if (bits > kMaxTemperatureBits)
    {
        temperature = ClampTemperature(temperature);
    }
}
} // namespace

// The facts

// What the heat step asks of a type at every visit. The ambient heat is an option of the field, so the
// facts that depend on it are read again at every pass with the rest.
void Simulation::ReadHeatFacts(int type, VisitFacts& facts) const
{
    constexpr float kNever = std::numeric_limits<float>::quiet_NaN();
    const Element& element = elements[type];
    facts.fixedConduction = !ConductsBySoftness(type) && !Element_HSWC::SwitchesHeat(type);
    facts.liquid = element.Properties & ELEM_LIQUID;
    facts.heatConduct = element.HeatConduct;
    facts.pressureShift = PressureShiftOf(type);
    facts.highTemperature = element.HighTemperatureTransition >= 0 ? element.HighTemperature : kNever;
    facts.lowTemperature = element.LowTemperatureTransition >= 0 ? element.LowTemperature : kNever;
    facts.takesAmbientHeat = !(element.Properties & ELEM_AMBIENT_HEAT_EXEMPT);
    facts.plainTransitions =
        facts.pressureShift == VisitFacts::PressureShift::None && !MeltsIntoItsContents(type);
    // What ShareHeat does beyond the temperatures inside a body of one kind: the switches ask their
    // neighbours' state, snow and ice mend what they hold, and the ambient heat comes first.
    const bool ownKindShareNeedsOnlyTemperatures = !Element_HSWC::SwitchesHeat(type) &&
                                                   !MeltsIntoItsContents(type) &&
                                                   !(ambientHeatEnable && facts.takesAmbientHeat);
    facts.plainOwnKindShare =
        ownKindShareNeedsOnlyTemperatures && facts.pressureShift == VisitFacts::PressureShift::None;
    facts.pressureShiftedOwnKindShare =
        ownKindShareNeedsOnlyTemperatures && facts.pressureShift != VisitFacts::PressureShift::None;
}

VisitFacts::PressureShift Simulation::PressureShiftOf(int type) const
{
    const Element& element = elements[type];
    auto availableWith = [this](int target, uint32_t property)
    {
        return target > 0 && target < kElementSlots && elements[target].Available &&
               (elements[target].Properties & property);
    };
    if (((element.Properties & ELEM_LIQUID) && availableWith(element.HighTemperatureTransition, ELEM_GAS)) ||
        type == PT_SLTW || type == PT_LNTG)
    {
        return VisitFacts::PressureShift::Boiling;
    }
    if (((element.Properties & ELEM_GAS) && availableWith(element.LowTemperatureTransition, ELEM_LIQUID)) ||
        type == PT_WTRV)
    {
        return VisitFacts::PressureShift::Condensing;
    }
    return VisitFacts::PressureShift::None;
}

// Conduction

// The heat of one visit: convection, conduction with the air and the neighbours, then the temperature
// transitions of the record.
Simulation::VisitResult Simulation::TransferHeat(ParticleVisit& visit, Particle& particle)
{
    const VisitFacts& facts = visitFacts[visit.type];
    bool conducts;
    if (facts.fixedConduction)
    {
        if (facts.liquid)
        {
            ConvectUpwards(visit, particle);
        }
        // The conductivity is a whole number, so it compares with the draw as one.
        conducts = Random() % 250 < facts.heatConduct;
    }
    else
    {
        conducts = DrawVariableConduction(visit);
    }
    if (!conducts)
    {
        uint8_t& blocked = heatBlockedRows[visit.cellY][visit.cellX];
        if (!(blocked & Air::kHeatBlockedBit))
        {
            blocked++;
        }
        KeepInTemperatureRange(particle.temp);
        return VisitResult::Continue;
    }
    const bool amongOwnKind = visit.type == visit.neighboursCountedFor && visit.otherNeighbours == 0;
    if (facts.plainOwnKindShare && amongOwnKind)
    {
        return ShareHeatInPlainBody(visit, facts);
    }
    if (facts.pressureShiftedOwnKindShare && amongOwnKind)
    {
        return ShareHeatInBodyUnderPressure(visit);
    }
    return ShareHeat(visit);
}

// A liquid hands its heat to a cooler particle of its kind two pixels above by trading temperatures.
void Simulation::ConvectUpwards(const ParticleVisit& visit, Particle& particle)
{
    const int32_t above = particleMap[visit.y - 2][visit.x];
    if (MapEntryType(above) == visit.type)
    {
        // Indices are never negative: as unsigned they widen to an address for free.
        Particle& upper = particles[static_cast<unsigned>(MapEntryIndex(above))];
        if (upper.temp < particle.temp)
        {
            std::swap(upper.temp, particle.temp);
        }
    }
}

// Gel conducts and convects less the softer it is; HSWC conducts only while switched on.
bool Simulation::DrawVariableConduction(const ParticleVisit& visit)
{
    Particle& particle = particles[visit.index];
    const Element& element = elements[visit.type];
    const bool bySoftness = ConductsBySoftness(visit.type);
    const float conduction = bySoftness ? particle.tmp * 2.55f : 1.0f;
    if ((element.Properties & ELEM_LIQUID) &&
        (!bySoftness || static_cast<float>(Random() % 255 + 1) < conduction))
    {
        ConvectUpwards(visit, particle);
    }
    return !Element_HSWC::BlocksHeat(visit.type, particle) &&
           element.HeatConduct * conduction > static_cast<float>(Random() % 250);
}

// The share

// The heat of a visit that conducts: the ambient heat, the share with the neighbours, then the
// temperature transitions.
Simulation::VisitResult Simulation::ShareHeat(ParticleVisit& visit)
{
    const VisitFacts& facts = visitFacts[visit.type];
    Particle& particle = particles[visit.index];
    if (ambientHeatEnable && facts.takesAmbientHeat)
    {
        float& cellHeat = ambientHeat[visit.cellY][visit.cellX];
        const float exchange = ClampFloat((cellHeat - particle.temp) * 0.04f, -9999.0f, 9999.0f);
        particle.temp += exchange;
        cellHeat -= exchange;
    }

    const float average = AverageWithNeighbours(visit);
    TransitionTemperatures reached{average, average};
    if (!facts.plainTransitions)
    {
        reached = PrepareTransitions(visit, average);
    }
    return ApplyReachedTransitions(visit, facts, reached, average);
}

// ShareHeat's answer inside a body of one kind for a type whose facts say plainOwnKindShare: no ambient
// heat is taken, AverageWithNeighbours would take its own shortcut, and the transitions meet the shared
// temperature as it is. The commonest share, done in the visit: ShareHeat would set up a frame for its
// general loop and address the rows twice.
Simulation::VisitResult Simulation::ShareHeatInPlainBody(ParticleVisit& visit, const VisitFacts& facts)
{
    const float average = AverageWithAllNeighbours(visit);
    return ApplyReachedTransitions(visit, facts, {average, average}, average);
}

// ShareHeat's answer inside a body of one kind for a type whose facts say pressureShiftedOwnKindShare,
// water or another kind whose transition point the pressure shifts: as in a plain body, but the
// transitions meet the temperatures ShiftByPressure gives, which is all PrepareTransitions does for it.
// Faster: ShareHeat would ask again all that the facts already said.
Simulation::VisitResult Simulation::ShareHeatInBodyUnderPressure(ParticleVisit& visit)
{
    // Found again here rather than passed: the visit would otherwise keep the address of the type's facts
    // at hand for this rarer way at every particle.
    const VisitFacts& facts = visitFacts[visit.type];
    const float average = AverageWithAllNeighbours(visit);
    return ApplyReachedTransitions(visit, facts, ShiftByPressure(visit, facts.pressureShift, average),
                                   average);
}

// The equal share

// Equal shares of the particle's and its conducting neighbours' heat; returns the shared temperature.
float Simulation::AverageWithNeighbours(ParticleVisit& visit)
{
    // Inside a body of one kind every neighbour takes part: this particle conducts, no type excludes its
    // own, and only a heat switch asks its neighbours' state.
    if (visit.type == visit.neighboursCountedFor && visit.otherNeighbours == 0 &&
        !Element_HSWC::SwitchesHeat(visit.type))
    {
        return AverageWithAllNeighbours(visit);
    }
    // Each way reads the entries itself: read once before the choice, they were spilled to memory for the
    // general loop even on the way that keeps them in registers.
    int32_t neighbours[8];
    ReadNeighbourEntries(visit, neighbours);
    Particle& particle = particles[visit.index];
    const HeatExclusions exclusions = HeatExclusionsOf(visit.type);
    const bool excludesAny = exclusions.first != 0;
    int included[8];
    int count = 0;
    float sum = 0.0f;
    for (int32_t entry : neighbours)
    {
        const int neighbourType = MapEntryType(entry);
        if (neighbourType == 0 || elements[neighbourType].HeatConduct == 0 ||
            (excludesAny && exclusions.Exclude(neighbourType)))
        {
            continue;
        }
        const int neighbourIndex = MapEntryIndex(entry);
        const Particle& neighbour = particles[neighbourIndex];
        if (Element_HSWC::BlocksHeat(neighbourType, neighbour))
        {
            continue;
        }
        included[count++] = neighbourIndex;
        sum += neighbour.temp;
    }
    const float average = ClampTemperature((sum + particle.temp) / (count + 1));
    particle.temp = average;
    for (int k = 0; k < count; k++)
    {
        particles[included[k]].temp = average;
    }
    return average;
}

// AverageWithNeighbours' answer for a particle among eight of its own kind that is no heat switch: all
// eight take part, summed in the same order, so the result is the same to the bit. Faster: no
// neighbour's type or record is asked, and each neighbour's temperature is found once.
float Simulation::AverageWithAllNeighbours(const ParticleVisit& visit)
{
    int32_t neighbours[8];
    ReadNeighbourEntries(visit, neighbours);
    // Addressed from the records' start, found once: from the simulation's address, each neighbour's
    // temperature took an instruction more.
    Particle* const all = particles;
    float* temps[8];
    float sum = 0.0f;
    for (int k = 0; k < 8; k++)
    {
        // Indices are never negative: as unsigned they widen to an address for free.
        temps[k] = &all[static_cast<unsigned>(MapEntryIndex(neighbours[k]))].temp;
        sum += *temps[k];
    }
    float& ownTemp = all[visit.index].temp;
    const float average = ClampTemperature((sum + ownTemp) / 9);
    ownTemp = average;
    for (float* temp : temps)
    {
        *temp = average;
    }
    return average;
}

// Transitions

// The transition whose point the shared temperature reaches, if any.
Simulation::VisitResult Simulation::ApplyReachedTransitions(ParticleVisit& visit, const VisitFacts& facts,
                                                            TransitionTemperatures reached, float average)
{
    if (facts.highTemperature <= reached.hot)
    {
        return ApplyHighTemperature(visit, reached.hot, average);
    }
    if (facts.lowTemperature > reached.cold)
    {
        return ApplyLowTemperature(visit, average);
    }
    // The share already left the temperature in range: only lava has more to do.
    return visit.type == PT_LAVA ? UpdateLava(visit) : VisitResult::Continue;
}

// The temperatures that meet the high and the low transition point after the share; snow and ice that
// hold nothing they could melt into hold water.
Simulation::TransitionTemperatures Simulation::PrepareTransitions(const ParticleVisit& visit, float average)
{
    const TransitionTemperatures reached =
        ShiftByPressure(visit, visitFacts[visit.type].pressureShift, average);
    if (MeltsIntoItsContents(visit.type))
    {
        Particle& particle = particles[visit.index];
        const int contained = particle.ctype;
        if (!(contained > 0 && contained < kElementSlots && elements[contained].Available) ||
            contained == PT_ICEI || contained == PT_SNOW)
        {
            particle.ctype = PT_WATR;
        }
    }
    return reached;
}

// A liquid boils later under pressure, a gas condenses earlier.
Simulation::TransitionTemperatures
Simulation::ShiftByPressure(const ParticleVisit& visit, VisitFacts::PressureShift shift, float average) const
{
    TransitionTemperatures reached{average, average};
    switch (shift)
    {
    case VisitFacts::PressureShift::Boiling:
        reached.hot = average - 2.0f * pressure[visit.cellY][visit.cellX];
        break;
    case VisitFacts::PressureShift::Condensing:
        reached.cold = average - 2.0f * pressure[visit.cellY][visit.cellX];
        break;
    case VisitFacts::PressureShift::None:
        break;
    }
    return reached;
}

Simulation::VisitResult Simulation::ApplyHighTemperature(ParticleVisit& visit, float hot, float average)
{
    Particle& particle = particles[visit.index];
    const int target = elements[visit.type].HighTemperatureTransition;
    if (target != kSpecialTransition)
    {
        return ApplyTemperatureTransition(visit, target, visit.type);
    }
    switch (visit.type)
    {
    case PT_ICEI:
    case PT_SNOW:
    {
        const int contained = particle.ctype;
        const Element& melt = elements[contained];
        const bool freezesIntoThis =
            melt.LowTemperatureTransition == PT_SNOW || melt.LowTemperatureTransition == PT_ICEI;
        if (freezesIntoThis ? melt.LowTemperature <= average : average >= kMeltingPoint)
        {
            particle.ctype = 0;
            particle.life = 0;
            return ApplyTemperatureTransition(visit, contained, visit.type);
        }
        break;
    }
    case PT_SLTW:
        particle.life = 0;
        return ApplyTemperatureTransition(visit, (Random() & 3) == 0 ? PT_SALT : PT_WTRV, visit.type);
    case PT_BRMT:
        if (particle.ctype == PT_TUNG)
        {
            if (hot < elements[PT_TUNG].HighTemperature)
            {
                break;
            }
            particle.life = 0;
            // Molten broken tungsten is molten tungsten.
            return ApplyTemperatureTransition(visit, PT_LAVA, PT_TUNG);
        }
        particle.life = 0;
        return ApplyTemperatureTransition(visit, PT_LAVA, visit.type);
    case PT_CRMC:
        if (CeramicPressure(visit.x, visit.y) + elements[PT_CRMC].HighTemperature <= hot)
        {
            particle.life = 0;
            return ApplyTemperatureTransition(visit, PT_LAVA, visit.type);
        }
        break;
    default:
        break;
    }
    return KeepTemperature(visit);
}

Simulation::VisitResult Simulation::ApplyLowTemperature(ParticleVisit& visit, float average)
{
    Particle& particle = particles[visit.index];
    const int target = elements[visit.type].LowTemperatureTransition;
    if (target != kSpecialTransition)
    {
        return ApplyTemperatureTransition(visit, target, visit.type);
    }
    if (visit.type == PT_WTRV)
    {
        particle.life = 0;
        return ApplyTemperatureTransition(visit, average < 273.0f ? PT_RIME : PT_DSTW, visit.type);
    }
    if (visit.type == PT_LAVA)
    {
        return SolidifyLava(visit, average);
    }
    return KeepTemperature(visit);
}

// Lava sets into what it was molten from, each at its own temperature.
Simulation::VisitResult Simulation::SolidifyLava(ParticleVisit& visit, float average)
{
    Particle& particle = particles[visit.index];
    const int contained = particle.ctype;
    if (!(contained > 0 && contained < kElementSlots) || contained == PT_LAVA ||
        !elements[contained].Available)
    {
        if (average < kLavaSetting)
        {
            particle.life = 0;
            return ApplyTemperatureTransition(visit, PT_STNE, visit.type);
        }
        return KeepTemperature(visit);
    }
    auto setInto = [&]()
    {
        if (contained == PT_PLUT)
        {
            // Molten plutonium burns out into plain lava, which later sets into stone.
            particle.tmp = 0;
            return ApplyTemperatureTransition(visit, PT_LAVA, PT_LAVA);
        }
        return ApplyTemperatureTransition(visit, contained, visit.type);
    };
    switch (contained)
    {
    case PT_THRM:
        if (average >= elements[PT_BMTL].HighTemperature)
        {
            return KeepTemperature(visit);
        }
        break;
    case PT_VIBR:
    case PT_BVBR:
        if (average >= kMeltingPoint)
        {
            return KeepTemperature(visit);
        }
        break;
    case PT_TUNG:
        if (average >= elements[PT_TUNG].HighTemperature)
        {
            return KeepTemperature(visit);
        }
        particle.ctype = 0;
        return setInto();
    case PT_CRMC:
        if (CeramicPressure(visit.x, visit.y) + elements[PT_CRMC].HighTemperature <= average)
        {
            return KeepTemperature(visit);
        }
        particle.ctype = 0;
        return setInto();
    default:
        break;
    }
    const Element& solid = elements[contained];
    const bool sets =
        solid.HighTemperatureTransition == PT_LAVA ? average < solid.HighTemperature : average < kLavaSetting;
    if (!sets)
    {
        return KeepTemperature(visit);
    }
    particle.ctype = 0;
    if (contained == PT_THRM)
    {
        particle.tmp = 0;
        particle.life = 0;
        return ApplyTemperatureTransition(visit, PT_BMTL, visit.type);
    }
    return setInto();
}

// Turns the particle into target; formerType is what a target that remembers its origin keeps as ctype.
Simulation::VisitResult Simulation::ApplyTemperatureTransition(ParticleVisit& visit, int target,
                                                               int formerType)
{
    Particle& particle = particles[visit.index];
    switch (target)
    {
    case PT_ICEI:
        particle.ctype = formerType;
        if (formerType != PT_FRZW)
        {
            particle.life = 0;
        }
        break;
    case PT_LAVA:
    case PT_SNOW:
        particle.ctype = formerType;
        particle.life = 0;
        break;
    default:
        particle.life = 0;
        if (target == PT_FIRE)
        {
            particle.tmp = 0;
        }
        break;
    }
    if (target > 0 && target < kElementSlots && (elements[target].Properties & ELEM_GAS) &&
        !(elements[particle.type].Properties & ELEM_GAS))
    {
        pressure[visit.cellY][visit.cellX] += 0.5f;
    }
    if (target == 0)
    {
        RemoveParticle(visit.index);
        return VisitResult::Ended;
    }
    ChangeParticleType(visit.index, visit.x, visit.y, target);
    if (particle.type == 0)
    {
        return VisitResult::Ended;
    }
    if (target == PT_FIRE || target == PT_CFLM || target == PT_PLSM)
    {
        particle.life = Random() % 50 + 120;
    }
    particle.temp = ClampTemperature(particle.temp);
    visit.type = particle.type;
    visit.changed = true;
    if (target != PT_LAVA)
    {
        return VisitResult::Continue;
    }
    switch (particle.ctype)
    {
    case PT_BRMT:
        particle.ctype = PT_BMTL;
        break;
    case PT_SAND:
    case PT_BGLA:
        particle.ctype = PT_GLAS;
        break;
    case PT_PQRT:
        particle.ctype = PT_QRTZ;
        break;
    default:
        break;
    }
    return UpdateLava(visit);
}

// No transition in this visit: the temperature is only kept in range, and lava glows by its heat.
Simulation::VisitResult Simulation::KeepTemperature(ParticleVisit& visit)
{
    Particle& particle = particles[visit.index];
    particle.temp = ClampTemperature(particle.temp);
    if (visit.type == PT_LAVA)
    {
        return UpdateLava(visit);
    }
    return VisitResult::Continue;
}

// Burning thermite and plutonium keep their lava at full heat while their fuel lasts.
Simulation::VisitResult Simulation::UpdateLava(ParticleVisit& visit)
{
    Particle& particle = particles[visit.index];
    particle.life = static_cast<int>(ClampFloat((particle.temp - 700.0f) * 0.14285715f, 0.0f, 400.0f));
    if (particle.ctype == PT_THRM && particle.tmp > 0)
    {
        particle.temp = 3500.0f;
        particle.tmp--;
    }
    else if (particle.ctype == PT_PLUT && particle.tmp > 0)
    {
        particle.temp = kMaxTemperature;
        particle.tmp--;
    }
    return VisitResult::Continue;
}

// Ceramic melts later under pressure: twice the pressure around it, never below 0.
float Simulation::CeramicPressure(int x, int y) const
{
    auto at = [this](int px, int py) { return pressure[py / kCellSize][px / kCellSize]; };
    const float sum = at(x, y - 2) + at(x, y) + at(x, y + 2) + at(x - 2, y) + at(x + 2, y);
    return std::max(2.0f * sum, 0.0f);
}
