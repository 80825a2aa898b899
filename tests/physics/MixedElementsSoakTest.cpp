#include "ElementStepFixture.h"

#include <cstdlib>

namespace
{
// Every element of the fire, fuel, water, powder and lava families, and the elements outside them that
// their steps react with.
constexpr int kMixedTypes[] = {
    PT_FIRE, PT_PLSM, PT_CFLM, PT_SMKE, PT_EMBR,  PT_COAL, PT_BCOL, PT_WOOD, PT_OIL,  PT_GAS,
    PT_DESL, PT_O2,   PT_H2,   PT_LO2,  PT_THRM,  PT_WATR, PT_DSTW, PT_SLTW, PT_CBNW, PT_WTRV,
    PT_FOG,  PT_RIME, PT_ICEI, PT_SNOW, PT_FRZZ,  PT_FRZW, PT_NICE, PT_LNTG, PT_CO2,  PT_DRIC,
    PT_SAND, PT_STNE, PT_DUST, PT_DYST, PT_SALT,  PT_CLST, PT_CNCT, PT_GRAV, PT_ANAR, PT_BRCK,
    PT_DMND, PT_LAVA, PT_ACID, PT_CAUS, PT_MERC,  PT_METL, PT_GLAS, PT_RBDM, PT_GUNP, PT_NITR,
    PT_ETRD, PT_SOAP, PT_IRON, PT_PLNT, PT_BIZRS, PT_EXOT,
};
constexpr int kTypeCount = sizeof(kMixedTypes) / sizeof(kMixedTypes[0]);

constexpr int kLeft = 200;
constexpr int kTop = 240;
constexpr int kRight = 259;
constexpr int kBottom = 299;
constexpr int kFrames = 500;
} // namespace

// A walled box filled at random with all these elements, some of them very hot or cold, run for many
// frames with the field checked after each. Odd seeds run in the legacy heat mode.
class MixedElementsSoak : public ElementStepFixture, public ::testing::WithParamInterface<unsigned>
{
};

TEST_P(MixedElementsSoak, EveryFrameKeepsTheFieldConsistent)
{
    const unsigned seed = GetParam();
    SeedRandom(seed);
    sim->legacyEnable = seed % 2;
    WallIn(kLeft, kTop, kRight, kBottom);
    FillAtRandom(kMixedTypes, kTypeCount, kLeft, kTop, kRight, kBottom, 7, 10);
    RunFrames(kFrames);
    int live = 0;
    for (int type = 1; type < kElementSlots; type++)
    {
        live += Count(type);
    }
    EXPECT_LE(live, (kRight - kLeft + 1) * (kBottom - kTop + 1))
        << "the box holds at most one particle a pixel";
}

INSTANTIATE_TEST_SUITE_P(Seeds, MixedElementsSoak, ::testing::Values(1u, 2u, 3u, 4u));

namespace
{
// The organic, sticky, growing, automaton, bizarre and virus elements, and what they react with.
constexpr int kLivingTypes[] = {
    PT_SOAP, PT_GEL,  PT_SPNG, PT_GOO,  PT_YEST, PT_DYST, PT_PLNT, PT_VINE, PT_MWAX,  PT_WAX,
    PT_BOYL, PT_GLOW, PT_LIFE, PT_TRON, PT_LOLZ, PT_LOVE, PT_MORT, PT_BIZR, PT_BIZRG, PT_BIZRS,
    PT_VIRS, PT_VRSS, PT_VRSG, PT_WATR, PT_DSTW, PT_SLTW, PT_CBNW, PT_PSTE, PT_OIL,   PT_CO2,
    PT_SMKE, PT_O2,   PT_NITR, PT_WOOD, PT_TTAN, PT_LAVA, PT_FIRE, PT_PLSM, PT_DMND,  PT_EXOT,
    PT_ANAR, PT_DUST, PT_GRAV, PT_ETRD, PT_GLAS, PT_SAND,
};
constexpr int kLivingTypeCount = sizeof(kLivingTypes) / sizeof(kLivingTypes[0]);
} // namespace

// A smaller box of these elements under some pressure, a few with decoration colour, run for a few
// hundred frames with the field (and the soap links) checked after each. Odd seeds run in the legacy
// heat mode.
class LivingElementsSoak : public ElementStepFixture, public ::testing::WithParamInterface<unsigned>
{
};

TEST_P(LivingElementsSoak, EveryFrameKeepsTheFieldConsistent)
{
    constexpr int kBoxLeft = 300;
    constexpr int kBoxTop = 100;
    constexpr int kBoxRight = 339;
    constexpr int kBoxBottom = 139;
    const unsigned seed = GetParam();
    SeedRandom(seed);
    sim->legacyEnable = seed % 2;
    WallIn(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom);
    FillAtRandom(kLivingTypes, kLivingTypeCount, kBoxLeft, kBoxTop, kBoxRight, kBoxBottom, 6, 10,
                 [&](int type, int x, int y)
                 {
                     const int index = Place(type, x, y);
                     if (index >= 0 && Random() % 8 == 0)
                     {
                         sim->particles[index].dcolour = static_cast<uint32_t>(Random()) | 0xFF000000u;
                     }
                     return index;
                 });
    for (int cy = kBoxTop / kCellSize; cy <= kBoxBottom / kCellSize; cy++)
    {
        for (int cx = kBoxLeft / kCellSize; cx <= kBoxRight / kCellSize; cx++)
        {
            sim->pressure[cy][cx] = static_cast<float>(Random() % 5) - 1.0f;
        }
    }
    RunFrames(200);
}

INSTANTIATE_TEST_SUITE_P(Seeds, LivingElementsSoak, ::testing::Values(1u, 2u, 3u));
