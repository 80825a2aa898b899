/*
 * Finds the surface a light particle hits and creates the photons that contacts give off.
 * SurfaceNormalOnPath samples the flight until a surface cell appears, and SurfaceNormal then
 * sends two walkers along the boundary with NextSurfaceCell. BlocksMove defines what counts as an
 * obstacle, so a negative type traces the edge of glass. Both Emit methods work out a direction
 * and spectrum and leave the slot, map and count updates to SpawnPhoton. ContactPass calls them
 * before the mover's position changes, so they see the pixel it is leaving.
 */
#include "physics/Simulation.h"
#include "physics/movement/NeighbourDirections.h"
#include "physics/particles/ParticlePixel.h"
#include "physics/particles/PixelRounding.h"
#include "physics/tables/ElementIds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace
{
constexpr int kWavelengthBands = 30;
constexpr int kBandWindowBits = 0x1F;
constexpr int kSurfaceWalkPasses = 10;
constexpr int kSurfaceWalkMinSteps = 2;
constexpr int kPathPositions = 20;
constexpr float kPathStep = 0.0625f;
constexpr int kPhotonLife = 680;
constexpr double kGlowOffset = 0.3;
constexpr double kGlowBandBase = 273.0;
constexpr int kGlowHighestBand = 25;
// Bits 7 to 11, five adjacent bands; PickWavelengthBand leaves them uncut and returns 9.
constexpr int kCherenkovWavelengths = 0xF80;
constexpr float kCherenkovMinSpeed = 1.44f;
constexpr float kCherenkovTurn = 2.5f;
constexpr float kCherenkovSpeed = 1.269f;
} // namespace

bool Simulation::IsSurfaceCell(int type, int x, int y) const
{
    // Farther out, a pixel and all its neighbours are alike: all obstacles, or (glass) none.
    if (x < -1 || x > kFieldWidth || y < -1 || y > kFieldHeight)
    {
        return false;
    }
    return BlocksMove(type, x, y) && (!BlocksMove(type, x, y - 1) || !BlocksMove(type, x, y + 1) ||
                                      !BlocksMove(type, x - 1, y) || !BlocksMove(type, x + 1, y));
}

bool Simulation::NextSurfaceCell(int type, int& x, int& y, int mask, int& lastDir) const
{
    // Keeps the start at least one pixel inside the field, so a single step cannot leave it.
    if (x < 1 || x > kFieldWidth - 2 || y < 1 || y > kFieldHeight - 2)
    {
        return false;
    }
    int firstDir = 0;
    if (lastDir != -1)
    {
        // Later steps try the previous direction first and are limited to the turns its mask
        // allows, which keeps a walker from doubling back. From direction 6 the order is 6, 7, 0,
        // 1 and so on. Position and lastDir change only when a step succeeds.
        firstDir = lastDir;
        mask &= kTurnMasks[lastDir & 7];
    }
    for (int k = 0; k < kDirectionCount; k++)
    {
        int d = (firstDir + k) & 7;
        if ((mask >> d & 1) && IsSurfaceCell(type, x + kDirectionDx[d], y + kDirectionDy[d]))
        {
            x += kDirectionDx[d];
            y += kDirectionDy[d];
            lastDir = d;
            return true;
        }
    }
    return false;
}

bool Simulation::SurfaceNormal(int type, int x, int y, float dx, float dy, float& nx, float& ny) const
{
    if ((dx == 0 && dy == 0) || !IsSurfaceCell(type, x, y))
    {
        return false;
    }
    // Two walkers go along the surface in the two directions across the arrival direction; the line
    // between where they end is the surface.
    struct Walker
    {
        int x, y, mask, lastDir;
        bool active;
    };
    Walker walkers[2] = {{x, y, DirectionMask(-dy, dx), -1, true}, {x, y, DirectionMask(dy, -dx), -1, true}};
    int steps = 0;
    for (int pass = 0; pass < kSurfaceWalkPasses && (walkers[0].active || walkers[1].active); pass++)
    {
        for (Walker& walker : walkers)
        {
            if (!walker.active)
            {
                continue;
            }
            if (NextSurfaceCell(type, walker.x, walker.y, walker.mask, walker.lastDir))
            {
                steps++;
            }
            else
            {
                walker.active = false;
            }
        }
    }
    const Walker& a = walkers[0];
    const Walker& b = walkers[1];
    // Steps of both walkers count together, and three are the least that give a usable line.
    // Distinct end points also keep the division below from using zero.
    if (steps <= kSurfaceWalkMinSteps || (a.x == b.x && a.y == b.y))
    {
        return false;
    }
    float distance = std::sqrt(static_cast<float>((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y)));
    // This is the line from a to b turned by a right angle. For a particle falling onto a flat
    // floor at x 50, the walkers end at 40 and 60, giving (0, -1), which points back up.
    nx = static_cast<float>(b.y - a.y) / distance;
    ny = -static_cast<float>(b.x - a.x) / distance;
    return true;
}

bool Simulation::SurfaceNormalOnPath(int type, float x, float y, float dx, float dy, float& nx, float& ny)
{
    float stepX = dx * kPathStep;
    float stepY = dy * kPathStep;
    // Samples lie a sixteenth of the movement apart, so the twentieth is at 19/16, slightly past
    // one full move.
    for (int position = 0; position < kPathPositions; position++)
    {
        int px = RoundToPixel(x);
        int py = RoundToPixel(y);
        if (IsSurfaceCell(type, px, py))
        {
            if (type == PT_PHOT)
            {
                SparkPscnAt(px, py);
            }
            // The first surface cell decides: if no normal can be found there, the search fails
            // instead of trying later positions.
            return SurfaceNormal(type, px, py, stepX, stepY, nx, ny);
        }
        x += stepX;
        y += stepY;
    }
    return false;
}

int Simulation::PickWavelengthBand(int& wavelengths)
{
    if (wavelengths == 0)
    {
        return -1;
    }
    int lowest = kWavelengthBands;
    int highest = 0;
    for (int bit = 0; bit < kWavelengthBands; bit++)
    {
        if (static_cast<uint32_t>(wavelengths) >> bit & 1)
        {
            lowest = std::min(lowest, bit);
            highest = std::max(highest, bit);
        }
    }
    if (highest - lowest > 4)
    {
        // A wide spectrum is cut to a random five-bit window within it, so that white light disperses.
        int windowStart = lowest + Random() % (highest - lowest - 3);
        wavelengths &= kBandWindowBits << windowStart;
        return windowStart + 2;
    }
    return (highest + lowest) >> 1;
}

void Simulation::SpawnPhoton(float x, float y, float vx, float vy, float temp, int wavelengths)
{
    int px = RoundToPixel(x);
    int py = RoundToPixel(y);
    if (freeHead < 0 || freeHead >= kMaxParticles || !IsFieldPixel(px, py))
    {
        return;
    }
    int slot = freeHead;
    // A free slot keeps the index of the next free one in life, so this must be read before the
    // slot is reset.
    freeHead = particles[slot].life;
    highestIndex = std::max(highestIndex, slot);
    Particle& photon = particles[slot];
    photon = Particle{};
    photon.type = PT_PHOT;
    photon.life = kPhotonLife;
    photon.ctype = wavelengths;
    photon.x = x;
    photon.y = y;
    photon.vx = vx;
    photon.vy = vy;
    photon.temp = temp;
    photonMap[py][px] = PackMapEntry(PT_PHOT, slot);
    // Kept current so that the counts agree with the field between frames, as for every other creation.
    typeCounts[PT_PHOT]++;
}

void Simulation::EmitGlowPhoton(int index)
{
    if (freeHead == -1)
    {
        return;
    }
    const Particle& photon = particles[index];
    bool leftSide = Random() % 2 == 0;
    double side = leftSide ? kGlowOffset : -kGlowOffset;
    // The offset is at right angles to the flight and grows with speed: a velocity of (3, 0)
    // shifts y by 0.9. The shifted point must itself lie on glow, so a photon only just entering
    // often emits nothing.
    float x = static_cast<float>(photon.x + photon.vy * side);
    float y = static_cast<float>(photon.y - photon.vx * side);
    int px = RoundToPixel(x);
    int py = RoundToPixel(y);
    if (!IsFieldPixel(px, py) || MapEntryType(particleMap[py][px]) != PT_GLOW)
    {
        return;
    }
    float glowTemp = particles[MapEntryIndex(particleMap[py][px])].temp;
    double band = (glowTemp - kGlowBandBase) * 0.25;
    // Hotter glow starts at a higher band: 313 gives 10. The cap at 25 keeps the five bits within
    // band 29 and is applied before the cast, so extreme temperatures cannot overflow it.
    int lowestBand = band > 0.0 ? static_cast<int>(std::min(band, static_cast<double>(kGlowHighestBand))) : 0;
    SpawnPhoton(x, y, photon.vx, photon.vy, glowTemp, kBandWindowBits << lowestBand);
}

void Simulation::EmitCherenkovPhoton(int index)
{
    if (freeHead == -1)
    {
        return;
    }
    const Particle& neutron = particles[index];
    int px, py;
    if (!PixelOfParticle(neutron, px, py) || MapEntryType(particleMap[py][px]) != PT_GLAS ||
        !(std::sqrt(neutron.vx * neutron.vx + neutron.vy * neutron.vy) >= kCherenkovMinSpeed))
    {
        return;
    }
    float glassTemp = particles[MapEntryIndex(particleMap[py][px])].temp;
    bool leftSide = Random() % 2 == 0;
    float turn = leftSide ? kCherenkovTurn : -kCherenkovTurn;
    // Adds 2.5 times the perpendicular, about 68 degrees to one side, then scales to a fixed
    // speed: (2, 0) becomes (2, -5) and then roughly (0.47, -1.18). The minimum speed checked
    // above rules out a zero length in the division.
    float vx = neutron.vx + neutron.vy * turn;
    float vy = neutron.vy - neutron.vx * turn;
    float scale = kCherenkovSpeed / std::sqrt(vx * vx + vy * vy);
    SpawnPhoton(neutron.x, neutron.y, vx * scale, vy * scale, glassTemp, kCherenkovWavelengths);
}
