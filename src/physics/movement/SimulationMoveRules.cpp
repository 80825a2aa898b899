/*
 * Decides what happens when one type tries to enter a pixel held by another. BuildMoveTable
 * derives a rule for each pair of mover and occupant from weights and property bits, then
 * overwrites rows, columns and finally single pairs, so the order of its passes is part of the
 * result. Pairs left as MoveSpecial are settled at move time by ClassifyRareMove from the
 * occupant's state, and that method also applies walls through WallBlocksType. TryMove picks the
 * contact handler from the outcome.
 */
#include "physics/Simulation.h"
#include "physics/movement/MoveRule.h"
#include "physics/particles/ParticlePixel.h"
#include "physics/tables/ElementIds.h"
#include "physics/tables/IdList.h"

#include <algorithm>
#include <iterator>

namespace
{
constexpr int kPhotonPasses[] = {PT_WATR, PT_CLNE, PT_DSTW, PT_SLTW, PT_PHOT, PT_GLAS,
                                 PT_GLOW, PT_PCLN, PT_BCLN, PT_ISOZ, PT_ISZS, PT_INVIS,
                                 PT_FILT, PT_QRTZ, PT_PQRT, PT_H2,   PT_PBCN};
// Applies to GRVT movers as well as PROT: for these occupants both keep whatever rule the earlier
// passes gave them.
constexpr int kStopsProtons[] = {PT_DMND, PT_INSL, PT_VOID, PT_PVOD, PT_VIBR, PT_BVBR, PT_PRTI, PT_PRTO};
constexpr int kFigures[] = {PT_STKM, PT_STKM2, PT_FIGH};

struct SingleRule
{
    int mover;
    int occupant;
    uint8_t rule;
};

// clang-format off
constexpr SingleRule kSingleRules[] = {
    // mover     occupant    rule
    {PT_DEST,   PT_DMND,    MoveBlocked},
    {PT_DEST,   PT_CLNE,    MoveBlocked},
    {PT_DEST,   PT_PCLN,    MoveBlocked},
    {PT_DEST,   PT_BCLN,    MoveBlocked},
    {PT_DEST,   PT_PBCN,    MoveBlocked},
    {PT_NEUT,   PT_INVIS,   MovePass},
    {PT_ELEC,   PT_LCRY,    MovePass},
    {PT_ELEC,   PT_EXOT,    MovePass},
    {PT_ELEC,   PT_GLOW,    MovePass},
    {PT_PHOT,   PT_LCRY,    MoveSpecial},
    {PT_PHOT,   PT_GPMP,    MoveSpecial},
    {PT_PHOT,   PT_BIZR,    MovePass},
    {PT_ELEC,   PT_BIZR,    MovePass},
    {PT_PHOT,   PT_BIZRG,   MovePass},
    {PT_ELEC,   PT_BIZRG,   MovePass},
    {PT_PHOT,   PT_BIZRS,   MovePass},
    {PT_ELEC,   PT_BIZRS,   MovePass},
    {PT_BIZR,   PT_FILT,    MovePass},
    {PT_BIZRG,  PT_FILT,    MovePass},
    {PT_ANAR,   PT_WHOL,    MoveSwap},
    {PT_ANAR,   PT_NWHL,    MoveSwap},
    {PT_ELEC,   PT_DEUT,    MoveSwap},
    {PT_THDR,   PT_THDR,    MovePass},
    {PT_EMBR,   PT_EMBR,    MovePass},
    {PT_TRON,   PT_SWCH,    MoveSpecial},
};
// clang-format on

// A void lets a mover through when it has no filter type, or when being the filter type differs from
// bit 0 of its tmp (clear: only the filter type passes; set: everything but it).
int VoidRule(const Particle& voidParticle, int mover)
{
    int filter = voidParticle.ctype;
    // Letting through is reported as MoveSwap and not MovePass, because the swap contact is where
    // AbsorbMover has the mover removed. With filter F and tmp 0, F gets MoveSwap and the rest are
    // blocked; with tmp 1 it is the reverse.
    return (filter == 0 || (mover == filter) != ((voidParticle.tmp & 1) != 0)) ? MoveSwap : MoveBlocked;
}
} // namespace

void Simulation::BuildMoveTable()
{
    auto has = [this](int type, uint32_t bit) { return (elements[type].Properties & bit) != 0; };
    for (int mover = 0; mover < kElementSlots; mover++)
    {
        // Column 0 stands for an empty pixel, which is why real movers start with MoveSwap there.
        // The pair loop below starts at 1 and leaves that column alone.
        std::fill(std::begin(moveTable[mover]), std::end(moveTable[mover]),
                  mover == 0 ? MoveBlocked : MoveSwap);
    }
    for (int mover = 1; mover < kElementSlots; mover++)
    {
        for (int occupant = 1; occupant < kElementSlots; occupant++)
        {
            uint8_t& rule = moveTable[mover][occupant];
            // Equal weights block too, so two particles of one type do not keep trading places:
            // weight 30 against 30 is blocked, 31 against 30 swaps.
            if (elements[mover].Weight <= elements[occupant].Weight || occupant == PT_GEL)
            {
                rule = MoveBlocked;
            }
            if (mover == PT_NEUT)
            {
                if (has(occupant, ELEM_NEUTRONS_PASS))
                {
                    rule = MovePass;
                }
                // Checked after the pass bit, so it wins when an occupant has both. Absorbing and
                // swapping share MoveSwap; ContactSwap tells them apart by the occupant's
                // properties.
                if (has(occupant, ELEM_NEUTRONS_ABSORBED) || has(occupant, ELEM_NEUTRONS_SWAP))
                {
                    rule = MoveSwap;
                }
            }
            // The trade is one-sided: a neutron may displace such a particle, but the particle may
            // not push into a neutron.
            if (has(mover, ELEM_NEUTRONS_SWAP) && occupant == PT_NEUT)
            {
                rule = MoveBlocked;
            }
            // Last in the pair loop, so energy particles pass through each other whatever their
            // weights or neutron bits say.
            if (has(mover, ELEM_ENERGY) && has(occupant, ELEM_ENERGY))
            {
                rule = MovePass;
            }
        }
    }
    // Stick figures do their own collisions.
    for (int occupant = 0; occupant < kElementSlots; occupant++)
    {
        bool figuresEnter = occupant == 0 || has(occupant, ELEM_LIQUID) || has(occupant, ELEM_GAS) ||
                            occupant == PT_PRTO || occupant == PT_SPAWN2 || occupant == PT_SPAWN;
        for (int figure : kFigures)
        {
            moveTable[figure][occupant] = figuresEnter ? MovePass : MoveBlocked;
        }
        // The whole row is blocked first; the column pass below still reopens entries such as the
        // black holes for this mover.
        moveTable[PT_SPRK][occupant] = MoveBlocked;
    }
    for (int mover = 1; mover < kElementSlots; mover++)
    {
        uint8_t* row = moveTable[mover];
        // These columns come after the weight, figure and spark rules and replace them, so a hole
        // takes in a mover however light it is.
        row[PT_BHOL] = MoveSwap;
        row[PT_NBHL] = MoveSwap;
        for (int figure : kFigures)
        {
            row[figure] = MoveBlocked;
        }
        // MoveSpecial defers the choice to ClassifyRareMove. Photons, protons, GRVT and neutrons
        // get a fixed MovePass for INVIS further down, and ContactPass handles what happens to
        // them there.
        row[PT_INVIS] = MoveSpecial;
        row[PT_CNCT] = MoveBlocked;
        row[PT_PVOD] = MoveSpecial;
        row[PT_VOID] = MoveSpecial;
        row[PT_EMBR] = MoveBlocked;
        moveTable[PT_EMBR][mover] = MoveBlocked;
        if (has(mover, ELEM_ENERGY))
        {
            row[PT_VIBR] = MoveSwap;
            row[PT_BVBR] = MoveSwap;
        }
    }
    for (int occupant = 0; occupant < kElementSlots; occupant++)
    {
        if (ListHas(kPhotonPasses, occupant))
        {
            moveTable[PT_PHOT][occupant] = MovePass;
        }
        // PVOD and VOID are on the list so that they stay MoveSpecial for protons; a MovePass here
        // would skip their filter.
        if (!ListHas(kStopsProtons, occupant))
        {
            moveTable[PT_PROT][occupant] = MovePass;
            moveTable[PT_GRVT][occupant] = MovePass;
        }
    }
    // Must stay last, since several entries undo a broader rule, such as EMBR passing EMBR after
    // its row and column were blocked.
    for (const SingleRule& single : kSingleRules)
    {
        moveTable[single.mover][single.occupant] = single.rule;
    }
}

// The rare cases of ClassifyMove: an occupant whose rule depends on its state, and a cell with a wall.
int Simulation::ClassifyRareMove(int type, int32_t current, int x, int y, int rule) const
{
    int occupantType = MapEntryType(current);
    // For an empty pixel this is only a reference to whatever slot the entry yields; it is read
    // just for special rules, which need an occupant.
    const Particle& target = particles[MapEntryIndex(current)];
    if (rule == MoveSpecial)
    {
        switch (occupantType)
        {
        case PT_LCRY:
            rule = (type == PT_PHOT || type == PT_ELEC) ? (target.life < 6 ? MoveBlocked : MovePass) : rule;
            break;
        case PT_GPMP:
            rule = type == PT_PHOT ? (target.life < 10 ? MovePass : MoveBlocked) : rule;
            break;
        case PT_INVIS:
        {
            float cellPressure = pressure[y / kCellSize][x / kCellSize];
            // Opens strictly beyond 4 in either direction: a pressure of 4.0 still blocks, 4.1 and
            // -4.1 let the mover in.
            rule = (cellPressure > 4.0f || cellPressure < -4.0f) ? MovePass : MoveBlocked;
            break;
        }
        case PT_PVOD:
            // Only at life 10 does PVOD act like VOID; otherwise it is an obstacle.
            rule = target.life == 10 ? VoidRule(target, type) : MoveBlocked;
            break;
        case PT_VOID:
            rule = VoidRule(target, type);
            break;
        case PT_SWCH:
            if (type == PT_TRON)
            {
                // Returns directly, so the wall checks below do not apply to this pair.
                return target.life > 9 ? MovePass : MoveBlocked;
            }
            break;
        default:
            break;
        }
    }
    int cellX = x / kCellSize;
    int cellY = y / kCellSize;
    if (wallMap[cellY][cellX] == WL_ERASE)
    {
        return rule;
    }
    // A blocking wall overrides whatever the occupant allowed, so this comes after the special
    // cases.
    if (WallBlocksType(x, y, type))
    {
        return MoveBlocked;
    }
    // An unpowered energy hole swallows whatever is not solid.
    if (wallMap[cellY][cellX] == WL_EHOLE && electricMap[cellY][cellX] == 0 &&
        !(elements[type].Properties & ELEM_SOLID) && !(elements[occupantType].Properties & ELEM_SOLID))
    {
        // MovePass leads to ContactPass, which leaves the occupant where it is, so several
        // particles can gather on one pixel.
        return MovePass;
    }
    return rule;
}

bool Simulation::WallBlocksType(int x, int y, int type) const
{
    int cellX = x / kCellSize;
    int cellY = y / kCellSize;
    if (cellX < 0 || cellX >= kCellsWide || cellY < 0 || cellY >= kCellsHigh)
    {
        return false;
    }
    const int wall = wallMap[cellY][cellX];
    if (WallBlocksEveryType(wall))
    {
        return true;
    }
    // A type outside the table has no properties, so the walls that admit one kind of matter all
    // block it.
    uint32_t properties = type >= 0 && type < kElementSlots ? elements[type].Properties : 0;
    switch (wall)
    {
    case WL_EWALL:
        // Conducting walls block only while their cell carries no charge.
        return electricMap[cellY][cellX] == 0;
    case WL_GAS:
        return !(properties & ELEM_GAS);
    case WL_ENRGY:
        return !(properties & ELEM_ENERGY);
    case WL_LIQD:
        return !(properties & ELEM_LIQUID);
    case WL_POWDR:
        return !(properties & ELEM_POWDER);
    default:
        return false;
    }
}
