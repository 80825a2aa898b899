// The movement step: each particle moves by its velocity at every visit of the particle pass.
//
// The rules, each followed by the shortcuts that answer as it would:
//   MoveParticleByVelocity, FindMoveTarget   the target the velocity reaches, and the move by kind;
//   MoveFigure                               figures go where their velocity takes them;
//   MoveEnergyParticle, RefractPhoton,       energy particles pass, bend in glass, or bounce;
//     BounceEnergyParticle
//   MoveSolid                                solids bounce;
//   MovePowderOrLiquid                       powders and liquids slide aside, liquids flow;
//     ReadMoveFacts                          the facts of the shortcut below, once per pass;
//     SettlesWithoutMoveTarget,              shortcut: the slow moves of a pile or a body of liquid,
//       ScanSettlingLiquidSideways           without building a move target;
//   FlowAlongGravityNormal                   liquids under any other gravity than plain downward.
// Tries that the move rules refuse outright are answered in MovementStep.h without entering
// MoveParticle; the liquids' sideways scan and its shortcuts are in LiquidSidewaysScan.cpp.

#include "physics/movement/MovementStep.h"

#include "physics/Simulation.h"
#include "physics/air/NewtonianGravity.h"
#include "physics/frame/ParticleVisit.h"
#include "physics/particles/ParticleFlags.h"
#include "physics/particles/ParticlePixel.h"
#include "physics/particles/PixelRounding.h"
#include "physics/tables/ElementIds.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace
{
constexpr float kSearchStep = 2.0f;
constexpr float kMaxSpeed = 10000.0f;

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

// Whether a liquid that found no way along its velocity flows across the gravity rather than scanning its
// rows sideways: under any other gravity than plain downward, or unless it moves mostly downward.
inline bool Simulation::FlowsAcrossGravity(float vx, float vy) const
{
    return gravity->running || gravityMode != 0 || vy <= std::fabs(vx);
}

// Powders and liquids go where their velocity takes them, or as far along it as they can; failing that,
// they slide to one side of it, a side drawn afresh each time, and liquids flow. SettlesWithoutMoveTarget,
// below, answers the commonest moves before a target is built.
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
        if (FlowsAcrossGravity(particle.vx, particle.vy))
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

// The facts SettlesWithoutMoveTarget reads for the type: whether MoveParticleByVelocity hands it to
// MovePowderOrLiquid (it falls, and is neither energy nor a figure), and as a powder or a liquid; and the
// share of its velocity that move leaves it when it comes to rest. ReadVisitFacts asks it for every type.
void Simulation::ReadMoveFacts(int type, VisitFacts& facts) const
{
    const Element& element = elements[type];
    if (element.Falldown == 0 || (element.Properties & ELEM_ENERGY) || IsStickFigure(type))
    {
        facts.settling = VisitFacts::Settling::None;
    }
    else
    {
        facts.settling = element.Falldown == 2 ? VisitFacts::Settling::Liquid : VisitFacts::Settling::Powder;
    }
    facts.collision = element.Collision;
}

// Shortcut of MovePowderOrLiquid. Most powder and liquid particles of a pile or a body of liquid move
// slowly, and make one of two moves every frame, answered here the way MovePowderOrLiquid would without
// building a move target, which walks the velocity and rounds four positions:
// - the velocity ends on the particle's own pixel, which it takes;
// - among its own kind, the velocity points at a pixel straight above or below that refuses it: both
//   tries meet that one pixel, the particle draws its side and finds no way around; a liquid then scans
//   its rows sideways (ScanMeetsOnlyOwnLiquid answers the commonest scan, among its own kind). Unless the
//   scan took it away, it stays stuck, slowed.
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
        !RulesRefuseOnField(visit.type, targetX, targetY) || (liquid && FlowsAcrossGravity(vx, vy)))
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
