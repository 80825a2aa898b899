#include "physics/Simulation.h"
#include "physics/air/NewtonianGravity.h"
#include "physics/frame/EntryLanes.h"
#include "physics/frame/ParticleVisit.h"
#include "physics/particles/ParticleFlags.h"
#include "physics/particles/ParticlePixel.h"
#include "physics/particles/PixelRounding.h"
#include "physics/tables/ElementIds.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

// Where the velocity takes a particle: the target, and the last position before it that was clear.
struct Simulation::MoveTarget
{
    float x, y;
    int pixelX, pixelY;
    float clearX, clearY;
    int clearPixelX, clearPixelY;
};

namespace
{
constexpr float kSearchStep = 2.0f;
constexpr float kMaxSpeed = 10000.0f;
// Columns a liquid's sideways scan passes at once through its own kind; two cells wide.
constexpr int kPassWindow = 2 * kCellSize;

static_assert(sizeof(EntryLanes) == kCellSize * sizeof(int32_t), "a cell's entries fill the lanes");

// The lanes of a cell's columns from, and up to, the column at each place in the cell.
constexpr uint32_t kAll = ~0u;
constexpr EntryLanes kColumnsFrom[kCellSize] = {
    {kAll, kAll, kAll, kAll}, {0, kAll, kAll, kAll}, {0, 0, kAll, kAll}, {0, 0, 0, kAll}};
constexpr EntryLanes kColumnsUpTo[kCellSize] = {
    {kAll, 0, 0, 0}, {kAll, kAll, 0, 0}, {kAll, kAll, kAll, 0}, {kAll, kAll, kAll, kAll}};

// The side a powder or liquid tries first, -1 or 1, by the remainder of a draw by two: its low bit, as
// draws are never negative. Always inline: the settling of a pile draws it at nearly every visit, and
// the compiler has left it out of the pass.
[[gnu::always_inline]] inline int DrawSide()
{
    return static_cast<int>(static_cast<uint32_t>(Random()) & 1u) * 2 - 1;
}

// How far a liquid looks for a place to flow: less far when it was stuck among its own kind.
int FlowReach(bool stuck, int otherNeighbours)
{
    return otherNeighbours == 0 && stuck ? 10 : 30;
}

// How far a liquid's sideways scan looks: gel only as far as its stiffness lets it.
int ScanReach(int type, const Particle& particle, int reach)
{
    return type == PT_GEL ? static_cast<int>(particle.tmp * 0.2f + 5.0f) : reach;
}

bool OpensForLiquid(int wall)
{
    return wall == WL_ERASE || wall == WL_STRM;
}

struct WavelengthFilter
{
    int type;
    int32_t keep;
};

// What remains of a photon's spectrum after it bounces off each of these.
constexpr WavelengthFilter kWavelengthFilters[] = {
    {PT_PSCN, 0x00000000}, {PT_NSCN, 0x00000000}, {PT_SPRK, 0x00000000}, {PT_COAL, 0x00000000},
    {PT_BCOL, 0x00000000}, {PT_PLEX, 0x1F00003E}, {PT_NITR, 0x0007C000}, {PT_PLNT, 0x0007C000},
    {PT_NBLE, 0x3FFF8000}, {PT_LAVA, 0x3FF00000}, {PT_ACID, 0x1FE001FE}, {PT_DUST, 0x3FFFFFC0},
    {PT_SNOW, 0x03FFFFFF}, {PT_GOO, 0x3FFAAA00},  {PT_PLUT, 0x001FCE00}, {PT_URAN, 0x003FC000},
    {PT_GOLD, 0x3C038100},
};

int32_t FilterWavelengths(int type, int32_t wavelengths)
{
    for (const WavelengthFilter& filter : kWavelengthFilters)
    {
        if (filter.type == type)
        {
            return wavelengths & filter.keep;
        }
    }
    return wavelengths;
}
} // namespace

float Simulation::WrapLoopCoordinate(float value, bool vertical) const
{
    const int limit = vertical ? kFieldHeight - kFieldMargin : kFieldWidth - kFieldMargin;
    const int pixel = RoundToPixel(value);
    if (edgeMode != EdgeLoop || (pixel >= kFieldMargin && pixel < limit))
    {
        return value;
    }
    return WrapIntoLoop(value, vertical ? kLoopHeight : kLoopWidth);
}

bool Simulation::HoldsTypeInOpenCell(int x, int y, int type) const
{
    return IsFieldPixel(x, y) && MapEntryType(particleMap[y][x]) == type &&
           wallMap[y / kCellSize][x / kCellSize] == WL_ERASE;
}

void Simulation::MoveParticleByVelocity(ParticleVisit& visit)
{
    Particle& particle = particles[visit.index];
    if (particle.vx == 0.0f && particle.vy == 0.0f)
    {
        return;
    }
    MoveTarget target = FindMoveTarget(visit);
    const bool stuck = particle.flags & kStuckFlag;
    particle.flags &= ~kStuckFlag;

    const Element& element = elements[visit.type];
    if (IsStickFigure(visit.type))
    {
        MoveFigure(visit);
    }
    else if (element.Properties & ELEM_ENERGY)
    {
        MoveEnergyParticle(visit, target, stuck);
    }
    else if (element.Falldown == 0)
    {
        MoveSolid(visit, target);
    }
    else
    {
        MovePowderOrLiquid(visit, target, stuck);
    }
}

// Most powder and liquid particles of a pile or a body of liquid move slowly, and make one of two moves
// every frame, answered here the way MovePowderOrLiquid would without building a move target:
// - the velocity ends on the particle's own pixel, which it takes;
// - among its own kind, the velocity points at a pixel straight above or below that refuses it: both
//   tries meet that one pixel, the particle draws its side and finds no way around; a liquid then scans
//   its rows sideways. Unless the scan took it away, it stays stuck, slowed.
// Returns false, having changed nothing, for every other move. A particle without velocity, whose target
// is its own pixel, does not move at all.
bool Simulation::SettlesWithoutMoveTarget(ParticleVisit& visit, Particle& particle)
{
    const VisitFacts& facts = visitFacts[visit.type];
    if (facts.settling == VisitFacts::Settling::None)
    {
        return false;
    }
    // Water equalisation draws before the first try.
    const bool liquid = facts.settling == VisitFacts::Settling::Liquid;
    if (liquid && waterEqualisation)
    {
        return false;
    }
    const float vx = particle.vx;
    const float vy = particle.vy;
    if (!(std::max(std::fabs(vx), std::fabs(vy)) < kSearchStep))
    {
        return false;
    }
    // Unless a step moved it, the particle still stands on the visit's pixel; then it and every pixel
    // its slow velocity reaches lie on the field. Most particles still stand where the visit found them,
    // which needs no rounding to tell.
    if ((particle.x != visit.startX || particle.y != visit.startY) &&
        (RoundToPixel(particle.x) != visit.x || RoundToPixel(particle.y) != visit.y))
    {
        return false;
    }
    const int targetX = RoundNearFieldToPixel(particle.x + vx);
    const int targetY = RoundNearFieldToPixel(particle.y + vy);
    if (targetX != visit.x)
    {
        return false;
    }
    if (targetY == visit.y)
    {
        if (vx != 0.0f || vy != 0.0f)
        {
            particle.flags &= ~kStuckFlag;
            particle.x += vx;
            particle.y += vy;
        }
        return true;
    }
    // What RefusesOutright asks, less what is known here: the mover is the visit's type, neither energy
    // nor a figure, and the target lies within two pixels of one inside the margin. Then what decides
    // between a scan and a flow along the gravity, all before the side is drawn.
    if (visit.emptyNeighbours != 0 || visit.otherNeighbours != 0 || edgeMode == EdgeLoop ||
        MoveRuleOnField(visit.type, OccupantEntry(targetX, targetY), targetX, targetY) != MoveBlocked ||
        (liquid && (gravity->running || gravityMode != 0 || vy <= std::fabs(vx))))
    {
        return false;
    }
    const int side = DrawSide();
    int flow = 0;
    if (liquid)
    {
        const int scanReach = ScanReach(visit.type, particle, FlowReach(particle.flags & kStuckFlag, 0));
        particle.flags &= ~kStuckFlag;
        if (!ScanMeetsOnlyOwnLiquid(visit.type, visit.x, side, scanReach, targetY, visit.y))
        {
            flow = ScanSettlingLiquidSideways(visit, targetY, side, scanReach);
            if (flow < 0)
            {
                return true;
            }
        }
    }
    if (flow == 0)
    {
        particle.flags |= kStuckFlag;
    }
    particle.vx *= facts.collision;
    particle.vy *= facts.collision;
    return true;
}

// ScanLiquidSideways for a drop that settles straight above or below a pixel refusing it, the target
// built from the particle here: out of line, so that the settling keeps fewer values at hand.
__attribute__((noinline)) int Simulation::ScanSettlingLiquidSideways(ParticleVisit& visit, int targetY,
                                                                     int side, int reach)
{
    const Particle& particle = particles[visit.index];
    const MoveTarget target = {particle.x + particle.vx,
                               particle.y + particle.vy,
                               visit.x,
                               targetY,
                               particle.x,
                               particle.y,
                               visit.x,
                               visit.y};
    return ScanLiquidSideways(visit, target, side, reach);
}

// Walks along the velocity two pixels at a time up to the first pixel the particle cannot enter.
Simulation::MoveTarget Simulation::FindMoveTarget(ParticleVisit& visit)
{
    Particle& particle = particles[visit.index];
    const int type = visit.type;
    MoveTarget target;
    float speed = std::max(std::fabs(particle.vx), std::fabs(particle.vy));
    if (speed < kSearchStep)
    {
        target.x = particle.x + particle.vx;
        target.y = particle.y + particle.vy;
        target.clearX = particle.x;
        target.clearY = particle.y;
    }
    else
    {
        if (speed > kMaxSpeed)
        {
            particle.vx *= kMaxSpeed / speed;
            particle.vy *= kMaxSpeed / speed;
            speed = kMaxSpeed;
        }
        const float stepX = kSearchStep * particle.vx / speed;
        const float stepY = kSearchStep * particle.vy / speed;
        auto inClosedEHole = [this](int x, int y)
        {
            const int cx = x / kCellSize;
            const int cy = y / kCellSize;
            return wallMap[cy][cx] == WL_EHOLE && electricMap[cy][cx] == 0;
        };
        const bool startedClosed = inClosedEHole(visit.x, visit.y);
        float x = particle.x;
        float y = particle.y;
        for (;;)
        {
            x = WrapLoopCoordinate(x + stepX, false);
            y = WrapLoopCoordinate(y + stepY, true);
            speed -= kSearchStep;
            if (speed <= 0.0f)
            {
                x = particle.x + particle.vx;
                y = particle.y + particle.vy;
                break;
            }
            const int nx = RoundToPixel(x);
            const int ny = RoundToPixel(y);
            int32_t occupant = 0;
            const int rule = ClassifyMove(type, nx, ny, &occupant);
            if (rule == MoveBlocked ||
                (rule == MoveSwap && moveTable[type][MapEntryType(occupant)] == MoveSpecial) ||
                (type == PT_PHOT && particleMap[ny][nx] != 0))
            {
                break;
            }
            const int cx = nx / kCellSize;
            const int cy = ny / kCellSize;
            const int wall = wallMap[cy][cx];
            if (wall == WL_ABSRB || inClosedEHole(nx, ny) != startedClosed)
            {
                break;
            }
            if (wall == WL_DTECT && electricMap[cy][cx] < 8)
            {
                ElectrifyWalls(cx, cy);
            }
        }
        target.x = x;
        target.y = y;
        target.clearX = x - stepX;
        target.clearY = y - stepY;
    }
    target.pixelX = RoundToPixel(target.x);
    target.pixelY = RoundToPixel(target.y);
    target.clearPixelX = RoundToPixel(target.clearX);
    target.clearPixelY = RoundToPixel(target.clearY);
    return target;
}

// Figures do their own collisions: they go where their velocity takes them.
void Simulation::MoveFigure(ParticleVisit& visit)
{
    Particle& particle = particles[visit.index];
    const float unwrappedX = particle.x + particle.vx;
    const float unwrappedY = particle.y + particle.vy;
    particle.x = WrapLoopCoordinate(unwrappedX, false);
    particle.y = WrapLoopCoordinate(unwrappedY, true);
    const int nx = RoundToPixel(particle.x);
    const int ny = RoundToPixel(particle.y);
    if (particle.x != unwrappedX || particle.y != unwrappedY)
    {
        StickmanRecord* figure = nullptr;
        if (visit.type == PT_STKM)
        {
            figure = &stickman1;
        }
        else if (visit.type == PT_STKM2)
        {
            figure = &stickman2;
        }
        else if (particle.tmp >= 0 && particle.tmp < kFighterSlots)
        {
            figure = &fighterRecords[particle.tmp];
        }
        if (figure)
        {
            // The legs come along across the edge.
            for (int point = 0; point < 8; point++)
            {
                figure->legPoints[2 * point] += 0.5f + (nx - visit.x);
                figure->legPoints[2 * point + 1] += 0.5f + (ny - visit.y);
            }
            for (float& acceleration : figure->legAccelerations)
            {
                acceleration *= 0.95f;
            }
        }
        particle.vx *= 0.95f;
        particle.vy *= 0.95f;
    }
    if (nx == visit.x && ny == visit.y)
    {
        return;
    }
    auto namesThis = [&](int32_t entry) { return entry != 0 && MapEntryIndex(entry) == visit.index; };
    if (namesThis(particleMap[visit.y][visit.x]))
    {
        particleMap[visit.y][visit.x] = 0;
    }
    else if (namesThis(photonMap[visit.y][visit.x]))
    {
        photonMap[visit.y][visit.x] = 0;
    }
    if (nx < kFieldMargin || nx >= kFieldWidth - kFieldMargin || ny < kFieldMargin ||
        ny >= kFieldHeight - kFieldMargin)
    {
        RemoveParticle(visit.index);
        return;
    }
    int32_t(&map)[kFieldHeight][kFieldWidth] =
        elements[visit.type].Properties & ELEM_ENERGY ? photonMap : particleMap;
    map[ny][nx] = PackMapEntry(visit.type, visit.index);
}

void Simulation::MoveEnergyParticle(ParticleVisit& visit, MoveTarget& target, bool stuck)
{
    Particle& particle = particles[visit.index];
    if (visit.type == PT_PHOT && (particle.flags & kSkipMoveFlag))
    {
        particle.flags &= ~(kStuckFlag | kSkipMoveFlag);
        return;
    }
    if (visit.type == PT_PHOT && !RefractPhoton(visit, target))
    {
        return;
    }
    if (stuck)
    {
        if (MoveParticle(visit.index, visit.x, visit.y, static_cast<float>(target.pixelX),
                         static_cast<float>(target.pixelY)) == 0 &&
            particle.type != 0)
        {
            RemoveParticle(visit.index);
        }
        return;
    }
    if (MoveParticle(visit.index, visit.x, visit.y, target.x, target.y) != 0 || particle.type == 0)
    {
        return;
    }
    particle.flags |= kStuckFlag;
    if (visit.type == PT_NEUT && Random() % 1000 <= 99)
    {
        RemoveParticle(visit.index);
        return;
    }
    BounceEnergyParticle(visit, target);
}

// Bends a photon's path where it enters or leaves glass. Returns false when the photon was removed.
bool Simulation::RefractPhoton(ParticleVisit& visit, MoveTarget& target)
{
    Particle& photon = particles[visit.index];
    if (!IsFieldPixel(target.pixelX, target.pixelY) ||
        ClassifyMove(PT_PHOT, target.pixelX, target.pixelY, nullptr) == MoveBlocked)
    {
        return true;
    }
    const bool inGlass = MapEntryType(particleMap[visit.y][visit.x]) == PT_GLAS;
    const bool intoGlass = MapEntryType(particleMap[target.pixelY][target.pixelX]) == PT_GLAS;
    if (inGlass == intoGlass)
    {
        return true;
    }
    float normalX, normalY;
    // A negative type asks for the border of the glass rather than for obstacles to photons.
    const int glassMode = std::numeric_limits<int>::min() | PT_PHOT;
    if (!SurfaceNormalOnPath(glassMode, photon.x, photon.y, photon.vx, photon.vy, normalX, normalY))
    {
        RemoveParticle(visit.index);
        return false;
    }
    const int band = PickWavelengthBand(photon.ctype);
    if (band == -1 || (photon.ctype & kAllWavelengths) == 0)
    {
        RemoveParticle(visit.index);
        return false;
    }
    float index = 1.9f - (band - 15) * 0.004666666666666667f;
    index *= index;
    if (intoGlass)
    {
        index = 1.0f / index;
    }
    const float ux = -normalX;
    const float uy = -normalY;
    const float cosine = photon.vx * ux + photon.vy * uy;
    const float radicand = index * index * (cosine * cosine - 1.0f) + 1.0f;
    if (radicand < 0.0f)
    {
        photon.vx -= 2.0f * cosine * ux;
        photon.vy -= 2.0f * cosine * uy;
        target.x = photon.x;
        target.y = photon.y;
        target.pixelX = visit.x;
        target.pixelY = visit.y;
        return true;
    }
    const float k = std::sqrt(radicand) - cosine * index;
    photon.vx = ux * k + photon.vx * index;
    photon.vy = uy * k + photon.vy * index;
    return true;
}

// An energy particle that could not move is caught by an empty pipe, or loses colours to what it hit
// and bounces off it.
void Simulation::BounceEnergyParticle(ParticleVisit& visit, const MoveTarget& target)
{
    Particle& particle = particles[visit.index];
    const int32_t hit =
        IsFieldPixel(target.pixelX, target.pixelY) ? particleMap[target.pixelY][target.pixelX] : 0;
    const int hitType = MapEntryType(hit);
    if (hitType == PT_PIPE || hitType == PT_PPIP)
    {
        Particle& pipe = particles[MapEntryIndex(hit)];
        if ((pipe.tmp & 0xFF) == 0)
        {
            pipe.tmp = (pipe.tmp & ~0xFF) | visit.type;
            pipe.temp = particle.temp;
            pipe.pavg0 = static_cast<float>(particle.tmp);
            pipe.pavg1 = static_cast<float>(particle.ctype);
            pipe.tmp2 = particle.life;
            RemoveParticle(visit.index);
            return;
        }
    }
    particle.ctype = FilterWavelengths(hitType, particle.ctype);
    float normalX, normalY;
    if (!SurfaceNormalOnPath(visit.type, particle.x, particle.y, particle.vx, particle.vy, normalX, normalY))
    {
        if (visit.type != PT_NEUT)
        {
            RemoveParticle(visit.index);
        }
        return;
    }
    if (particle.type == 0)
    {
        return;
    }
    const float along = particle.vx * normalX + particle.vy * normalY;
    particle.vx -= 2.0f * along * normalX;
    particle.vy -= 2.0f * along * normalY;
    if (visit.type == PT_PHOT && (particle.ctype & kAllWavelengths) == 0)
    {
        RemoveParticle(visit.index);
    }
}

// Whether MoveParticle would refuse the move at once and change nothing: a particle that is not energy
// meets, on another pixel of the field, something the move rules do not let it enter. Moves across the
// loop edges are left to MoveParticle, which wraps them.
inline bool Simulation::RefusesOutright(int index, int x, int y, int nx, int ny) const
{
    const int type = particles[index].type;
    return type > 0 && type < kElementSlots && !(elements[type].Properties & ELEM_ENERGY) &&
           RefusesOutrightAs(type, x, y, nx, ny);
}

// The same for a mover whose type the caller knows to be a valid type that is not energy: a powder or
// liquid in its move, whose refused and failed tries change neither its type nor anything else, so that
// it stays the visit's type until a move is made or the particle removed.
inline bool Simulation::RefusesOutrightAs(int type, int x, int y, int nx, int ny) const
{
    return edgeMode != EdgeLoop && (nx != x || ny != y) && IsFieldPixel(nx, ny) &&
           MoveRuleOnField(type, OccupantEntry(nx, ny), nx, ny) == MoveBlocked;
}

// Most moves of powders and liquids in a body of matter are refused: those are answered here,
// without entering the full move.
inline int Simulation::MoveUnlessRefused(int index, int x, int y, float newX, float newY)
{
    return RefusesOutright(index, x, y, RoundToPixel(newX), RoundToPixel(newY))
               ? 0
               : MoveParticle(index, x, y, newX, newY);
}

inline int Simulation::MoveUnlessRefusedAs(int type, int index, int x, int y, float newX, float newY)
{
    return RefusesOutrightAs(type, x, y, RoundToPixel(newX), RoundToPixel(newY))
               ? 0
               : MoveParticle(index, x, y, newX, newY);
}

// Solids bounce: mirrored in x first, then in y, losing speed by their collision factor.
void Simulation::MoveSolid(ParticleVisit& visit, const MoveTarget& target)
{
    Particle& particle = particles[visit.index];
    if (MoveUnlessRefused(visit.index, visit.x, visit.y, target.x, target.y) != 0 || particle.type == 0)
    {
        return;
    }
    const float collision = elements[visit.type].Collision;
    const int nearX = std::clamp(target.pixelX, visit.x - 2, visit.x + 2);
    const int nearY = std::clamp(target.pixelY, visit.y - 2, visit.y + 2);
    const int mirrorX =
        MoveUnlessRefused(visit.index, visit.x, visit.y, 2 * visit.x - nearX + 0.25f, nearY + 0.25f);
    if (mirrorX != 0 || particle.type == 0)
    {
        particle.vx *= collision;
        return;
    }
    const int mirrorY =
        MoveUnlessRefused(visit.index, visit.x, visit.y, nearX + 0.25f, 2 * visit.y - nearY + 0.25f);
    if (mirrorY != 0 || particle.type == 0)
    {
        particle.vy *= collision;
        return;
    }
    particle.vx *= collision;
    particle.vy *= collision;
}

void Simulation::MovePowderOrLiquid(ParticleVisit& visit, const MoveTarget& target, bool stuck)
{
    Particle& particle = particles[visit.index];
    const Element& element = elements[visit.type];
    const bool liquid = element.Falldown == 2;
    const int index = visit.index;
    if (waterEqualisation && liquid && Random() % 400 < 2 &&
        EqualiseLiquid(visit.x, visit.y, index, visit.y, particle.flags & kEqualisedFlag) == 0)
    {
        return;
    }
    // A refusal changes nothing, so until a full move is tried the pixel refused last is refused again:
    // a powder blocked straight below asks for that pixel twice. Inlined at each try: most tries are
    // refusals answered in a few instructions, which a call would double.
    bool refused = false;
    int refusedX = 0;
    int refusedY = 0;
    auto moved = [&](float newX, float newY) __attribute__((always_inline))
    {
        const int nx = RoundToPixel(newX);
        const int ny = RoundToPixel(newY);
        if ((refused && nx == refusedX && ny == refusedY) ||
            RefusesOutrightAs(visit.type, visit.x, visit.y, nx, ny))
        {
            refused = true;
            refusedX = nx;
            refusedY = ny;
            return false;
        }
        refused = false;
        return MoveParticle(index, visit.x, visit.y, newX, newY) != 0 || particle.type == 0;
    };
    auto slowed = [&]()
    {
        particle.vx *= element.Collision;
        particle.vy *= element.Collision;
    };
    if (moved(target.x, target.y))
    {
        return;
    }
    if (target.pixelX != visit.x && moved(target.x, target.clearY))
    {
        slowed();
        return;
    }
    if (target.pixelY != visit.y && moved(target.clearX, target.y))
    {
        slowed();
        return;
    }

    const int side = DrawSide();
    const bool pathClear = target.clearPixelX != visit.x || target.clearPixelY != visit.y;
    if ((pathClear || visit.emptyNeighbours != 0 || visit.otherNeighbours != 0) &&
        (std::fabs(particle.vx) > 0.01f || std::fabs(particle.vy) > 0.01f))
    {
        float a = side * particle.vx + particle.vy;
        float b = particle.vx - side * particle.vy;
        const float longest = std::max(std::fabs(a), std::fabs(b));
        a /= longest;
        b /= longest;
        if (moved(target.clearX + b, target.clearY + a) ||
            moved(target.clearX + side * a, target.clearY - side * b))
        {
            slowed();
            return;
        }
    }

    int flow = 0; // 1 moved, -1 removed, 0 no way found
    if (liquid)
    {
        const int reach = FlowReach(stuck, visit.otherNeighbours);
        if (gravity->running || gravityMode != 0 || particle.vy <= std::fabs(particle.vx))
        {
            flow = FlowAlongGravityNormal(visit, target, side, reach);
        }
        else
        {
            flow = ScanLiquidSideways(visit, target, side, ScanReach(visit.type, particle, reach));
        }
    }
    if (flow < 0)
    {
        return;
    }
    if (flow == 0)
    {
        if (target.clearPixelX == visit.x && target.clearPixelY == visit.y)
        {
            particle.flags |= kStuckFlag;
        }
        else
        {
            const int result = MoveUnlessRefused(index, visit.x, visit.y, target.clearX, target.clearY);
            if (particle.type == 0)
            {
                return;
            }
            if (result == 0)
            {
                particle.flags |= kStuckFlag;
            }
        }
    }
    slowed();
}

// Looks along the row for the nearest place the liquid can flow into, passing through its own kind.
// Returns 1 when it moved, -1 when the move removed it, 0 when no place was found.
int Simulation::ScanLiquidSideways(ParticleVisit& visit, const MoveTarget& target, int side, int reach)
{
    const int type = visit.type;
    const int index = visit.index;
    const int clearX = target.clearPixelX;
    const int clearY = target.clearPixelY;
    const int lowest = std::max(clearX - reach, 0);
    const int beyond = std::min(clearX + reach, kFieldWidth);
    for (int column = clearX + side; column >= lowest && column < beyond; column += side)
    {
        column = PassOwnLiquid(type, column, side, lowest, beyond, target.pixelY, clearY);
        if (column < lowest || column >= beyond)
        {
            break;
        }
        column = PassRefusedColumns(visit, column, side, lowest, beyond, target.pixelY, clearY);
        if (column < lowest || column >= beyond)
        {
            break;
        }
        int result = 0;
        if (!HoldsTypeInOpenCell(column, target.pixelY, type))
        {
            result = MoveUnlessRefusedAs(type, index, visit.x, visit.y, static_cast<float>(column), target.y);
        }
        if (result == 0 && target.pixelY != clearY && !HoldsTypeInOpenCell(column, clearY, type))
        {
            result =
                MoveUnlessRefusedAs(type, index, visit.x, visit.y, static_cast<float>(column), target.clearY);
        }
        if (particles[index].type == 0)
        {
            return -1;
        }
        if (result == 1)
        {
            FollowLiquidDown(index, type, reach);
            return particles[index].type == 0 ? -1 : 1;
        }
        if (result != 0)
        {
            return -1;
        }
        if (!IsFieldPixel(column, clearY) || MapEntryType(particleMap[clearY][column]) != type ||
            !OpensForLiquid(wallMap[clearY / kCellSize][column / kCellSize]))
        {
            return 0;
        }
    }
    return 0;
}

// Whether a liquid's sideways scan from column clearX meets only its own kind as far as it reaches: rows y
// and otherY hold type in open cells at every column it would pass, so it tries none and finds no place.
// The common case in a body of liquid, answered here four columns, one cell, at a time. Rows y and otherY
// are on the field, and so is clearX.
bool Simulation::ScanMeetsOnlyOwnLiquid(int type, int clearX, int side, int reach, int y, int otherY) const
{
    // The columns the scan steps through, as ScanLiquidSideways bounds them: none where the reach is not
    // positive. The side is a fresh draw, which a branch would mispredict at every other drop: each end
    // is the left scan's, moved by a distance kept only rightwards.
    const int rightwards = -static_cast<int>(side > 0);
    const int leftFirst = std::max(clearX - reach, 0);
    const int leftLast = clearX - 1;
    const int first = leftFirst + ((clearX + 1 - leftFirst) & rightwards);
    const int last = leftLast + ((std::min(clearX + reach, kFieldWidth) - 1 - leftLast) & rightwards);
    if (first > last)
    {
        return true;
    }
    const int32_t* row = particleMap[y];
    const int32_t* otherRow = particleMap[otherY];
    const uint8_t* walls = wallMap[static_cast<unsigned>(y) / kCellSize];
    const uint8_t* otherWalls = wallMap[static_cast<unsigned>(otherY) / kCellSize];
    const EntryLanes types = EntryLanes{} + static_cast<uint32_t>(type);
    // Nonzero where an entry's low byte is not type, or where a cell has a wall (an open cell has
    // WL_ERASE, 0).
    auto cellEntries = [&](unsigned cell) __attribute__((always_inline))
    {
        return (LoadEntryLanes(row + cell * kCellSize) ^ types) |
               (LoadEntryLanes(otherRow + cell * kCellSize) ^ types);
    };
    auto cellWalls = [&](unsigned cell) __attribute__((always_inline))
    {
        return walls[cell] | otherWalls[cell];
    };
    const unsigned firstCell = static_cast<unsigned>(first) / kCellSize;
    const unsigned lastCell = static_cast<unsigned>(last) / kCellSize;
    // The end cells count only their columns in reach; when both are one cell, either's columns are
    // asked, which can only send more scans the full way.
    EntryLanes mismatch = (cellEntries(firstCell) & kColumnsFrom[static_cast<unsigned>(first) % kCellSize]) |
                          (cellEntries(lastCell) & kColumnsUpTo[static_cast<unsigned>(last) % kCellSize]);
    uint32_t walled = cellWalls(firstCell) | cellWalls(lastCell);
    for (unsigned cell = firstCell + 1; cell < lastCell; cell++)
    {
        mismatch |= cellEntries(cell);
        walled |= cellWalls(cell);
    }
    // The walls join the same fold: one test for nearly every drop at rest, where a second cost more.
    mismatch &= 0xFF;
    uint64_t halves[2];
    std::memcpy(halves, &mismatch, sizeof halves);
    return (halves[0] | halves[1] | walled) == 0;
}

// The first column from column on (stepping by side, within lowest..beyond - 1) where the scan has
// something to try: where row y, or row otherY when it differs, does not hold type in an open cell. In
// between there is nothing to try, and the scan goes on: the common case in a body of liquid, which is
// passed a window of columns at a time before the last columns are looked at one by one.
int Simulation::PassOwnLiquid(int type, int column, int side, int lowest, int beyond, int y, int otherY) const
{
    if (column < lowest || column >= beyond || !IsFieldPixel(column, y) || !IsFieldPixel(column, otherY))
    {
        return column;
    }
    const int32_t* row = particleMap[y];
    const int32_t* otherRow = particleMap[otherY];
    const uint8_t* walls = wallMap[static_cast<unsigned>(y) / kCellSize];
    const uint8_t* otherWalls = wallMap[static_cast<unsigned>(otherY) / kCellSize];
    // Zero where both rows hold type in an open cell at the column: the type is an entry's low byte, and
    // an open cell has no wall (WL_ERASE is 0). Columns are on the field here.
    auto mismatch = [&](int at)
    {
        const unsigned cell = static_cast<unsigned>(at) / kCellSize;
        return (static_cast<uint32_t>((row[at] ^ type) | (otherRow[at] ^ type)) & 0xFF) | walls[cell] |
               otherWalls[cell];
    };
    // A window lies in three cells at most: those of its first, fifth and last column.
    auto windowHolds = [&](int first)
    {
        const unsigned cell = static_cast<unsigned>(first) / kCellSize;
        const unsigned lastCell = static_cast<unsigned>(first + kPassWindow - 1) / kCellSize;
        const uint64_t walled = walls[cell] | walls[cell + 1] | walls[lastCell] | otherWalls[cell] |
                                otherWalls[cell + 1] | otherWalls[lastCell];
        // Two entries a word: the type in both low bytes.
        const uint64_t types = static_cast<uint64_t>(type) * 0x100000001u;
        uint64_t any = 0;
        for (int at = first; at < first + kPassWindow; at += 2)
        {
            uint64_t pair, otherPair;
            std::memcpy(&pair, row + at, sizeof pair);
            std::memcpy(&otherPair, otherRow + at, sizeof otherPair);
            any |= (pair ^ types) | (otherPair ^ types);
        }
        return ((any & 0x000000FF000000FFu) | walled) == 0;
    };
    // Right beside the particle the scan most often meets other matter at once.
    if (mismatch(column) != 0)
    {
        return column;
    }
    column += side;
    for (;;)
    {
        const int first = side > 0 ? column : column - (kPassWindow - 1);
        if (first < lowest || first + kPassWindow > beyond || !windowHolds(first))
        {
            break;
        }
        column += side * kPassWindow;
    }
    while (column >= lowest && column < beyond && mismatch(column) == 0)
    {
        column += side;
    }
    return column;
}

// The first column from column on (as PassOwnLiquid steps) where the scan may act: columns where row
// otherY holds the liquid in an open cell, and row y holds it too or refuses the particle outright,
// change nothing and the scan goes on past them. Liquid resting on a powder meets such a column at every
// step, which is answered here without entering the scan's full try, the four columns of a cell at once
// where the cell lies wholly in reach.
int Simulation::PassRefusedColumns(const ParticleVisit& visit, int column, int side, int lowest, int beyond,
                                   int y, int otherY) const
{
    if (column < lowest || column >= beyond || !IsFieldPixel(column, y) || !IsFieldPixel(column, otherY))
    {
        return column;
    }
    // A refusal changes nothing, so the mover's type stays what it was at the first column.
    const int type = visit.type;
    const int mover = particles[visit.index].type;
    const bool refusable = edgeMode != EdgeLoop && mover > 0 && mover < kElementSlots &&
                           !(elements[mover].Properties & ELEM_ENERGY);
    // A move to the particle's own pixel is never refused outright.
    const int ownColumn = y == visit.y ? visit.x : -1;
    const int32_t* row = particleMap[y];
    const int32_t* otherRow = particleMap[otherY];
    const uint8_t* walls = wallMap[static_cast<unsigned>(y) / kCellSize];
    const uint8_t* otherWalls = wallMap[static_cast<unsigned>(otherY) / kCellSize];
    // Columns lowest..beyond - 1 are on the field; stepping by one from inside, the scan ends on stop.
    const int stop = side > 0 ? beyond : lowest - 1;
    const uint8_t* rules = refusable ? moveTable[mover] : nullptr;
    auto passesColumn = [&](int at) __attribute__((always_inline))
    {
        const unsigned cell = static_cast<unsigned>(at) / kCellSize;
        if (MapEntryType(otherRow[at]) != type || otherWalls[cell] != WL_ERASE)
        {
            return false;
        }
        const int32_t entry = row[at];
        const int wall = walls[cell];
        if (MapEntryType(entry) == type && wall == WL_ERASE)
        {
            return true;
        }
        if (!refusable || at == ownColumn)
        {
            return false;
        }
        // Liquid on the floor of the field meets a solid wall below it at every column.
        if (WallBlocksEveryType(wall))
        {
            return true;
        }
        // MoveRuleOnField's answer, its common cases here: an open cell and a plain rule.
        const bool open = wall == WL_ERASE;
        const int occupant = OccupantType(entry);
        const int rule = rules[occupant];
        return open && rule != MoveSpecial
                   ? rule == MoveBlocked
                   : RefusedByRareRule(mover, (entry & ~0xFF) | occupant, at, y, rule);
    };
    // Whether passesColumn holds for all four columns of the cell, answered at once for its common cases:
    // the liquid in an open cell in row otherY, and in row y a solid wall, or in an open cell the liquid
    // or occupants whose plain rule refuses the particle. False where a column needs a closer look.
    const EntryLanes types = EntryLanes{} + static_cast<uint32_t>(type);
    auto cellPasses = [&](unsigned cell) __attribute__((always_inline))
    {
        const int32_t* entries = row + cell * kCellSize;
        if (otherWalls[cell] != WL_ERASE ||
            !NoLaneSet((LoadEntryLanes(otherRow + cell * kCellSize) ^ types) & 0xFF))
        {
            return false;
        }
        const int wall = walls[cell];
        if (wall != WL_ERASE)
        {
            return WallBlocksEveryType(wall);
        }
        for (int lane = 0; lane < kCellSize; lane++)
        {
            const int32_t entry = entries[lane];
            if (MapEntryType(entry) != type && rules[OccupantType(entry)] != 0)
            {
                return false;
            }
        }
        return true;
    };
    // The place in its cell of the first column the scan meets there, and the cell of the particle's own
    // column, which is looked at alone.
    const unsigned entryPlace = side > 0 ? 0 : kCellSize - 1;
    const int ownCell = ownColumn >= 0 ? ownColumn / kCellSize : -1;
    auto cellInReach = [&](int at)
    { return side > 0 ? at + (kCellSize - 1) < beyond : at - (kCellSize - 1) >= lowest; };
    for (; column != stop; column += side)
    {
        if (refusable && static_cast<unsigned>(column) % kCellSize == entryPlace)
        {
            while (cellInReach(column) && column / kCellSize != ownCell &&
                   cellPasses(static_cast<unsigned>(column) / kCellSize))
            {
                column += side * kCellSize;
            }
            if (column == stop)
            {
                break;
            }
        }
        if (!passesColumn(column))
        {
            break;
        }
    }
    return column;
}

bool Simulation::RefusedByRareRule(int type, int32_t current, int x, int y, int rule) const
{
    return ClassifyRareMove(type, current, x, y, rule) == MoveBlocked;
}

// After a sideways move, the liquid drops through its own kind as far as it can.
void Simulation::FollowLiquidDown(int index, int type, int reach)
{
    Particle& particle = particles[index];
    const int direction = particle.vy > 0.0f ? 1 : -1;
    const int fx = RoundToPixel(particle.x);
    const int fy = RoundToPixel(particle.y);
    for (int row = fy + direction; row >= 0 && row < kFieldHeight && row >= fy - reach && row < fy + reach;
         row += direction)
    {
        if (HoldsTypeInOpenCell(fx, row, type))
        {
            continue;
        }
        const int result = MoveUnlessRefused(index, fx, fy, static_cast<float>(fx), static_cast<float>(row));
        if (result != 0 || particle.type == 0 || MapEntryType(particleMap[row][fx]) != type ||
            !OpensForLiquid(wallMap[row / kCellSize][fx / kCellSize]))
        {
            return;
        }
    }
}

void Simulation::GravityAtPixel(int type, int x, int y, float& gx, float& gy) const
{
    ModeGravity(elements[type].Gravity, x, y, gx, gy);
    gx += gravityX[y / kCellSize][x / kCellSize];
    gy += gravityY[y / kCellSize][x / kCellSize];
}

// Liquids under any other gravity than plain downward flow across the gravity direction, then fall.
// Returns 1 when it moved, -1 when the move removed it, 0 when no place was found.
int Simulation::FlowAlongGravityNormal(ParticleVisit& visit, const MoveTarget& target, int side, int reach)
{
    Particle& particle = particles[visit.index];
    const int type = visit.type;
    const float gx = visit.gravityX;
    const float gy = visit.gravityY;
    if (!(std::fabs(gx * particle.vx + gy * particle.vy) > std::fabs(gy * particle.vx - gx * particle.vy)))
    {
        return 0;
    }
    float x = target.clearX;
    float y = target.clearY;
    float previousX = 0.0f;
    float previousY = 0.0f;
    int step = 0;
    bool flowed = false;
    for (; step < reach && !flowed; step++)
    {
        const int fromX = RoundToPixel(x);
        const int fromY = RoundToPixel(y);
        if (!IsFieldPixel(fromX, fromY))
        {
            return 0;
        }
        float pullX, pullY;
        GravityAtPixel(type, fromX, fromY, pullX, pullY);
        const float strongest = std::max(std::fabs(pullX), std::fabs(pullY));
        if (strongest < 0.0001f)
        {
            return 0;
        }
        pullX /= strongest;
        pullY /= strongest;
        const float directionX = step == 0 ? pullX : 2.0f * pullX - previousX;
        const float directionY = step == 0 ? pullY : 2.0f * pullY - previousY;
        previousX = pullX;
        previousY = pullY;
        x += side * directionY;
        y -= side * directionX;
        const int px = RoundToPixel(x);
        const int py = RoundToPixel(y);
        if (!IsFieldPixel(px, py))
        {
            return 0;
        }
        if (HoldsTypeInOpenCell(px, py, type))
        {
            continue;
        }
        const int result = MoveUnlessRefused(visit.index, visit.x, visit.y, x, y);
        if (particle.type == 0 || result < 0)
        {
            return -1;
        }
        if (result == 1)
        {
            flowed = true;
        }
        else if (MapEntryType(particleMap[py][px]) != type ||
                 wallMap[py / kCellSize][px / kCellSize] != WL_STRM)
        {
            return 0;
        }
    }
    if (!flowed)
    {
        return 0;
    }
    for (; step < reach; step++)
    {
        const int fromX = RoundToPixel(particle.x);
        const int fromY = RoundToPixel(particle.y);
        float pullX, pullY;
        GravityAtPixel(type, fromX, fromY, pullX, pullY);
        const float strongest = std::max(std::fabs(pullX), std::fabs(pullY));
        if (strongest < 0.0001f)
        {
            break;
        }
        x += pullX / strongest;
        y += pullY / strongest;
        const int px = RoundToPixel(x);
        const int py = RoundToPixel(y);
        if (!IsFieldPixel(px, py))
        {
            break;
        }
        if (HoldsTypeInOpenCell(px, py, type))
        {
            continue;
        }
        const int result = MoveUnlessRefused(visit.index, fromX, fromY, x, y);
        if (particle.type == 0)
        {
            return -1;
        }
        if (result != 0 || MapEntryType(particleMap[py][px]) != type ||
            wallMap[py / kCellSize][px / kCellSize] != WL_STRM)
        {
            break;
        }
    }
    return 1;
}
