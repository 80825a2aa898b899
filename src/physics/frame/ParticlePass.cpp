#include "physics/Simulation.h"
#include "physics/air/Air.h"
#include "physics/frame/EntryLanes.h"
#include "physics/frame/ParticleVisit.h"
#include "physics/frame/PassPrefetch.h"
#include "physics/heat/TemperatureRange.h"
#include "physics/particles/ParticleFlags.h"
#include "physics/particles/ParticlePixel.h"
#include "physics/tables/ElementIds.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace
{
// A conductor turns into a spark in a cell that holds this much electricity.
constexpr uint8_t kPickUpElectricity = 12;

// Whether a particle of the element may stay in a cell with the wall; figures are never taken by walls.
bool WallAdmits(int wall, int electricity, int type, uint32_t properties)
{
    switch (wall)
    {
    case WL_CNDTW:
    case WL_ABSRB:
    case WL_WALL:
    case WL_AIR:
        return false;
    case WL_EWALL:
        return electricity != 0;
    case WL_DTECT:
        return type != PT_METL && type != PT_SPRK;
    case WL_LIQD:
        return properties & ELEM_LIQUID;
    case WL_POWDR:
        return properties & ELEM_POWDER;
    case WL_GAS:
        return properties & ELEM_GAS;
    case WL_ENRGY:
        return properties & ELEM_ENERGY;
    default:
        return true;
    }
}

bool SparksWalls(int wall)
{
    return wall == WL_CNDTW || wall == WL_EWALL || wall == WL_DTECT || wall == WL_LIQD || wall == WL_CNDTR ||
           wall == WL_EHOLE;
}

// The cell a conductor takes electricity from: the neighbouring cell when the pixel lies on the edge of
// its own.
int PickUpCell(int pixel)
{
    constexpr int kEdgeShift[kCellSize] = {-1, 0, 0, 1};
    static_assert(kCellSize == 4, "a shift for each pixel of a cell");
    // Inside the margin the pixel is never negative: the division and remainder are a shift and a mask.
    const unsigned unsignedPixel = static_cast<unsigned>(pixel);
    return static_cast<int>(unsignedPixel / kCellSize) + kEdgeShift[unsignedPixel % kCellSize];
}

float RandomUnit()
{
    return static_cast<float>(Random() * (1.0 / 1073741824.0) - 1.0);
}
} // namespace

void Simulation::RunParticlePass(int first, int last)
{
    // During a pass cells are only ever powered fully, above the pick-up level; they lose electricity
    // between passes. A pass that starts without a cell at the level meets none.
    cellsAtPickUp = std::memchr(&electricMap[0][0], kPickUpElectricity, sizeof electricMap) != nullptr;
    ReadVisitFacts();
    radialGravity = gravityMode == 2;
    for (int y = 0; y < kCellsHigh; y++)
    {
        heatBlockedRows[y] = air->heatBlocked[y];
    }
    // The slots before which the visits ask for their coming neighbours: none unless that pays.
    const int prefetchEnd = NeighbourRecordsScattered(*this) ? kMaxParticles - kPrefetchDistance : 0;
    for (int i = std::max(first, 0); i <= last && i <= highestIndex; i++)
    {
        if (i < prefetchEnd)
        {
            PrefetchNeighbourRecords(*this, i + kPrefetchDistance);
        }
        else
        {
            PrefetchRecordAhead<true>(particles[i], kRowBelowAhead + kRecordStreamAhead);
        }
        PrefetchRecordAhead<true>(particles[i]);
        if (particles[i].type != 0)
        {
            VisitParticle(i);
        }
    }
    if (singleFrame != 0)
    {
        singleFrame--;
    }
}

// Always inline in the pass, its only caller: the compiler's growth limits otherwise leave it out of line,
// and a call at every visit spills what the pass keeps at hand.
[[gnu::always_inline]] inline void Simulation::VisitParticle(int index)
{
    Particle& particle = particles[index];
    ParticleVisit visit;
    if (!PixelInsideMargin(particle, visit.x, visit.y))
    {
        RemoveParticle(index);
        return;
    }
    visit.index = index;
    visit.type = particle.type;
    visit.startX = particle.x;
    visit.startY = particle.y;
    // Inside the margin the pixel is never negative: an unsigned division is a plain shift.
    visit.cellX = static_cast<int>(static_cast<unsigned>(visit.x) / kCellSize);
    visit.cellY = static_cast<int>(static_cast<unsigned>(visit.y) / kCellSize);
    visit.changed = false;

    // Most particles stand in cells without walls, conduct nothing and have no pressure transitions:
    // those steps are only entered when they can act.
    if (wallMap[visit.cellY][visit.cellX] != WL_ERASE && ApplyWall(visit) == VisitResult::Ended)
    {
        return;
    }
    // The air and gravity touch no particle map: the neighbours, counted first, use the pixel while it is
    // still at hand.
    ReadNeighbours(visit);
    ApplyAirAndGravity(visit, particle);
    if (!legacyEnable && TransferHeat(visit, particle) == VisitResult::Ended)
    {
        return;
    }
    // Only a temperature transition changes the type before this point, and it keeps the visit's type the
    // particle's: the facts of either serve the steps below.
    const VisitFacts& afterHeat = visitFacts[particle.type];
    if (afterHeat.actsAfterHeat)
    {
        if (visit.type == PT_LIFE)
        {
            particle.temp = ClampTemperature(particle.temp - 50.0f);
        }
        if (afterHeat.picksUpElectricity)
        {
            PickUpElectricity(visit);
        }
        // Picking up electricity may have made a spark of the particle, or removed it.
        if (particle.type == 0)
        {
            return;
        }
        if (visitFacts[particle.type].pressureTransitions &&
            ApplyPressureTransitions(visit) == VisitResult::Ended)
        {
            return;
        }
    }

    visit.type = particle.type;
    const ElementStepFunc step = elements[visit.type].StepFunc;
    const bool stepRuns = step && !(elements[visit.type].StepIdleAmongOwnKind && OnlyOwnKindAround(visit));
    if (stepRuns)
    {
        if (step(this, index, visit.x, visit.y, visit.emptyNeighbours, visit.otherNeighbours, particles,
                 particleMap))
        {
            return;
        }
        if (visit.type == PT_WARP)
        {
            visit.x = static_cast<int>(particle.x + 0.5f);
            visit.y = static_cast<int>(particle.y + 0.5f);
        }
    }
    if (legacyEnable)
    {
        Element::LegacyModeStep(this, index, visit.x, visit.y, visit.emptyNeighbours, visit.otherNeighbours,
                                particles, particleMap);
    }
    if (visit.changed)
    {
        return;
    }
    // Only the step routines may have removed the particle or changed its type since the visit read it.
    if (stepRuns || legacyEnable)
    {
        if (particle.type == 0)
        {
            return;
        }
        visit.type = particle.type;
    }
    // Most particles of a pile or a body of liquid settle without a move target. Asked here, that test
    // stays inline in the pass even where the compiler leaves the general move out of line.
    if (!SettlesWithoutMoveTarget(visit, particle))
    {
        MoveParticleByVelocity(visit);
    }
}

Simulation::VisitResult Simulation::ApplyWall(ParticleVisit& visit)
{
    const int wall = wallMap[visit.cellY][visit.cellX];
    const int electricity = electricMap[visit.cellY][visit.cellX];
    if (!IsStickFigure(visit.type) &&
        !WallAdmits(wall, electricity, visit.type, elements[visit.type].Properties))
    {
        RemoveParticle(visit.index);
        return VisitResult::Ended;
    }
    if (wall == WL_DTECT && electricity <= 7)
    {
        ElectrifyWalls(visit.cellX, visit.cellY);
    }
    return VisitResult::Continue;
}

// What the air and gravity ask of a type at every visit: the record's factors, how gravity pulls it,
// and the gravity mode's pull, which the mode keys may change between passes.
void Simulation::ReadAirAndGravityFacts(int type, VisitFacts& facts) const
{
    const Element& element = elements[type];
    const bool solid = element.Properties & ELEM_SOLID;
    facts.loss = element.Loss;
    facts.advection = element.Advection;
    facts.diffusion = element.Diffusion;
    facts.hotAir = element.HotAir;
    facts.airLoss = element.AirLoss;
    facts.airDrag = element.AirDrag;
    facts.weight = element.Gravity;
    if (element.Gravity == 0.0f && solid)
    {
        facts.pull = VisitFacts::Pull::None;
    }
    else if (type == PT_ANAR)
    {
        facts.pull = VisitFacts::Pull::ModeAgainstField;
    }
    else if (!IsStickFigure(type) && !solid)
    {
        facts.pull = VisitFacts::Pull::ModeAndField;
    }
    else
    {
        facts.pull = VisitFacts::Pull::ModeOnly;
    }
    facts.modePullY = gravityMode != 1 ? element.Gravity : 0.0f;
    facts.heatsAirOrDiffuses = element.HotAir != 0.0f || element.Diffusion != 0.0f;
}

// Air drag, the gravity vector, the velocity update with advection, hot air and diffusion.
void Simulation::ApplyAirAndGravity(ParticleVisit& visit, Particle& particle)
{
    // The factors and the velocity are read once: a store to the air maps or a velocity could otherwise
    // point into the facts, and each factor would be read again after it. The weight, the hot air and
    // the diffusion are read only where they act, which few visits reach.
    const VisitFacts& facts = visitFacts[visit.type];
    const float loss = facts.loss;
    const float advection = facts.advection;
    const float airLoss = facts.airLoss;
    const float airDrag = facts.airDrag;
    const VisitFacts::Pull pull = facts.pull;
    const float modePullY = facts.modePullY;
    const bool stirs = facts.heatsAirOrDiffuses;
    float vx = particle.vx;
    float vy = particle.vy;
    const int cx = visit.cellX;
    const int cy = visit.cellY;
    // The cell's new air velocity, kept at hand for the advection below.
    const float airX = airVelocityX[cy][cx] * airLoss + vx * airDrag;
    const float airY = airVelocityY[cy][cx] * airLoss + vy * airDrag;
    airVelocityX[cy][cx] = airX;
    airVelocityY[cy][cx] = airY;

    float gx = 0.0f;
    float gy = 0.0f;
    if (pull != VisitFacts::Pull::None)
    {
        if (radialGravity)
        {
            ModeGravity(facts.weight, visit.x, visit.y, gx, gy);
        }
        else
        {
            gy = modePullY;
        }
        // Most types that fall take the field as it is: theirs is the first test.
        if (pull == VisitFacts::Pull::ModeAndField)
        {
            gx += gravityX[cy][cx];
            gy += gravityY[cy][cx];
        }
        else if (pull == VisitFacts::Pull::ModeAgainstField)
        {
            gx -= gravityX[cy][cx];
            gy -= gravityY[cy][cx];
        }
    }
    visit.gravityX = gx;
    visit.gravityY = gy;

    if (visit.type != PT_SPNG || !(particle.flags & kOldSaveFlag))
    {
        vx *= loss;
        vy *= loss;
    }
    vx += airX * advection + gx;
    vy += airY * advection + gy;

    // Few types heat the air or diffuse: one test passes both by. The hot air changes only the pressure
    // map, which nothing above reads.
    if (stirs)
    {
        const float hotAir = facts.hotAir;
        const float diffusion = facts.diffusion;
        if (hotAir != 0.0f)
        {
            HeatAir(visit, hotAir);
        }
        if (diffusion != 0.0f)
        {
            vx += RandomUnit() * diffusion;
            vy += RandomUnit() * diffusion;
        }
    }
    particle.vx = vx;
    particle.vy = vy;
}

// Hot air raises the pressure of the four cells from the particle's own towards the bottom right; noble
// gas and gas only up to a limit.
void Simulation::HeatAir(const ParticleVisit& visit, float hotAir)
{
    const int cx = visit.cellX;
    const int cy = visit.cellY;
    const bool limited = visit.type == PT_NBLE || visit.type == PT_GAS;
    for (int dx = 0; dx <= 1; dx++)
    {
        for (int dy = 0; dy <= 1; dy++)
        {
            float& cellPressure = pressure[cy + dy][cx + dx];
            if (!limited)
            {
                cellPressure += hotAir;
            }
            else if (cellPressure < 3.5f)
            {
                cellPressure += (3.5f - cellPressure) * hotAir;
            }
        }
    }
}

void Simulation::ReadVisitFacts()
{
    // The pass indexes the table at every visit: a row of 64 bytes is one shift away, one of 48 was two
    // instructions.
    static_assert(sizeof(VisitFacts) == 64);
    for (int type = 0; type < kElementSlots; type++)
    {
        const Element& element = elements[type];
        VisitFacts& facts = visitFacts[type];
        ReadAirAndGravityFacts(type, facts);
        ReadHeatFacts(type, facts);
        ReadElectricityFacts(type, facts);
        facts.pressureTransitions = (element.Explosive & 2) || element.HighPressureTransition >= 0 ||
                                    element.LowPressureTransition >= 0;
        facts.actsAfterHeat =
            type == 0 || type == PT_LIFE || facts.picksUpElectricity || facts.pressureTransitions;
        ReadMoveFacts(type, facts);
    }
}

void Simulation::ReadNeighbours(ParticleVisit& visit)
{
    // Each row from column x - 1, four entries: the fourth, x + 2, still lies on the field.
    const int32_t* above = &particleMap[visit.y - 1][visit.x - 1];
    const int32_t* row = &particleMap[visit.y][visit.x - 1];
    const int32_t* below = &particleMap[visit.y + 1][visit.x - 1];
    // The three rows' types as the first three bytes of each column's lane, all compared at once. Each
    // neighbour's byte that matches gets a mark, 1 for its own type and 16 for none; the bytes that are
    // no neighbour (the fourth of each lane, the particle itself, column x + 2) get none. The marks of
    // the eight neighbours add up within one byte: the own count below, the empty count above.
    const EntryLanes columns = (LoadEntryLanes(above) & 0xFF) | (LoadEntryLanes(row) & 0xFF) << 8 |
                               (LoadEntryLanes(below) & 0xFF) << 16;
    using TypeBytes = uint8_t __attribute__((vector_size(16)));
    using Halves = uint64_t __attribute__((vector_size(16)));
    constexpr TypeBytes kOwnMark = {1, 1, 1, 0, 1, 0, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0};
    constexpr TypeBytes kEmptyMark = {16, 16, 16, 0, 16, 0, 16, 0, 16, 16, 16, 0, 0, 0, 0, 0};
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the type is the first byte of a lane");
    const int ownType = visit.type;
    const TypeBytes types = (TypeBytes)columns;
    const TypeBytes own = TypeBytes{} + static_cast<uint8_t>(ownType);
    const TypeBytes marks = ((TypeBytes)(types == own) & kOwnMark) | ((TypeBytes)(types == 0) & kEmptyMark);
    const Halves halves = (Halves)marks;
    // Adding the halves and multiplying by ones in every byte gathers the sum of all bytes in the top one.
    const uint64_t tally = (halves[0] + halves[1]) * 0x0101010101010101ULL >> 56;
    visit.emptyNeighbours = static_cast<int>(tally >> 4);
    // A type above every element's, which no byte holds, has no neighbour of its own kind.
    visit.otherNeighbours = ownType < kElementSlots ? 8 - static_cast<int>(tally & 0xF) : 8;
    visit.neighboursCountedFor = ownType;
}

bool Simulation::OnlyOwnKindAround(const ParticleVisit& visit) const
{
    if (visit.type == visit.neighboursCountedFor)
    {
        return visit.otherNeighbours == visit.emptyNeighbours;
    }
    int32_t neighbours[8];
    ReadNeighbourEntries(visit, neighbours);
    bool ownKind = true;
    for (int32_t entry : neighbours)
    {
        const int type = MapEntryType(entry);
        ownKind &= type == 0 || type == visit.type;
    }
    return ownKind;
}

// Sparks spark walls at every visit; conductors pick up only in a pass that starts with a cell at the
// pick-up level.
void Simulation::ReadElectricityFacts(int type, VisitFacts& facts) const
{
    facts.picksUpElectricity =
        type == PT_SPRK || (cellsAtPickUp && (elements[type].Properties & ELEM_CONDUCTOR));
}

void Simulation::PickUpElectricity(ParticleVisit& visit)
{
    Particle& particle = particles[visit.index];
    const int type = particle.type;
    const bool conductor = elements[type].Properties & ELEM_CONDUCTOR;
    const int cx = PickUpCell(visit.x);
    const int cy = PickUpCell(visit.y);
    if (type == PT_SPRK && SparksWalls(wallMap[cy][cx]))
    {
        ElectrifyWalls(cx, cy);
    }
    if (particle.life == 0 && conductor && electricMap[cy][cx] == kPickUpElectricity)
    {
        ChangeParticleType(visit.index, visit.x, visit.y, PT_SPRK);
        if (particle.type == PT_SPRK)
        {
            particle.ctype = type;
            particle.life = kSparkLife;
        }
    }
}

// Pressure ignition, then the pressure transitions of the record (high, low, high by Newtonian gravity).
Simulation::VisitResult Simulation::ApplyPressureTransitions(ParticleVisit& visit)
{
    Particle& particle = particles[visit.index];
    const int cx = visit.cellX;
    const int cy = visit.cellY;
    if ((elements[particle.type].Explosive & 2) && pressure[cy][cx] > 2.5f)
    {
        particle.life = Random() % 80 + 180;
        particle.temp = ClampTemperature(static_cast<float>(elements[particle.type].Flammable / 2) +
                                         elements[PT_FIRE].Temperature);
        ChangeParticleType(visit.index, visit.x, visit.y, PT_FIRE);
        pressure[cy][cx] += 0.25f;
        if (particle.type == 0)
        {
            return VisitResult::Ended;
        }
    }

    const Element& element = elements[particle.type];
    const float cellPressure = pressure[cy][cx];
    const float gravityForce = std::fabs(gravityX[cy][cx]) + std::fabs(gravityY[cy][cx]);
    int target = kNoTransition;
    if (element.HighPressureTransition >= 0 && cellPressure > element.HighPressure)
    {
        target = element.HighPressureTransition;
        if (target == kSpecialTransition)
        {
            const bool breaks =
                particle.type == PT_BMTL &&
                (cellPressure > 2.5f || (cellPressure > 1.0f && cellPressure <= 2.5f && particle.tmp == 1));
            target = breaks ? PT_BRMT : kNoTransition;
        }
    }
    else if (element.LowPressureTransition >= 0 && cellPressure < element.LowPressure)
    {
        target = element.LowPressureTransition == kSpecialTransition ? kNoTransition
                                                                     : element.LowPressureTransition;
    }
    else if (element.HighPressureTransition >= 0 && gravityForce > element.HighPressure * 0.25f)
    {
        target = element.HighPressureTransition;
        if (target == kSpecialTransition)
        {
            const bool breaks = particle.type == PT_BMTL &&
                                (gravityForce > 0.625f || (gravityForce > 0.25f && particle.tmp == 1));
            target = breaks ? PT_BRMT : kNoTransition;
        }
    }
    if (target == kNoTransition)
    {
        return VisitResult::Continue;
    }
    particle.life = 0;
    ChangeParticleType(visit.index, visit.x, visit.y, target);
    if (particle.type == 0)
    {
        return VisitResult::Ended;
    }
    if (target == PT_FIRE)
    {
        particle.life = Random() % 50 + 120;
    }
    visit.type = particle.type;
    visit.changed = true;
    return VisitResult::Continue;
}
