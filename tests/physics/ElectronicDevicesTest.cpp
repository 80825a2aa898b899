/*
 * Checks the step and draw routines of the battery, delay, liquid crystal, wireless and related
 * elements against fixed numbers. Most tests place a few particles around one pixel, call one
 * particle's step through RunStep and read the fields back, so no other particle acts on its own.
 * The delay chain and the wireless link need several particles updated in turn, so they run whole
 * frames inside a ring of walls. Loops over rows or seeds clear the field first, since they use
 * the same pixels again.
 */
#include "ElectronicsFixture.h"

#include "physics/element_types/Element_WIFI.h"
#include "physics/tables/PixelMode.h"
#include "physics/tables/RendererState.h"

#include <climits>

namespace
{
constexpr int kX = 100;
constexpr int kY = 100;

class ElectronicDevices : public ElectronicsFixture
{
protected:
    struct Colour
    {
        int r, g, b, mode;
    };
    // Hides the fixture's Draw: it starts from the grey passed in instead of the element's colour,
    // and hands over the member renderer, so a test can change a switch there between two draws.
    // Alpha and fire values are dropped.
    Colour Draw(const Particle& particle, int r = 100, int g = 100, int b = 100)
    {
        Colour colour{r, g, b, 0};
        int a = 255, fa = 0, fr = 0, fg = 0, fb = 0;
        sim->elements[particle.type].DrawFunc(&renderer, &particle, 0, 0, &colour.mode, &a, &colour.r,
                                              &colour.g, &colour.b, &fa, &fr, &fg, &fb);
        return colour;
    }
    RendererState renderer;
};

// Targets depend on distance, material and a free line: the metal two pixels to the right is
// sparked, the one at offset (2, 2) is not, and the one at (0, 2) is shielded by the insulator at
// (0, 1).
TEST_F(ElectronicDevices, BatterySparksTheConductorsAroundIt)
{
    const int battery = Place(PT_BTRY, kX, kY);
    const int metal = Place(PT_METL, kX + 2, kY);
    const int corner = Place(PT_METL, kX + 2, kY + 2);
    const int water = Place(PT_WATR, kX - 1, kY);
    const int wire = Place(PT_INWR, kX, kY - 1);
    const int behind = Place(PT_METL, kX, kY + 2);
    Place(PT_INSL, kX, kY + 1);
    const int resting = Place(PT_PSCN, kX - 2, kY);
    // A conductor with life left is still resting, so the battery must pass it over although it is
    // within reach.
    sim->particles[resting].life = 2;
    RunStep(battery);
    EXPECT_TRUE(IsSparkOf(metal, PT_METL));
    EXPECT_EQ(sim->particles[metal].life, 4);
    EXPECT_EQ(sim->particles[corner].type, PT_METL) << "corners are out of reach";
    EXPECT_EQ(sim->particles[water].type, PT_WATR);
    EXPECT_EQ(sim->particles[wire].type, PT_INWR);
    EXPECT_EQ(sim->particles[behind].type, PT_METL) << "behind an insulator";
    EXPECT_EQ(sim->particles[resting].type, PT_PSCN) << "still resting";
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(ElectronicDevices, DelayLengthComesFromTemperature)
{
    struct Row
    {
        float temp;
        int life;
        float tempAfter;
    };
    // The delay is the temperature in degrees Celsius, rounded to the nearest whole number: 372.75
    // K is 99.6, which gives 100. A colder particle is warmed to 1 degree by the step itself, so
    // 200 K ends as 274.15 K with a delay of 1.
    const Row rows[] = {
        {277.15f, 4, 277.15f}, {274.15f, 1, 274.15f}, {200.0f, 1, 274.15f}, {372.75f, 100, 372.75f}};
    for (const Row& row : rows)
    {
        sim->Clear();
        const int delay = PlaceHot(PT_DLAY, kX, kY, row.temp);
        PlaceSpark(PT_PSCN, kX + 1, kY, 3);
        RunStep(delay);
        EXPECT_EQ(sim->particles[delay].life, row.life) << row.temp;
        EXPECT_FLOAT_EQ(sim->particles[delay].temp, row.tempAfter) << row.temp;
    }
    // Only a PSCN spark of life 1 to 3 starts it.
    sim->Clear();
    const int delay = Place(PT_DLAY, kX, kY);
    const int spark = PlaceSpark(PT_METL, kX + 1, kY, 3);
    RunStep(delay);
    EXPECT_EQ(sim->particles[delay].life, 0);
    // The same spark is altered in place so that one condition fails at a time: first the wrong
    // conductor with a fitting life, now the right conductor with a life one too high.
    sim->particles[spark].ctype = PT_PSCN;
    sim->particles[spark].life = 4;
    RunStep(delay);
    EXPECT_EQ(sim->particles[delay].life, 0);
}

// PSCN spark -> a row of delays -> NSCN: the NSCN is sparked once, the frame the delay runs out.
TEST_F(ElectronicDevices, DelaySparksNscnWhenItRunsOut)
{
    WallIn(kX - 4, kY - 4, kX + 10, kY + 4);
    PlaceSpark(PT_PSCN, kX, kY, 4);
    for (int x = kX + 1; x <= kX + 3; x++)
    {
        PlaceHot(PT_DLAY, x, kY, 282.15f); // a delay of 9
    }
    const int nscn = Place(PT_NSCN, kX + 4, kY);
    std::vector<int> sparkedFrames;
    for (int frame = 0; frame < 30; frame++)
    {
        RunFrames(1);
        // Life 4 marks a spark just made, so a spark is counted once and not again while its life
        // runs down.
        if (sim->particles[nscn].type == PT_SPRK && sim->particles[nscn].life == 4)
        {
            sparkedFrames.push_back(frame);
        }
    }
    ASSERT_EQ(sparkedFrames.size(), 1u);
    EXPECT_GE(sparkedFrames[0], 9) << "not before the delay";
    // Beyond the delay of 9, four more frames are allowed for the signal to enter and leave the
    // row.
    EXPECT_LE(sparkedFrames[0], 13);
}

TEST_F(ElectronicDevices, LiquidCrystalChargesAndDischarges)
{
    const int crystal = Place(PT_LCRY, kX, kY);
    const int neighbour = Place(PT_LCRY, kX + 1, kY);
    // The state is in tmp: 2 charges, 3 is lit, 1 discharges and 0 is dark. Charging adds 2 to
    // tmp2 per step, so five steps reach 10 and the sixth shows that it stops there.
    sim->particles[crystal].tmp = 2;
    std::vector<int> brightness;
    for (int i = 0; i < 6; i++)
    {
        RunStep(crystal);
        brightness.push_back(sim->particles[crystal].tmp2);
    }
    EXPECT_EQ(brightness, (std::vector<int>{2, 4, 6, 8, 10, 10}));
    EXPECT_EQ(sim->particles[crystal].tmp, 3);
    EXPECT_EQ(sim->particles[neighbour].tmp, 2) << "charging spreads";

    // The neighbour was only passed the charging state, so it is set to lit by hand. Discharging
    // is read from life, which must already stand at 10 for the first step to leave 8.
    sim->particles[crystal].tmp = 1;
    sim->particles[neighbour].tmp = 3;
    brightness.clear();
    for (int i = 0; i < 6; i++)
    {
        RunStep(crystal);
        brightness.push_back(sim->particles[crystal].life);
    }
    EXPECT_EQ(brightness, (std::vector<int>{8, 6, 4, 2, 0, 0}));
    EXPECT_EQ(sim->particles[crystal].tmp, 0);
    EXPECT_EQ(sim->particles[neighbour].tmp, 1) << "discharging spreads";

    // A state outside 0 to 3 falls back to dark, and the life left over is cleared with it.
    sim->particles[crystal].tmp = 7;
    sim->particles[crystal].life = 5;
    RunStep(crystal);
    EXPECT_EQ(sim->particles[crystal].tmp, 0);
    EXPECT_EQ(sim->particles[crystal].life, 0);
}

TEST_F(ElectronicDevices, WirelessChannelFromTemperature)
{
    struct Row
    {
        float temp;
        int channel;
    };
    // The rows fit (temp - 73.15) / 100 + 1 with the fraction cut off: 295.15 K gives 3.22, so
    // channel 3, while 73.0 K falls just short of 1 and gives 0.
    const Row rows[] = {{295.15f, 3}, {73.15f, 1},     {73.0f, 0},    {0.0f, 0},
                        {183.15f, 2}, {9973.15f, 100}, {9999.0f, 100}};
    for (const Row& row : rows)
    {
        sim->Clear();
        const int wifi = PlaceHot(PT_WIFI, kX, kY, row.temp);
        RunStep(wifi);
        EXPECT_EQ(sim->particles[wifi].tmp, row.channel) << row.temp;
    }
}

// A spark beside one transmitter sets its channel; in the next frame every transmitter on it sparks its
// semiconductor and wire neighbours.
TEST_F(ElectronicDevices, WirelessLinkSparksOneFrameLater)
{
    WallIn(kX - 4, kY - 4, kX + 60, kY + 4);
    const int sender = PlaceHot(PT_WIFI, kX, kY, 295.15f);
    PlaceSpark(PT_METL, kX - 1, kY, 4);
    PlaceHot(PT_WIFI, kX + 50, kY, 295.15f);
    const int receiver = Place(PT_PSCN, kX + 51, kY);
    const int metal = Place(PT_METL, kX + 49, kY);
    // At 600 K the channel is 6 (526.85 / 100 + 1 = 6.27), so the PSCN beside this transmitter
    // must stay quiet.
    const int otherChannel = PlaceHot(PT_WIFI, kX + 30, kY, 600.0f);
    const int deaf = Place(PT_PSCN, kX + 31, kY);
    RunFrames(1);
    EXPECT_EQ(sim->particles[receiver].type, PT_PSCN) << "not in the frame of the spark";
    EXPECT_EQ(sim->wirelessChannels[3][1], 1);
    RunFrames(1);
    EXPECT_TRUE(IsSparkOf(receiver, PT_PSCN));
    EXPECT_EQ(sim->particles[metal].type, PT_METL) << "metal is not a wireless receiver";
    EXPECT_EQ(sim->particles[deaf].type, PT_PSCN);
    EXPECT_EQ(sim->particles[sender].type, PT_WIFI);
    EXPECT_EQ(sim->particles[otherChannel].tmp, 6);
}

TEST_F(ElectronicDevices, WirelessIgnoresNscnAndYoungSparks)
{
    const int wifi = Place(PT_WIFI, kX, kY);
    const int spark = PlaceSpark(PT_NSCN, kX + 1, kY, 4);
    // RunStep calls the step alone and no frame moves the channel table on, so its entry shows
    // directly whether the spark was taken: NSCN is refused even at life 4, metal is refused at
    // life 2 and taken at life 3.
    RunStep(wifi);
    EXPECT_EQ(sim->wirelessChannels[3][1], 0);
    sim->particles[spark].ctype = PT_METL;
    sim->particles[spark].life = 2;
    RunStep(wifi);
    EXPECT_EQ(sim->wirelessChannels[3][1], 0);
    sim->particles[spark].life = 3;
    RunStep(wifi);
    EXPECT_EQ(sim->wirelessChannels[3][1], 1);
    EXPECT_EQ(sim->wirelessCountdown, 2);
}

TEST_F(ElectronicDevices, WifiRingedByElectrodesBecomesAPortal)
{
    int made[2] = {0, 0};
    for (unsigned seed = 1; seed <= 20; seed++)
    {
        sim->Clear();
        SeedRandom(seed);
        const int wifi = Place(PT_WIFI, kX, kY);
        PlaceRing(PT_ETRD, kX, kY);
        EXPECT_EQ(RunStep(wifi), 1);
        const int type = sim->particles[wifi].type;
        ASSERT_TRUE(type == PT_PRTI || type == PT_PRTO) << type;
        // The comparison serves as the index: 0 counts PRTI, 1 counts PRTO. Both must turn up
        // among the twenty fixed seeds.
        made[type == PT_PRTO]++;
    }
    EXPECT_GT(made[0], 0);
    EXPECT_GT(made[1], 0);
}

TEST_F(ElectronicDevices, Looks)
{
    Particle delay{};
    delay.type = PT_DLAY;
    delay.life = 2;
    delay.temp = 277.15f;
    // Life 2 out of a delay of 4 (277.15 K) is 50 percent, added to the red of 100 passed in.
    EXPECT_EQ(Draw(delay).r, 150);
    // Near 273.15 K the delay's brightness is far beyond the int range: it is held at the range's end.
    delay.temp = 273.15f;
    delay.life = 1000000;
    // The float nearest to 273.15 lies slightly below it, which fits the negative end here; the
    // 100 passed in is added after the value is held.
    EXPECT_EQ(Draw(delay).r, INT_MIN + 100);
    delay.temp = 273.16f;
    EXPECT_EQ(Draw(delay).r, INT_MAX);

    Particle crystal{};
    crystal.type = PT_LCRY;
    crystal.tmp2 = 4;
    const Colour grey = Draw(crystal);
    EXPECT_EQ(grey.r, 120);
    EXPECT_TRUE(grey.mode & PixelMode::NoDecoration);
    crystal.dcolour = 0xFF6090F0;
    // The decoration's green, 0x90 or 144, is dimmed to a sixth at this brightness, which is 24.
    EXPECT_EQ(Draw(crystal).g, 0x90 / 6);
    renderer.blackDecorationsOnly = true;
    EXPECT_EQ(Draw(crystal).g, 120) << "only near-black decorations count then";
    renderer.blackDecorationsOnly = false;

    Particle wifi{};
    wifi.type = PT_WIFI;
    wifi.temp = 295.15f;
    EXPECT_TRUE(Draw(wifi).mode & PixelMode::DebugLines);

    Particle ceramic{};
    ceramic.type = PT_CRMC;
    ceramic.tmp2 = 4;
    // A tmp2 of 4 adds 16 to the blue of 100 that Draw passes in.
    EXPECT_EQ(Draw(ceramic).b, 116);

    Particle lit{};
    lit.type = PT_SWCH;
    lit.life = 10;
    const Colour on = Draw(lit);
    EXPECT_EQ(on.g, 217);
    EXPECT_TRUE(on.mode & PixelMode::Glow);

    Particle wire{};
    wire.type = PT_WIRE;
    wire.ctype = 1;
    EXPECT_EQ(Draw(wire).b, 255);
}
} // namespace
