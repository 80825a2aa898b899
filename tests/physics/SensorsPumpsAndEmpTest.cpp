/*
 * Checks the step rules of sensors, pumps, the EMP pulse and shields on small scenes laid out by
 * hand. Most tests place a few particles, set their life, tmp or temperature directly, call
 * RunStep with the index of one particle and then read the particles, pressure or gravity mass.
 * Sensors act over two steps, as a sighting is stored in life and spent at the start of the next
 * step, so those tests step repeatedly and the order of the calls matters. One test runs the
 * detector against a plain reference version on random surroundings, and a few run whole frames.
 * Outcomes left to chance are handled with fixed seeds, very many triggers or loops with a step
 * limit.
 */
#include "ElectronicsFixture.h"

#include "physics/element_types/BinomialTable.h"
#include "physics/element_types/Element_EMP.h"

#include <cmath>
#include <cstdint>

namespace
{
constexpr int kX = 100;
constexpr int kY = 100;

class Sensors : public ElectronicsFixture
{
};

// The sensors' spark rule written out: every idle conductor within two pixels but water, salt water, the
// thermal semiconductors and insulated wire, unless an insulator lies midway.
void ReferenceSensorSpark(Simulation* sim, int index, int x, int y)
{
    for (int rx = -2; rx <= 2; rx++)
    {
        for (int ry = -2; ry <= 2; ry++)
        {
            const int32_t entry = sim->particleMap[y + ry][x + rx];
            // An empty entry is ruled out before TypeBetween is called, so no particle index is
            // ever taken from it.
            if ((rx == 0 && ry == 0) || entry == 0 ||
                sim->TypeBetween(index, MapEntryIndex(entry), PT_INSL) == PT_INSL)
            {
                continue;
            }
            const int type = MapEntryType(entry);
            Particle& other = sim->particles[MapEntryIndex(entry)];
            const bool excluded =
                type == PT_WATR || type == PT_SLTW || type == PT_NTCT || type == PT_PTCT || type == PT_INWR;
            // A conductor whose life is not 0 is passed over, so one that is still recovering from
            // an earlier spark is not sparked again.
            if ((sim->elements[type].Properties & ELEM_CONDUCTOR) && !excluded && other.life == 0)
            {
                // The old type goes into ctype before the particle becomes a spark, since that is
                // the only record of which conductor carries it. The type change goes through the
                // simulation with the pixel's position, because the map entry holds the type too.
                other.ctype = type;
                other.life = 4;
                sim->ChangeParticleType(MapEntryIndex(entry), x + rx, y + ry, PT_SPRK);
            }
        }
    }
}

// The detector written out: a scan of the square with the x offsets outermost, the last light seen giving
// its wavelengths to the runs of filters beside it.
int ReferenceDetectorStep(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                          int32_t (*particleMap)[kFieldWidth])
{
    Particle& self = particles[index];
    int range = self.tmp2;
    // The cut to 25 is written back to the particle as well as used for the scan, so a range of 40
    // reads as 25 after one step. Nothing is cut from below: a range of -1 makes both loops run
    // from 1 to -1, which is no pass at all.
    if (self.tmp2 > 25)
    {
        self.tmp2 = 25;
        range = 25;
    }
    // The sighting of the previous step is spent before the new scan. One step can therefore spark
    // the conductors and set life to 1 again, which keeps a detector firing while its target stays
    // in range.
    if (self.life != 0)
    {
        self.life = 0;
        ReferenceSensorSpark(sim, index, x, y);
    }
    bool seen = false;
    int wavelengths = 0;
    for (int rx = -range; rx <= range; rx++)
    {
        for (int ry = -range; ry <= range; ry++)
        {
            const int px = x + rx;
            const int py = y + ry;
            // The bounds are tested before either map is read, because a square near the edge
            // reaches outside columns 0 to 611 and rows 0 to 383.
            if ((rx == 0 && ry == 0) || px < 0 || px > 611 || py < 0 || py > 383)
            {
                continue;
            }
            const int32_t entry = particleMap[py][px] != 0 ? particleMap[py][px] : sim->photonMap[py][px];
            if (entry == 0)
            {
                continue;
            }
            const Particle& found = particles[MapEntryIndex(entry)];
            const int type = MapEntryType(entry);
            if (type == self.ctype)
            {
                // A tmp of 0 accepts life of any rule; otherwise the rule in the found particle's
                // ctype must be equal. With tmp 3, life of rule 0 is skipped and life of rule 3 is
                // detected.
                if (type == PT_LIFE && self.tmp != 0 && self.tmp != found.ctype)
                {
                    continue;
                }
                self.life = 1;
            }
            // Light is noted whatever the detector is looking for, so one set to sand still
            // colours its filters. Each later hit overwrites the earlier one, which is why the
            // order of the two loops is part of the rule. BRAY with a tmp of 2 does not count as
            // light.
            if (type == PT_PHOT || (type == PT_BRAY && found.tmp != 2))
            {
                wavelengths = found.ctype;
                seen = true;
            }
        }
    }
    if (seen)
    {
        for (int dx = -1; dx <= 1; dx++)
        {
            for (int dy = -1; dy <= 1; dy++)
            {
                // Walks outwards from the detector in one of eight directions until the field ends
                // or a pixel holds no filter. With dx 0 and dy -1 it visits (x, y - 1), (x, y - 2)
                // and so on, so a gap cuts off the filters behind it. The centre direction must be
                // excluded, as it would never advance.
                for (int px = x + dx, py = y + dy;
                     (dx != 0 || dy != 0) && px >= 0 && px <= 611 && py >= 0 && py <= 383 &&
                     MapEntryType(particleMap[py][px]) == PT_FILT && particleMap[py][px] != 0;
                     px += dx, py += dy)
                {
                    particles[MapEntryIndex(particleMap[py][px])].ctype = wavelengths;
                }
            }
        }
    }
    return 0;
}

// The detector scans row by row and sorts out the order of the light it sees: on random surroundings it
// must do what the scan with the x offsets outermost does.
TEST_F(Sensors, DetectorMatchesItsRulesWrittenOut)
{
    ExpectStepMatchesReference(
        PT_DTEC, ReferenceDetectorStep,
        {0, 0, 0, PT_SAND, PT_LIFE, PT_PHOT, PT_PHOT, PT_BRAY, PT_FILT, PT_FILT, PT_METL, PT_INSL, PT_WATR},
        200,
        [](Particle& particle)
        {
            switch (particle.type)
            {
            case PT_DTEC:
            {
                static constexpr int kTargets[] = {PT_SAND, PT_LIFE, PT_PHOT, PT_BRAY};
                // The targets are all among the surrounding types, so detection is really
                // exercised. The detector's tmp and the ctype of life are both 0 or 3, which gives
                // matching rules, differing rules and the accept-any case.
                particle.ctype = kTargets[Random() % 4];
                particle.tmp = Random() % 2 ? 3 : 0;
                // Ranges run from -1 to 4, which covers the empty scan and the scan of the
                // detector's own pixel alone.
                particle.tmp2 = Random() % 6 - 1;
                particle.life = Random() % 2;
                break;
            }
            case PT_LIFE:
                particle.ctype = Random() % 2 ? 3 : 0;
                break;
            case PT_PHOT:
            case PT_BRAY:
                particle.ctype = Random() & 0x3FFFFFFF;
                // Values 0 to 2 include the one tmp for which BRAY is not taken as light.
                particle.tmp = Random() % 3;
                break;
            default:
                break;
            }
        },
        4);
}

// Detection sets life in one step; the next step clears it and sparks the conductors around.
TEST_F(Sensors, DetectorSparksTheStepAfterItSaw)
{
    const int detector = Place(PT_DTEC, kX, kY);
    sim->particles[detector].ctype = PT_SAND;
    const int metal = Place(PT_METL, kX - 1, kY);
    const int water = Place(PT_WATR, kX + 1, kY + 1);
    // The range is left as Place set it, so this sand, two pixels away in both directions, also
    // relies on a new detector reaching that far.
    Place(PT_SAND, kX + 2, kY - 2);
    RunStep(detector);
    EXPECT_EQ(sim->particles[detector].life, 1);
    EXPECT_EQ(sim->particles[metal].type, PT_METL);
    RunStep(detector);
    EXPECT_TRUE(IsSparkOf(metal, PT_METL));
    EXPECT_EQ(sim->particles[water].type, PT_WATR) << "sensors never spark water";
    EXPECT_EQ(sim->particles[detector].life, 1) << "and it saw the sand again";
    EXPECT_FIELD_CONSISTENT(*sim);
}

// Each row puts sand the given distance to the right. A range of 2 sees it at 2 but not at 3, and
// a range of 40 is cut to 25, so 25 is seen and 26 is not. Ranges of 0 or less detect nothing and
// stay stored unchanged.
TEST_F(Sensors, DetectorRange)
{
    struct Row
    {
        int range;
        int distance;
        bool detects;
        int storedRange;
    };
    const Row rows[] = {{2, 2, true, 2},
                        {2, 3, false, 2},
                        {0, 1, false, 0},
                        {-3, 1, false, -3},
                        {40, 25, true, 25},
                        {40, 26, false, 25},
                        // A range the property tool set far below 0 must not overflow the square's bounds.
                        {INT32_MIN, 1, false, INT32_MIN}};
    for (const Row& row : rows)
    {
        // Without clearing, sand left by an earlier row could be seen by this row's detector.
        sim->Clear();
        const int detector = Place(PT_DTEC, 200, 200);
        sim->particles[detector].ctype = PT_SAND;
        sim->particles[detector].tmp2 = row.range;
        Place(PT_SAND, 200 + row.distance, 200);
        RunStep(detector);
        EXPECT_EQ(sim->particles[detector].life == 1, row.detects) << row.range << " " << row.distance;
        EXPECT_EQ(sim->particles[detector].tmp2, row.storedRange);
    }
}

TEST_F(Sensors, DetectorOfLifeAndLight)
{
    struct Row
    {
        int rule; // the detector's tmp
        int lifeRule;
        bool detects;
    };
    // A tmp of 0 takes life of any rule, 3 takes rule 3, and 2 refuses it.
    const Row rows[] = {{0, 3, true}, {3, 3, true}, {2, 3, false}};
    for (const Row& row : rows)
    {
        sim->Clear();
        const int detector = Place(PT_DTEC, kX, kY);
        sim->particles[detector].ctype = PT_LIFE;
        sim->particles[detector].tmp = row.rule;
        sim->particles[Place(PT_LIFE, kX + 1, kY)].ctype = row.lifeRule;
        RunStep(detector);
        EXPECT_EQ(sim->particles[detector].life == 1, row.detects) << row.rule;
    }

    // A photon under a particle is not seen; one in the open is, and its light reaches a row of filters.
    sim->Clear();
    const int detector = Place(PT_DTEC, kX, kY);
    sim->particles[detector].ctype = PT_PHOT;
    Place(PT_GLAS, kX + 1, kY + 1);
    sim->particles[Place(PT_PHOT, kX + 1, kY + 1)].ctype = 0x3F;
    RunStep(detector);
    EXPECT_EQ(sim->particles[detector].life, 0);
    const int filters[3] = {Place(PT_FILT, kX, kY - 1), Place(PT_FILT, kX, kY - 2),
                            Place(PT_FILT, kX, kY - 3)};
    // The photon lies below and to the left while the filters stand in a column above. Where the
    // light comes from does not matter: every run of filters touching the detector takes its
    // wavelengths.
    sim->particles[Place(PT_PHOT, kX - 1, kY + 1)].ctype = 0x3F00;
    RunStep(detector);
    EXPECT_EQ(sim->particles[detector].life, 1);
    for (int filter : filters)
    {
        EXPECT_EQ(sim->particles[filter].ctype, 0x3F00);
    }

    // Of two photons the one later in the scan of x offsets wins, though it lies in an earlier row.
    sim->particles[Place(PT_PHOT, kX + 1, kY - 1)].ctype = 0x3F0000;
    // The photon covered by glass comes later still in the column x + 1, yet it must not win,
    // since the glass hides it.
    RunStep(detector);
    EXPECT_EQ(sim->particles[filters[0]].ctype, 0x3F0000);
}

TEST_F(Sensors, TemperatureSensor)
{
    const int sensor = PlaceHot(PT_TSNS, kX, kY, 400.0f);
    const int hotMetal = PlaceHot(PT_METL, kX + 1, kY, 500.0f);
    PlaceHot(PT_TSNS, kX - 1, kY, 500.0f);
    RunStep(sensor);
    EXPECT_EQ(sim->particles[sensor].life, 0) << "metal and other sensors do not count";
    // One degree above the sensor's own 400 is enough to be detected, and two pixels away is
    // within the range of a new sensor.
    PlaceHot(PT_STNE, kX, kY + 2, 401.0f);
    RunStep(sensor);
    EXPECT_EQ(sim->particles[sensor].life, 1);
    sim->particles[hotMetal].temp = 295.15f;
    RunStep(sensor);
    EXPECT_TRUE(IsSparkOf(hotMetal, PT_METL));

    // The hotter stone is still in place, so only the range can account for the sensor seeing
    // nothing.
    sim->particles[sensor].tmp2 = INT32_MIN;
    RunStep(sensor);
    EXPECT_EQ(sim->particles[sensor].life, 0) << "a range below 0 sees nothing";
}

// The temperature in Celsius serves as the threshold: 283.15 K is 10 degrees, so a pressure of 9
// does nothing and 11 fires. Unlike the detector, this sensor sparks the metal in the very step in
// which the condition first holds.
TEST_F(Sensors, PressureSensorFiresWhilePressureIsAboveItsTemperature)
{
    const int sensor = PlaceHot(PT_PSNS, kX, kY, 283.15f);
    const int metal = Place(PT_METL, kX + 1, kY);
    sim->pressure[kY / kCellSize][kX / kCellSize] = 9.0f;
    RunStep(sensor);
    EXPECT_EQ(sim->particles[metal].type, PT_METL);
    sim->pressure[kY / kCellSize][kX / kCellSize] = 11.0f;
    RunStep(sensor);
    EXPECT_TRUE(IsSparkOf(metal, PT_METL));
}

// Whole frames: a detector beside a metal wire sees sand fall past and the wire carries the spark.
TEST_F(Sensors, DetectorScenario)
{
    WallIn(kX - 6, kY - 20, kX + 10, kY + 6);
    const int detector = Place(PT_DTEC, kX, kY);
    sim->particles[detector].ctype = PT_SAND;
    sim->particles[detector].tmp2 = 6;
    PlaceRect(PT_METL, kX + 1, kY, kX + 8, kY);
    // The glass column and the short floor keep the sand to the left of the detector and away from
    // it, so that it is seen in passing rather than by contact.
    PlaceRect(PT_GLAS, kX - 2, kY - 15, kX - 2, kY + 5);
    PlaceRect(PT_GLAS, kX - 5, kY + 5, kX - 3, kY + 5);
    // The sand starts 15 rows up, outside the range of 6, and must fall 9 rows before it can be
    // seen. Its column is 4 pixels from the detector, which is within range.
    Place(PT_SAND, kX - 4, kY - 15);
    // A value of -1 means that no spark was seen yet; the loop ends at the first frame that shows
    // one.
    int firstSpark = -1;
    for (int frame = 0; frame < 40 && firstSpark < 0; frame++)
    {
        RunFrames(1);
        // The spark travels, so after a frame it may be on any pixel of the wire, and the whole
        // wire is searched.
        for (int x = kX + 1; x <= kX + 8; x++)
        {
            if (TypeAt(x, kY) == PT_SPRK)
            {
                firstSpark = frame;
            }
        }
    }
    EXPECT_GE(firstSpark, 0) << "the falling sand was detected";
}

class Pumps : public ElectronicsFixture
{
};

// A running pump first cuts its temperature to 529.15 K, which is 256 degrees Celsius, and that
// figure is the pressure it aims for. Starting from 1000 K therefore ends at a pressure of about
// 256 in its own cell and in the one to the left.
TEST_F(Pumps, PumpDrivesThePressureTowardsItsTemperature)
{
    const int pump = PlaceHot(PT_PUMP, kX, kY, 1000.0f);
    ASSERT_EQ(sim->particles[pump].life, 10) << "a new pump is on";
    const int cx = kX / kCellSize;
    const int cy = kY / kCellSize;
    // The pressure approaches its goal over many steps, hence the hundred calls and the tolerance
    // of 1 below.
    for (int i = 0; i < 100; i++)
    {
        RunStep(pump);
    }
    EXPECT_FLOAT_EQ(sim->particles[pump].temp, 529.15f);
    EXPECT_NEAR(sim->pressure[cy][cx], 256.0f, 1.0f);
    EXPECT_NEAR(sim->pressure[cy][cx - 1], 256.0f, 1.0f);
    EXPECT_FLOAT_EQ(sim->pressure[cy + 1][cx + 1], 0.0f) << "the diagonal cells are left alone";

    sim->particles[pump].life = 0;
    sim->particles[pump].temp = 1000.0f;
    RunStep(pump);
    EXPECT_FLOAT_EQ(sim->particles[pump].temp, 1000.0f) << "an off pump keeps any temperature";
}

// A life of 10 is fully on. Such a pump switches on a neighbour at 0, but a neighbour partway
// down, here at 4, makes it start counting down itself: 10, then 9, then 8.
TEST_F(Pumps, PumpsShareTheirState)
{
    const int on = Place(PT_PUMP, kX, kY);
    const int off = Place(PT_PUMP, kX + 2, kY);
    sim->particles[off].life = 0;
    RunStep(on);
    EXPECT_EQ(sim->particles[off].life, 10);
    sim->particles[off].life = 4;
    RunStep(on);
    EXPECT_EQ(sim->particles[on].life, 9);
    RunStep(on);
    EXPECT_EQ(sim->particles[on].life, 8);
}

TEST_F(Pumps, GravityPumpSetsTheMassOfItsCell)
{
    // 373.15 K is 100 degrees Celsius, for which a mass of 20 is expected.
    const int pump = PlaceHot(PT_GPMP, kX, kY, 373.15f);
    RunStep(pump);
    EXPECT_FLOAT_EQ(sim->gravityMass[kY / kCellSize][kX / kCellSize], 20.0f);
    sim->particles[pump].life = 0;
    // The mass is cleared by hand so that a write by the switched-off pump would show.
    sim->gravityMass[kY / kCellSize][kX / kCellSize] = 0.0f;
    RunStep(pump);
    EXPECT_FLOAT_EQ(sim->gravityMass[kY / kCellSize][kX / kCellSize], 0.0f);
    // The gravity pump is still off here, yet pumps all around it turn it into another element,
    // and the step reports that by returning 1.
    PlaceRing(PT_PUMP, kX, kY);
    EXPECT_EQ(RunStep(pump), 1);
    EXPECT_EQ(sim->particles[pump].type, PT_RPEL) << "off or on";
}

class Emp : public ElectronicsFixture
{
};

// The chance of at least one success in n tries is 1 - (1 - p)^n, so ten tries at 0.1 give about
// 0.651. A binomial table holds running sums over the number of successes, and Sample returns the
// first index whose sum exceeds r.
TEST_F(Emp, ChancesAndTables)
{
    EXPECT_FLOAT_EQ(ChanceAtLeastOne(0, 0.5f), 0.0f);
    EXPECT_NEAR(ChanceAtLeastOne(1, 1.0f / 48), 1.0f / 48, 1e-7);
    EXPECT_NEAR(ChanceAtLeastOne(10, 0.1f), 1.0 - std::pow(0.9, 10), 1e-6);
    EXPECT_NEAR(ChanceAtLeastOne(1000, 0.01f), 1.0 - std::pow(0.99, 1000), 1e-5);

    // With one trigger at a chance of 0.01, no success has 0.99 and the sum is full at one
    // success. An r of 0.5 lies below 0.99 and gives 0, while 0.995 lies above it and gives 1.
    const BinomialTable single(1, 4, 0.01f);
    EXPECT_FLOAT_EQ(single.cumulative[0], 0.99f);
    EXPECT_FLOAT_EQ(single.cumulative[1], 1.0f);
    EXPECT_FLOAT_EQ(single.cumulative[3], 1.0f);
    EXPECT_EQ(single.Sample(0.5f), 0u);
    EXPECT_EQ(single.Sample(0.995f), 1u);
    const BinomialTable certain(1, 4, 0.0f);
    EXPECT_EQ(certain.Sample(1.0f), 4u) << "count when r lies beyond the table";

    // Against the binomial distribution itself.
    const BinomialTable ten(10, 5, 0.2f);
    double cumulative = 0.0;
    // These are the ways to choose 0 to 4 out of 10. The sums begin at 0.8^10, about 0.107, and
    // reach about 0.376 once a single success is added.
    const double choose[5] = {1, 10, 45, 120, 210};
    for (int k = 0; k < 5; k++)
    {
        cumulative += choose[k] * std::pow(0.2, k) * std::pow(0.8, 10 - k);
        EXPECT_NEAR(ten.cumulative[k], cumulative, 1e-5) << k;
    }

    // Beyond 1626 triggers the coefficients wrap around, which must stay defined.
    for (unsigned n : {258u, 1627u, 100000u})
    {
        const BinomialTable wrapped(n, 5, 0.01f);
        EXPECT_EQ(wrapped.count, 5u);
    }
    for (int i = 0; i < 1000; i++)
    {
        // The upper bound must be exclusive: an r of exactly 1 is not below any entry, so Sample
        // would return the table's full count.
        const float r = RandomUnitFloat();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
    }
}

// With very many triggers every chance is near 1: the reach of the pulse shows plainly.
TEST_F(Emp, PulseBreaksElectronicsAroundSparks)
{
    SeedRandom(kSeed);
    const int spark = PlaceSpark(PT_PSCN, kX, kY, 3);
    const int metal = Place(PT_METL, kX + 1, kY);
    const int nearDelay = PlaceHot(PT_DLAY, kX + 3, kY, 500.0f);
    const int farDelay = PlaceHot(PT_DLAY, kX - 3, kY, 500.0f);
    const int wifi = Place(PT_WIFI, kX, kY + 2);
    const int aray = Place(PT_ARAY, kX - 2, kY - 2);
    // The reach is not the same on every side. The wifi two rows down is broken, but metal three
    // rows down is not, though three columns to the right is within reach.
    const int outside = Place(PT_METL, kX, kY + 3);
    EXPECT_EQ(Element_EMP::ApplyPulse(sim.get(), 20000), 0);
    const int sparkType = sim->particles[spark].type;
    // Chance picks which of the two the spark becomes, so either is accepted.
    EXPECT_TRUE(sparkType == PT_BREC || sparkType == PT_NTCT) << sparkType;
    EXPECT_EQ(sim->particles[metal].type, PT_BRMT);
    EXPECT_LT(sim->particles[nearDelay].temp, 529.15f) << "column x + 3 is reached";
    EXPECT_FLOAT_EQ(sim->particles[farDelay].temp, 500.0f) << "column x - 3 is not";
    EXPECT_EQ(sim->particles[wifi].type, PT_BREC);
    EXPECT_EQ(sim->particles[aray].type, PT_BREC);
    EXPECT_EQ(sim->particles[outside].type, PT_METL);
    EXPECT_FIELD_CONSISTENT(*sim);
}

// Triggers and seed are as in the test above and only the conductor under the spark differs. The
// metal beside it now keeps both its type and its temperature, while the switch still breaks.
TEST_F(Emp, ASparkInMetalSparesMetalButBreaksSwitches)
{
    SeedRandom(kSeed);
    PlaceSpark(PT_METL, kX, kY, 3);
    const int metal = Place(PT_METL, kX + 1, kY);
    const int lever = Place(PT_SWCH, kX - 1, kY);
    Element_EMP::ApplyPulse(sim.get(), 20000);
    EXPECT_EQ(sim->particles[metal].type, PT_METL);
    EXPECT_FLOAT_EQ(sim->particles[metal].temp, 295.15f);
    EXPECT_EQ(sim->particles[lever].type, PT_BREC);
    // However many triggers add heat, the temperature may not pass the upper limit of 9999.
    EXPECT_LE(sim->particles[lever].temp, 9999.0f);
}

TEST_F(Emp, OneEmpTriggeredInAFrameHeatsAndBreaksRarely)
{
    WallIn(kX - 4, kY - 4, kX + 6, kY + 4);
    int broken = 0;
    int heated = 0;
    for (unsigned seed = 1; seed <= 300; seed++)
    {
        sim->Clear();
        // A new seed for each run gives 300 different draws that are still the same every time the
        // test is run.
        SeedRandom(seed);
        const int spark = PlaceSpark(PT_PSCN, kX, kY, 3);
        Element_EMP::ApplyPulse(sim.get(), 1);
        broken += sim->particles[spark].type != PT_SPRK;
        heated += sim->particles[spark].temp > 1000.0f;
    }
    // Of 300 runs about 300 / 48, or 6, should break the spark and about 300 / 100, or 3, should
    // heat it. The limits of 20 and 12 leave wide room for chance.
    EXPECT_GT(broken, 0);
    EXPECT_LT(broken, 20) << "1 in 48";
    EXPECT_LT(heated, 12) << "1 in 100";
}

TEST_F(Emp, EmpTriggeredInAFramePulsesAtItsEnd)
{
    WallIn(kX - 4, kY - 4, kX + 6, kY + 4);
    Place(PT_EMP, kX + 1, kY);
    PlaceSpark(PT_METL, kX, kY, 3);
    RunFrames(1);
    EXPECT_EQ(sim->pendingEmpTriggers, 0) << "handed to the pulse and cleared";
    // This shows that the EMP did go off; without it, a pending count of 0 could also mean that
    // nothing was triggered.
    EXPECT_EQ(ParticleAt(kX + 1, kY).life, 220);
}

class Shields : public ElectronicsFixture
{
};

TEST_F(Shields, ShieldGrowsAroundASpark)
{
    const int shield = Place(PT_SHLD1, kX, kY);
    PlaceSpark(PT_METL, kX + 1, kY, 3);
    RunStep(shield);
    // The spark has eight neighbours and the shield holds one, so seven new ones make eight. Both
    // levels are counted because the first shield may climb in the same step.
    EXPECT_EQ(Count(PT_SHLD1) + Count(PT_SHLD2), 8) << "the seven free pixels around the spark fill";
    EXPECT_FIELD_CONSISTENT(*sim);

    sim->Clear();
    const int resting = Place(PT_SHLD1, kX, kY);
    sim->particles[resting].life = 3;
    PlaceSpark(PT_METL, kX + 1, kY, 3);
    RunStep(resting);
    EXPECT_EQ(Count(PT_SHLD1), 1) << "a resting shield ignores sparks";
}

// Climbing is left to chance, so each level gets up to 3000 steps and the loop stops as soon as
// the type changes. A shield that has just climbed has a life of 7 and rests.
TEST_F(Shields, LevelsClimbWithSparks)
{
    struct Row
    {
        int level;
        int next;
    };
    const Row rows[] = {{PT_SHLD1, PT_SHLD2}, {PT_SHLD2, PT_SHLD3}, {PT_SHLD3, PT_SHLD4}};
    for (const Row& row : rows)
    {
        sim->Clear();
        SeedRandom(kSeed);
        const int shield = Place(row.level, kX, kY);
        const int spark = PlaceSpark(PT_METL, kX + 1, kY, 3);
        for (int i = 0; i < 3000 && sim->particles[shield].type == row.level; i++)
        {
            // A shield with life left ignores sparks, so it is made ready again before every step.
            sim->particles[shield].life = 0;
            RunStep(shield);
            // The spark is kept at full strength, so that every step meets the same conditions.
            sim->particles[spark].life = 3;
        }
        EXPECT_EQ(sim->particles[shield].type, row.next) << row.level;
        EXPECT_EQ(sim->particles[shield].life, 7);
        EXPECT_FIELD_CONSISTENT(*sim);
    }
}

TEST_F(Shields, HigherLevelsHardenAndSeed)
{
    const int top = Place(PT_SHLD4, kX, kY);
    sim->particles[top].life = 5;
    const int below = Place(PT_SHLD2, kX + 1, kY);
    RunStep(top);
    EXPECT_EQ(sim->particles[below].type, PT_SHLD3);
    EXPECT_EQ(sim->particles[below].life, 7);

    sim->Clear();
    SeedRandom(kSeed);
    const int seeder = Place(PT_SHLD3, kX, kY);
    // No spark is near, so this is the shield's own rare seeding. The loop ends at the first one,
    // which is why exactly one new shield is expected below.
    for (int i = 0; i < 5000 && sim->particles[seeder].type == PT_SHLD3; i++)
    {
        RunStep(seeder);
    }
    EXPECT_EQ(sim->particles[seeder].type, PT_SHLD2) << "seeding new shield costs a level";
    EXPECT_EQ(Count(PT_SHLD1), 1);
    EXPECT_FIELD_CONSISTENT(*sim);
}
} // namespace
