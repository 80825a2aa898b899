#include "ElementStepFixture.h"

#include <cstdlib>

namespace
{
// Every energy particle, radioactive and exotic element, and the elements that their steps react with.
constexpr int kRadioactiveTypes[] = {
    PT_PHOT, PT_ELEC, PT_NEUT, PT_PROT, PT_GRVT, PT_PLUT, PT_URAN, PT_ISOZ, PT_ISZS, PT_DEUT, PT_SING,
    PT_AMTR, PT_EXOT, PT_VIBR, PT_BVBR, PT_WARP, PT_WATR, PT_GLAS, PT_METL, PT_GOLD, PT_TTAN, PT_LAVA,
    PT_DUST, PT_MERC, PT_QRTZ, PT_FILT, PT_ETRD, PT_CFLM, PT_ANAR, PT_STNE, PT_DMND, PT_SPNG, PT_YEST,
    PT_WIFI, PT_LCRY, PT_ACID, PT_PLNT, PT_SNOW, PT_BANG, PT_NBLE, PT_CLNE, PT_LIFE,
};
constexpr int kTypeCount = sizeof(kRadioactiveTypes) / sizeof(kRadioactiveTypes[0]);
constexpr int kLeft = 300;
constexpr int kTop = 200;
constexpr int kRight = 335;
constexpr int kBottom = 235;
constexpr int kFrames = 200;

class RadioactiveSoak : public ElementStepFixture, public ::testing::WithParamInterface<unsigned>
{
protected:
    // Places a particle primed to react soon: nearly full vibranium, short-lived singularities that
    // have swallowed something, charged exotic matter, hot warp and molten gold.
    int PlacePrimed(int type, int x, int y)
    {
        const int index = Place(type, x, y);
        if (index < 0)
        {
            return index;
        }
        Particle& particle = sim->particles[index];
        switch (type)
        {
        case PT_VIBR:
        case PT_BVBR:
            particle.tmp = Random() % 1200;
            break;
        case PT_SING:
            particle.life = Random() % 40;
            particle.tmp = Random() % 300;
            break;
        case PT_EXOT:
            particle.tmp2 = Random() % 8000;
            particle.life = Random() % 2 ? 1500 : 1000;
            break;
        case PT_WARP:
            particle.tmp2 = Random() % 4000;
            break;
        case PT_LAVA:
            particle.ctype = Random() % 2 ? PT_GOLD : PT_VIBR;
            break;
        case PT_DEUT:
            particle.life = Random() % 400;
            break;
        default:
            break;
        }
        return index;
    }
};

// Odd seeds run in legacy heat mode. The walls hold everything, the bursts of singularities included.
TEST_P(RadioactiveSoak, EveryFrameKeepsTheFieldConsistent)
{
    const unsigned seed = GetParam();
    SeedRandom(seed);
    sim->legacyEnable = seed % 2;
    WallIn(kLeft, kTop, kRight, kBottom);
    FillAtRandom(kRadioactiveTypes, kTypeCount, kLeft, kTop, kRight, kBottom, 6, 8,
                 [this](int type, int x, int y) { return PlacePrimed(type, x, y); });
    // Fusion throws its plasma onto the fuel beside it, so ordinary particles may come to share a pixel.
    InvariantOptions options;
    options.stackingAllowed = true;
    for (int frame = 0; frame < kFrames && !HasFatalFailure(); frame++)
    {
        RunFrames(1, options);
    }
    int outside = 0;
    for (int i = 0; i <= sim->highestIndex; i++)
    {
        const Particle& particle = sim->particles[i];
        if (particle.type != 0)
        {
            const int x = static_cast<int>(particle.x + 0.5f);
            const int y = static_cast<int>(particle.y + 0.5f);
            outside += x < kLeft - kCellSize || x > kRight + kCellSize || y < kTop - kCellSize ||
                       y > kBottom + kCellSize;
        }
    }
    EXPECT_EQ(outside, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RadioactiveSoak, ::testing::Values(1u, 2u, 3u, 4u));
} // namespace
