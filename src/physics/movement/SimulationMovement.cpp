/*
 * Carries out a single particle move, from the requested position to the updated pixel maps.
 * MoveParticle rounds and wraps the target, then TryMove classifies it and hands over to a
 * blocked, pass or swap contact, which may heat, convert, displace or remove particles. Only after
 * the contact agrees does MoveParticle write the position and move the mover's map entry. Contacts
 * therefore run while the mover still has its old coordinates, and they share the particle array
 * and both maps with the caller, so the order of map writes matters.
 */
#include "physics/Simulation.h"
#include "physics/element_types/Element_FILT.h"
#include "physics/element_types/Element_HSWC.h"
#include "physics/element_types/Element_PRTI.h"
#include "physics/heat/TemperatureRange.h"
#include "physics/particles/ParticlePixel.h"
#include "physics/particles/PixelRounding.h"
#include "physics/tables/ElementIds.h"
#include "platform/MathHelpers.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace
{
constexpr int kInteriorLeft = kFieldMargin;
constexpr int kInteriorRight = kFieldWidth - kFieldMargin - 1;
constexpr int kInteriorTop = kFieldMargin;
constexpr int kInteriorBottom = kFieldHeight - kFieldMargin - 1;

constexpr int kBlockedBrassChance = 1073741823; // about one in two
constexpr int kGlowChance = 71582787;           // about one in 30
constexpr int kCherenkovChance = 214748364;     // about one in ten
constexpr float kInvisiblePressure = 4.0f;
constexpr int kGlowLife = 120;
constexpr int kDeuteriumLifeLimit = 6000;
constexpr int kVibraniumCharge = 20;

enum ContactResult
{
    NoMove = 0,
    Moves = 1,
};

bool InInterior(int x, int y)
{
    return x >= kInteriorLeft && x <= kInteriorRight && y >= kInteriorTop && y <= kInteriorBottom;
}

bool IsClone(int type)
{
    return type == PT_CLNE || type == PT_PCLN || type == PT_BCLN || type == PT_PBCN;
}

bool IsBizarre(int type)
{
    return type == PT_BIZR || type == PT_BIZRG || type == PT_BIZRS;
}

int WrappingAdd(int value, int amount)
{
    // Unsigned arithmetic wraps where signed overflow would be undefined: 2147483647 plus 20 gives
    // -2147483629.
    return static_cast<int>(static_cast<uint32_t>(value) + static_cast<uint32_t>(amount));
}
} // namespace

// Returns 1 when the move was accepted, 0 when it was refused and -1 when the particle left the
// interior and was removed. A 0 does not mean the particle still exists: an absorbing occupant or
// a portal may have removed it during the contact, so its type must be checked before further use.
int Simulation::MoveParticle(int index, int x, int y, float newX, float newY)
{
    int nx = RoundToPixel(newX);
    int ny = RoundToPixel(newY);
    if (edgeMode == EdgeLoop)
    {
        // Wrapping is decided on the rounded pixel, the same value the interior test uses, and the
        // pixel is recomputed because the wrapped position may round differently.
        if (nx < kInteriorLeft || nx > kInteriorRight)
        {
            newX = WrapIntoLoop(newX, kLoopWidth);
            nx = RoundToPixel(newX);
        }
        if (ny < kInteriorTop || ny > kInteriorBottom)
        {
            newY = WrapIntoLoop(newY, kLoopHeight);
            ny = RoundToPixel(newY);
        }
    }
    Particle& mover = particles[index];
    if (mover.type == 0 || TryMove(index, x, y, nx, ny) == NoMove)
    {
        return 0;
    }
    // Position is stored even for a move within one pixel, so slow particles add up fractions
    // until they reach the next pixel.
    mover.x = newX;
    mover.y = newY;
    if (nx == x && ny == y)
    {
        return 1;
    }
    if (IsFieldPixel(x, y))
    {
        // The entry is cleared only if it still names this particle. A swap may already have put
        // the displaced occupant on this pixel, and clearing without the test would erase that
        // particle from the map.
        if (particleMap[y][x] != 0 && MapEntryIndex(particleMap[y][x]) == index)
        {
            particleMap[y][x] = 0;
        }
        else if (photonMap[y][x] != 0 && MapEntryIndex(photonMap[y][x]) == index)
        {
            photonMap[y][x] = 0;
        }
    }
    // Tested after the old map entry is gone. TryMove accepts targets off the field without a
    // contact, so this is where such particles end.
    if (!InInterior(nx, ny))
    {
        RemoveParticle(index);
        return -1;
    }
    // A contact may have changed the mover's type, even into nothing.
    int type = mover.type;
    // The map is chosen by the type after the contact: a photon that became a neutron stays in the
    // photon map, while a type without the energy property goes to the particle map.
    if (elements[type].Properties & ELEM_ENERGY)
    {
        photonMap[ny][nx] = PackMapEntry(type, index);
    }
    else if (type != 0)
    {
        particleMap[ny][nx] = PackMapEntry(type, index);
    }
    return 1;
}

int Simulation::TryMove(int index, int x, int y, int newX, int newY)
{
    // Staying on the pixel needs no contact, and a target off the field has no map entry to look
    // up, so both are accepted before classification.
    if ((newX == x && newY == y) || !IsFieldPixel(newX, newY))
    {
        return Moves;
    }
    int32_t occupant = 0;
    switch (ClassifyMove(particles[index].type, newX, newY, &occupant))
    {
    case MoveSwap:
        return ContactSwap(index, x, y, newX, newY, occupant);
    case MovePass:
        return ContactPass(index, x, y, newX, newY, occupant);
    default:
        // Also takes a MoveSpecial that no case resolved, so an undecided rule counts as an
        // obstacle.
        return ContactBlocked(index, x, y, newX, newY, occupant);
    }
}

int Simulation::ContactBlocked(int index, int x, int y, int nx, int ny, int32_t occupant)
{
    Particle& mover = particles[index];
    int occupantType = MapEntryType(occupant);
    Particle& target = particles[MapEntryIndex(occupant)];
    // Light goes through brass half the time, and always once it is inside.
    if (mover.type == PT_PHOT && ((occupantType == PT_BMTL && Random() < kBlockedBrassChance) ||
                                  (IsFieldPixel(x, y) && MapEntryType(particleMap[y][x]) == PT_BMTL)))
    {
        return ContactPass(index, x, y, nx, ny, occupant);
    }
    // Matter simply stops; everything below concerns energy particles, which act on what they hit
    // even though they do not enter.
    if (!(elements[mover.type].Properties & ELEM_ENERGY))
    {
        return NoMove;
    }
    if (mover.type == PT_PHOT && !legacyEnable)
    {
        // Nothing there: a wall stopped the photon.
        if (occupantType == 0)
        {
            return NoMove;
        }
        // Coal takes the photon's full temperature first, so the averaging below then finds two
        // equal values.
        if (occupantType == PT_BCOL || occupantType == PT_COAL)
        {
            target.temp = mover.temp;
        }
        if (elements[occupantType].HeatConduct != 0)
        {
            if (Element_HSWC::BlocksHeat(occupantType, target) || occupantType == PT_FILT)
            {
                return NoMove;
            }
            // Both sides get the mean: a photon at 400 hitting something at 300 leaves both at
            // 350.
            float shared = ClampTemperature((mover.temp + target.temp) * 0.5f);
            mover.temp = shared;
            target.temp = shared;
        }
    }
    // A clone without a set type learns the electron or neutron that hits it; one that already has
    // a type keeps it.
    if ((mover.type == PT_ELEC || mover.type == PT_NEUT) && IsClone(occupantType) && target.ctype == 0)
    {
        target.ctype = mover.type;
    }
    if (occupantType == PT_PRTI)
    {
        // The mover may be gone after this call, yet the result is still NoMove, so MoveParticle
        // touches neither its position nor the maps.
        CaptureInPortal(index, x, y, nx, ny, target);
    }
    return NoMove;
}

void Simulation::CaptureInPortal(int index, int x, int y, int nx, int ny, Particle& portal)
{
    int direction = 0;
    for (int d = 0; d < kPortalDirections; d++)
    {
        // Only signs are compared, because a fast mover can arrive from several pixels away: from
        // x 8 to a portal at 11 the difference is -3, which matches a direction of -1. Without any
        // match, direction 0 is used.
        if (SignOf(static_cast<float>(x - nx)) == SignOf(static_cast<float>(portalDx[d])) &&
            SignOf(static_cast<float>(y - ny)) == SignOf(static_cast<float>(portalDy[d])))
        {
            direction = d;
            break;
        }
    }
    int channel = Element_PRTI::Channel(portal.temp);
    portal.tmp = channel;
    for (Particle& stored : portalStore[channel][direction])
    {
        if (stored.type == 0)
        {
            // The copy has to come before the removal, which gives up the slot. If no stored entry
            // is free, the loop ends without a change and the mover is just blocked.
            stored = particles[index];
            // Freed at once, so that the field never holds a dead slot that its map still names.
            RemoveParticle(index);
            return;
        }
    }
}

int Simulation::ContactPass(int index, int x, int y, int nx, int ny, int32_t occupant)
{
    Particle& mover = particles[index];
    int occupantType = MapEntryType(occupant);
    int occupantIndex = MapEntryIndex(occupant);
    Particle& target = particles[occupantIndex];
    // The type is read once here, so a mover converted in one case does not go on to the case of
    // its new type.
    switch (mover.type)
    {
    case PT_PHOT:
        if (occupantType == PT_GLOW && target.life == 0)
        {
            if (Random() <= kGlowChance)
            {
                // A nonzero life keeps this glow particle from being triggered again until it is
                // back at 0, even if no photon is emitted below.
                target.life = kGlowLife;
                EmitGlowPhoton(index);
            }
        }
        else if (occupantType == PT_FILT)
        {
            mover.ctype = Element_FILT::FilterWavelengths(target, mover.ctype);
        }
        else if (occupantType == PT_INVIS)
        {
            float cellPressure = pressure[ny / kCellSize][nx / kCellSize];
            // The table lets photons into INVIS at any pressure; from -4 to 4 inclusive, where
            // other movers are stopped by ClassifyRareMove, the photon turns into a neutron.
            if (cellPressure >= -kInvisiblePressure && cellPressure <= kInvisiblePressure)
            {
                ChangeParticleType(index, x, y, PT_NEUT);
                mover.ctype = 0;
            }
        }
        else if (IsBizarre(occupantType))
        {
            ChangeParticleType(index, x, y, PT_ELEC);
            mover.ctype = 0;
        }
        else if (occupantType == PT_H2 && !(target.tmp & 1))
        {
            ChangeParticleType(index, x, y, PT_PROT);
            mover.ctype = 0;
            mover.tmp2 = 1;
            // Reuses the hydrogen's slot for the electron and places it on the pixel the mover is
            // leaving, so target must not be read as hydrogen after this.
            CreateParticle(occupantIndex, x, y, PT_ELEC, -1);
        }
        else if (occupantType == PT_GPMP && target.life == 0)
        {
            ChangeParticleType(index, x, y, PT_GRVT);
            // Converts kelvin to whole degrees Celsius, dropping the fraction: 300.65 gives 27.
            mover.tmp = static_cast<int>(target.temp - 273.15f);
        }
        break;
    case PT_NEUT:
        if (occupantType == PT_GLAS && Random() < kCherenkovChance)
        {
            EmitCherenkovPhoton(index);
        }
        break;
    case PT_ELEC:
        if (occupantType == PT_GLOW)
        {
            ChangeParticleType(index, x, y, PT_PHOT);
            mover.ctype = kAllWavelengths;
        }
        break;
    case PT_PROT:
        if (occupantType == PT_INVIS)
        {
            ChangeParticleType(index, x, y, PT_NEUT);
        }
        break;
    case PT_BIZR:
    case PT_BIZRG:
        if (occupantType == PT_FILT)
        {
            mover.ctype = Element_FILT::FilterWavelengths(target, mover.ctype);
        }
        break;
    default:
        break;
    }
    return Moves;
}

int Simulation::ContactSwap(int index, int x, int y, int nx, int ny, int32_t occupant)
{
    Particle& mover = particles[index];
    int occupantType = MapEntryType(occupant);
    Particle& target = particles[MapEntryIndex(occupant)];
    // Absorption is settled before anything else, while the maps are unchanged. NoMove then makes
    // MoveParticle stop without writing to the freed slot.
    if (AbsorbMover(mover, occupantType, target))
    {
        RemoveParticle(index);
        return NoMove;
    }
    // Stops a downward move when the same type is directly below, so these particles stack. The
    // row check comes first to keep the map read inside the field.
    if (mover.type == PT_CNCT && ny > y && y + 1 < kFieldHeight &&
        MapEntryType(particleMap[y + 1][x]) == PT_CNCT)
    {
        return NoMove;
    }
    if (mover.type == PT_GBMB && mover.life > 0)
    {
        return NoMove;
    }
    // A particle held by a closed E-hole only moves within closed E-hole cells.
    auto inClosedHole = [this](int px, int py)
    {
        int cx = px / kCellSize;
        int cy = py / kCellSize;
        return wallMap[cy][cx] == WL_EHOLE && electricMap[cy][cx] == 0;
    };
    if (inClosedHole(x, y) && !inClosedHole(nx, ny))
    {
        return NoMove;
    }
    if (occupantType == 0)
    {
        return Moves;
    }
    if (mover.type == PT_NEUT)
    {
        SwapWithNeutron(x, y, nx, ny, occupant);
        return Moves;
    }
    // The entry is cleared first and the occupant shifted by the opposite of the move, which keeps
    // its fraction of a pixel: for a mover going from x 10 to 12, an occupant at 12.25 ends at
    // 10.25. MoveParticle fills the cleared pixel afterwards.
    particleMap[ny][nx] = 0;
    target.x += static_cast<float>(x - nx);
    target.y += static_cast<float>(y - ny);
    int px, py;
    if (PixelOfParticle(target, px, py))
    {
        particleMap[py][px] = PackMapEntry(target.type, MapEntryIndex(occupant));
    }
    return Moves;
}

// A neutron lives in the photon map and shares its pixel with whatever stands there: it trades that
// particle for the one it meets, unless the particle is not one neutrons swap with or an energy wall
// holds it.
// Voids, holes, vents, deuterium and vibranium swallow what the move rules let into them; the occupant
// takes the mover's heat or charge. Returns whether the mover is to be removed.
bool Simulation::AbsorbMover(const Particle& mover, int occupantType, Particle& target)
{
    switch (occupantType)
    {
    case PT_PVOD:
    case PT_VOID:
        // Needs no filter test, because VoidRule gives MoveSwap only to types the void accepts.
        return true;
    case PT_NBHL:
    case PT_BHOL:
        if (!legacyEnable)
        {
            // Adds half the mover's temperature instead of averaging: a hole at 300 taking in a
            // particle at 400 goes to 500, subject to the clamp.
            target.temp = ClampTemperature(target.temp + mover.temp * 0.5f);
        }
        return true;
    case PT_NWHL:
    case PT_WHOL:
        if (mover.type != PT_ANAR)
        {
            break;
        }
        // Anti-air cools what swallows it.
        if (!legacyEnable)
        {
            target.temp = ClampTemperature(target.temp + (mover.temp - kMaxTemperature) * 0.5f);
        }
        return true;
    case PT_DEUT:
        if (mover.type != PT_ELEC)
        {
            break;
        }
        // At the limit the electron is still absorbed, only the count stops growing.
        if (target.life < kDeuteriumLifeLimit)
        {
            target.life++;
        }
        target.temp = 0.0f;
        return true;
    case PT_VIBR:
    case PT_BVBR:
        if (!(elements[mover.type].Properties & ELEM_ENERGY))
        {
            break;
        }
        target.tmp = WrappingAdd(target.tmp, kVibraniumCharge);
        return true;
    default:
        break;
    }
    // Cases that broke out above arrive here too, so a neutron is still tested against the
    // absorbing property of those occupants.
    return mover.type == PT_NEUT && (elements[occupantType].Properties & ELEM_NEUTRONS_ABSORBED) != 0;
}

void Simulation::SwapWithNeutron(int x, int y, int nx, int ny, int32_t occupant)
{
    int32_t own = particleMap[y][x];
    bool energyWall = wallMap[y / kCellSize][x / kCellSize] == WL_ENRGY;
    // On this early return the caller still reports Moves: the neutron goes on and the occupant
    // stays in place.
    if (energyWall || (own != 0 && !(elements[MapEntryType(own)].Properties & ELEM_NEUTRONS_SWAP)))
    {
        return;
    }
    if (own != 0)
    {
        Particle& carried = particles[MapEntryIndex(own)];
        carried.x = static_cast<float>(nx);
        carried.y = static_cast<float>(ny);
    }
    // With nothing on the old pixel, own is 0 and this empties the new one. The neutron's own
    // photon map entry is left to MoveParticle.
    particleMap[ny][nx] = own;
    Particle& met = particles[MapEntryIndex(occupant)];
    met.x = static_cast<float>(x);
    met.y = static_cast<float>(y);
    particleMap[y][x] = occupant;
}
