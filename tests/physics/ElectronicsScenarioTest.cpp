#include "ElectronicsFixture.h"

#include "FieldPictures.h"

#include <vector>

namespace
{
constexpr int kY = 100;

class ElectronicsScenario : public ElectronicsFixture
{
};

// A battery feeds a metal wire through a switch to PSCN beside a liquid crystal: the lamp stays dark
// while the switch is off and lights, two steps of brightness a frame, once it is switched on.
TEST_F(ElectronicsScenario, BatterySwitchAndWireLightALamp)
{
    WallIn(96, kY - 4, 124, kY + 4);
    Place(PT_BTRY, 100, kY);
    PlaceRect(PT_METL, 101, kY, 109, kY);
    // Three wide, so that no spark jumps the two pixels across it.
    PlaceRect(PT_SWCH, 110, kY, 112, kY);
    const int lever = IndexAt(111, kY);
    PlaceRect(PT_METL, 113, kY, 115, kY);
    Place(PT_PSCN, 116, kY);
    const int lamp = Place(PT_LCRY, 117, kY);

    RunFrames(40);
    EXPECT_EQ(sim->particles[lamp].tmp, 0) << "dark behind the open switch";
    EXPECT_EQ(sim->particles[lamp].tmp2, 0);
    EXPECT_EQ(TypeAt(114, kY), PT_METL) << "no charge gets past it";

    sim->particles[lever].life = 10;
    std::vector<int> brightness;
    for (int frame = 0; frame < 40 && sim->particles[lamp].tmp != 3; frame++)
    {
        RunFrames(1);
        if (sim->particles[lamp].tmp2 > 0)
        {
            brightness.push_back(sim->particles[lamp].tmp2);
        }
    }
    EXPECT_EQ(sim->particles[lamp].tmp, 3) << "the lamp is on";
    EXPECT_EQ(brightness, (std::vector<int>{2, 4, 6, 8, 10, 10}));
    RunFrames(20);
    EXPECT_EQ(sim->particles[lamp].tmp, 3) << "and stays on";
}

// Every element of the electronics families together in a walled box, with sparks among them.
constexpr int kElectronicTypes[] = {
    PT_SPRK,  PT_METL, PT_BMTL, PT_BRMT, PT_BREC, PT_IRON, PT_GOLD, PT_TUNG,  PT_TTAN,  PT_RBDM,
    PT_LRBD,  PT_NBLE, PT_PSCN, PT_NSCN, PT_INST, PT_INWR, PT_INSL, PT_NTCT,  PT_PTCT,  PT_SWCH,
    PT_HSWC,  PT_TESC, PT_WIRE, PT_BTRY, PT_DLAY, PT_LCRY, PT_ETRD, PT_WIFI,  PT_PSTE,  PT_PSTS,
    PT_CRMC,  PT_DTEC, PT_TSNS, PT_PSNS, PT_PUMP, PT_GPMP, PT_EMP,  PT_SHLD1, PT_SHLD2, PT_SHLD3,
    PT_SHLD4, PT_WATR, PT_SLTW, PT_O2,   PT_DUST, PT_QRTZ, PT_FILT,
};
constexpr int kTypeCount = sizeof(kElectronicTypes) / sizeof(kElectronicTypes[0]);
constexpr int kLeft = 200;
constexpr int kTop = 200;
constexpr int kRight = 235;
constexpr int kBottom = 235;

class ElectronicsSoak : public ElectronicsFixture, public ::testing::WithParamInterface<unsigned>
{
};

// Odd seeds run in legacy heat mode.
TEST_P(ElectronicsSoak, EveryFrameKeepsTheFieldConsistent)
{
    const unsigned seed = GetParam();
    SeedRandom(seed);
    sim->legacyEnable = seed % 2;
    WallIn(kLeft, kTop, kRight, kBottom);
    // Sparks live in metal.
    FillAtRandom(kElectronicTypes, kTypeCount, kLeft, kTop, kRight, kBottom, 8, 8,
                 [this](int type, int x, int y)
                 { return type == PT_SPRK ? PlaceSpark(PT_METL, x, y, 4) : Place(type, x, y); });
    for (int frame = 0; frame < 200 && !HasFatalFailure(); frame++)
    {
        RunFrames(1);
    }
    EXPECT_LE(CountLiveParticles(*sim), (kRight - kLeft + 1) * (kBottom - kTop + 1) * 2);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ElectronicsSoak, ::testing::Values(1u, 2u, 3u, 4u));
} // namespace
