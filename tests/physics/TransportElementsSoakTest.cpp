#include "ElementStepFixture.h"

#include <cstdlib>

namespace
{
// The filters, glass and quartz, clones, converters and voids, rays, portals, holes and force fields,
// pipes and storage, and what they take in, carry or react with. Left out are photons and INVS: the
// movement lets photons share a pixel and lets particles into INVS under pressure, which the checker
// reports.
constexpr int kTransportTypes[] = {
    PT_FILT, PT_GLAS, PT_BGLA, PT_QRTZ, PT_PQRT, PT_CLNE, PT_BCLN, PT_PCLN, PT_PBCN, PT_CONV, PT_VOID,
    PT_PVOD, PT_PRTI, PT_PRTO, PT_BHOL, PT_WHOL, PT_NBHL, PT_NWHL, PT_ACEL, PT_DCEL, PT_RPEL, PT_STOR,
    PT_PIPE, PT_PPIP, PT_SAND, PT_WATR, PT_SLTW, PT_SOAP, PT_OIL,  PT_GAS,  PT_PSCN, PT_NSCN, PT_INST,
    PT_METL, PT_ETRD, PT_DMND, PT_LIFE, PT_ANAR, PT_ARAY, PT_BRAY, PT_CRAY, PT_DRAY, PT_FRAY,
};
constexpr int kTypeCount = sizeof(kTransportTypes) / sizeof(kTransportTypes[0]);

constexpr int kLeft = 200;
constexpr int kTop = 120;
constexpr int kRight = 229;
constexpr int kBottom = 149;
} // namespace

// A walled box filled at random with these elements, a few sparks among them and the clones and
// converters given something to make, run for a few hundred frames with the field checked after each.
// Odd seeds run in the legacy heat mode.
class TransportElementsSoak : public ElementStepFixture, public ::testing::WithParamInterface<unsigned>
{
};

TEST_P(TransportElementsSoak, EveryFrameKeepsTheFieldConsistent)
{
    const unsigned seed = GetParam();
    SeedRandom(seed);
    sim->legacyEnable = seed % 2;
    WallIn(kLeft, kTop, kRight, kBottom);
    FillAtRandom(kTransportTypes, kTypeCount, kLeft, kTop, kRight, kBottom, 6, 10,
                 [&](int type, int x, int y)
                 {
                     const int index = Place(type, x, y);
                     Particle& p = sim->particles[index];
                     if (type == PT_CLNE || type == PT_PCLN || type == PT_CONV)
                     {
                         const int made[] = {PT_SAND, PT_WATR, PT_GAS};
                         p.ctype = made[Random() % 3];
                     }
                     else if (type == PT_CRAY || type == PT_DRAY)
                     {
                         const int made[] = {PT_SAND, PT_WATR, PT_METL, 0};
                         p.ctype = made[Random() % 4];
                         p.tmp = Random() % 6;
                         p.tmp2 = Random() % 4;
                     }
                     else if (type == PT_FRAY)
                     {
                         p.temp = static_cast<float>(173 + Random() % 200);
                     }
                     else if (type == PT_PCLN || type == PT_PPIP || type == PT_PVOD)
                     {
                         p.life = Random() % 2 ? 10 : 0;
                     }
                     else if ((type == PT_PSCN || type == PT_NSCN || type == PT_INST) && Random() % 4 == 0)
                     {
                         sim->ChangeParticleType(index, x, y, PT_SPRK);
                         sim->particles[index].ctype = type;
                         sim->particles[index].life = 4;
                     }
                     return index;
                 });
    RunFrames(200);
    int stored = 0;
    for (const auto& channel : sim->portalStore)
    {
        for (const auto& direction : channel)
        {
            for (const Particle& slot : direction)
            {
                stored += slot.type != 0;
            }
        }
    }
    EXPECT_LE(stored, kPortalChannels * kPortalDirections * kPortalSlots);
}

INSTANTIATE_TEST_SUITE_P(Seeds, TransportElementsSoak, ::testing::Values(1u, 2u, 3u, 4u));
