#include "ElementStepFixture.h"

#include <cstdlib>

namespace
{
// The explosives, fireworks, lightning, figures and pistons, and what sets them off or stops them.
constexpr int kBlastTypes[] = {
    PT_GUNP, PT_PLEX, PT_NITR, PT_BANG, PT_C5,   PT_BOMB, PT_DEST, PT_DMG,   PT_GBMB, PT_FUSE,
    PT_FSEP, PT_IGNT, PT_FIRW, PT_FWRK, PT_LIGH, PT_THDR, PT_STKM, PT_STKM2, PT_FIGH, PT_PSTN,
    PT_FRME, PT_FIRE, PT_PLSM, PT_LNTG, PT_METL, PT_PSCN, PT_NSCN, PT_SAND,  PT_BRCK, PT_DMND,
    PT_WATR, PT_GRAV, PT_GPMP, PT_PUMP, PT_PLUT, PT_INSL, PT_PLNT, PT_O2,    PT_GLAS, PT_ACID,
};
constexpr int kBlastTypeCount = sizeof(kBlastTypes) / sizeof(kBlastTypes[0]);

constexpr int kLeft = 400;
constexpr int kTop = 200;
constexpr int kRight = 439;
constexpr int kBottom = 239;
constexpr int kFrames = 250;
} // namespace

// A walled box filled at random with these elements, some very hot or cold, run for some hundred
// frames with the field checked after each (embers may share pixels). Odd seeds run in the legacy heat
// mode.
class ExplosiveElementsSoak : public ElementStepFixture, public ::testing::WithParamInterface<unsigned>
{
protected:
    // Figures come in through particle creation, which gives them their records; their spawn points
    // go again, since a head walking back over its spawn point leaves that unnamed in the map until
    // the next rebuild.
    int PlaceForSoak(int type, int x, int y)
    {
        if (type != PT_STKM && type != PT_STKM2 && type != PT_FIGH)
        {
            return Place(type, x, y);
        }
        const int figure = sim->CreateParticle(kCreateWherePossible, x, y, type, -1);
        for (const StickmanRecord* record : {&sim->stickman1, &sim->stickman2})
        {
            if (record->spawnIndex >= 0)
            {
                sim->RemoveParticle(record->spawnIndex);
            }
        }
        return figure;
    }
};

TEST_P(ExplosiveElementsSoak, EveryFrameKeepsTheFieldConsistent)
{
    const unsigned seed = GetParam();
    SeedRandom(seed);
    sim->legacyEnable = seed % 2;
    WallIn(kLeft, kTop, kRight, kBottom);
    FillAtRandom(kBlastTypes, kBlastTypeCount, kLeft, kTop, kRight, kBottom, 6, 12,
                 [this](int type, int x, int y) { return PlaceForSoak(type, x, y); });
    sim->stickman1.command = 2 | 8;
    sim->stickman2.command = 1 | 4;
    RunFrames(kFrames, StackingAllowed());
    EXPECT_LE(sim->fighterCount, kFighterSlots);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ExplosiveElementsSoak, ::testing::Values(1u, 2u, 3u));
