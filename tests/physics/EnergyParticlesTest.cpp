/*
 * Tests the particles that fly through matter: photons, electrons, neutrons, protons and
 * gravitons. Most tests put one of them beside or on top of a target and call its step directly,
 * which leaves it in place however fast its velocity says it flies; only tests of flight and
 * reflection run whole frames. Reactions that depend on chance are repeated up to a limit from a
 * fixed seed, or counted over many trials. Where a test builds several scenes, Reset goes between
 * them, and indices from before it no longer count. The last test checks drawn values without
 * stepping anything.
 */
#include "ElementLook.h"
#include "ElementStepFixture.h"

#include "physics/heat/TemperatureRange.h"
#include "physics/tables/PixelMode.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace
{
constexpr int kX = 100;
constexpr int kY = 100;

} // namespace

class EnergyParticles : public ElementStepFixture
{
protected:
    // Reseeding along with the clearing makes each scene's random draws independent of how many
    // the scene before it used.
    void Reset()
    {
        sim->Clear();
        SeedRandom(kSeed);
    }

    // A photon at (x, y) with the given wavelengths, flying at (vx, vy).
    int PlacePhoton(int x, int y, int wavelengths, float vx, float vy)
    {
        const int photon = Place(PT_PHOT, x, y);
        // Place has already given the photon its starting values; wavelengths and velocity are
        // overwritten here, while life and temperature stay as placed.
        sim->particles[photon].ctype = wavelengths;
        sim->particles[photon].vx = vx;
        sim->particles[photon].vy = vy;
        return photon;
    }
};

TEST_F(EnergyParticles, PhotonColourComesFromItsWavelengths)
{
    struct Row
    {
        int ctype;
        int flags;
        int r, g, b;
    };
    // Each wavelength is one bit of ctype, blue at the low end and red at the high end. The
    // colours share a fixed brightness, so one narrow band gives 520 where white gives 192 each;
    // the routine does not hold them to 255.
    const Row rows[] = {
        {kAllWavelengths, 0, 192, 192, 192}, // white light
        {0x1F, 0, 0, 0, 520},                // the bluest band
        {0x1F << 12, 0, 0, 520, 0},          // the middle of the greens
        {0x1F << 25, 8, 520, 0, 0},          // the reddest band, from an old save
    };
    for (const Row& row : rows)
    {
        Particle photon{};
        photon.type = PT_PHOT;
        photon.ctype = row.ctype;
        photon.flags = row.flags;
        const ElementLook look = DrawOf(*sim, photon);
        EXPECT_EQ(look.r, row.r) << std::hex << row.ctype;
        EXPECT_EQ(look.g, row.g) << std::hex << row.ctype;
        EXPECT_EQ(look.b, row.b) << std::hex << row.ctype;
        EXPECT_EQ(look.fireA, 100);
        EXPECT_EQ(look.fireG, row.g);
        // The routine must drop the Flat mode it was handed and replace it with Additive, not
        // merely add to it.
        EXPECT_EQ(look.mode & PixelMode::Flat, 0);
        EXPECT_NE(look.mode & PixelMode::Additive, 0);
        EXPECT_EQ((look.mode & PixelMode::NoDecoration) != 0, row.flags == 0) << "old light keeps decoration";
    }
}

// A photon flies through a boundary of one material and keeps only the wavelengths it lets through; what
// lets nothing through leaves a photon that vanishes in its next step.
TEST_F(EnergyParticles, PhotonsAreColouredByTheBoundariesTheyMeet)
{
    struct Row
    {
        const char* name;
        int boundary;
        int filterBand; // FILT only: the band it sets
        int expected;   // 0: the photon is gone
    };
    const Row rows[] = {
        {"a filter sets its band", PT_FILT, 0x1F << 12, 0x1F << 12},
        {"C-4 reflects some blues and reds", PT_PLEX, 0, 0x1F00003E},
        {"gold reflects its colours", PT_GOLD, 0, 0x3C038100},
        {"coal swallows all light", PT_COAL, 0, 0},
    };
    for (const Row& row : rows)
    {
        Reset();
        WallIn(80, 80, 140, 120);
        for (int y = 80; y <= 120; y++)
        {
            for (int x = 120; x <= 122; x++)
            {
                // The boundary spans the full height of the walled box, so the photon cannot pass
                // around it. Its ctype is the filter's band for FILT and 0 for the other
                // materials.
                sim->particles[Place(row.boundary, x, y)].ctype = row.filterBand;
            }
        }
        const int photon = PlacePhoton(100, 100, kAllWavelengths, 3.0f, 0.0f);
        // Movement happens in the frame, not in the step. At speed 3 the 20 pixels to the boundary
        // take about seven frames, which leaves the rest for crossing it or turning back.
        RunFrames(12);
        if (row.expected == 0)
        {
            // The photon's slot is only required to hold no photon any more.
            EXPECT_NE(sim->particles[photon].type, PT_PHOT) << row.name;
            continue;
        }
        ASSERT_EQ(sim->particles[photon].type, PT_PHOT) << row.name;
        EXPECT_EQ(sim->particles[photon].ctype, row.expected) << row.name;
    }
}

// A photon that flies into a lone pixel finds no surface to bounce off and vanishes; one that flies into a
// wall of the same material bounces back.
TEST_F(EnergyParticles, PhotonMeetingAnObstacleWithoutSurfaceVanishes)
{
    for (bool lone : {true, false})
    {
        Reset();
        if (lone)
        {
            Place(PT_DMND, 110, 100);
        }
        else
        {
            // Three pixels thick and 21 high, the wall gives the photon a flat side to be
            // reflected from, which the lone pixel at the same place cannot.
            PlaceRect(PT_DMND, 110, 90, 112, 110);
        }
        const int photon = PlacePhoton(100, 100, kAllWavelengths, 2.0f, 0.0f);
        // The obstacle is 10 pixels away, five frames at speed 2, so eight frames cover the
        // meeting and a little after it.
        RunFrames(8);
        if (lone)
        {
            EXPECT_EQ(sim->particles[photon].type, 0) << "absorbed by the lone pixel";
        }
        else
        {
            ASSERT_EQ(sim->particles[photon].type, PT_PHOT);
            EXPECT_LT(sim->particles[photon].vx, 0.0f) << "bounced off the wall";
        }
    }
}

// Quartz lengthens a photon's life by one; a life the property tool set at the end of the int range
// stays there.
TEST_F(EnergyParticles, QuartzLengthensALifeAtTheEndOfTheRangeNoFurther)
{
    // Quartz and photon can share the pixel because photons are kept in a map of their own; the
    // step finds the quartz underneath.
    Place(PT_QRTZ, kX, kY);
    const int photon = PlacePhoton(kX, kY, kAllWavelengths, 1.0f, 0.0f);
    sim->particles[photon].temp = 300.0f;
    sim->particles[photon].life = INT32_MAX;
    RunStep(photon);
    // Adding one here would overflow a signed int, so the life has to be held at the limit.
    EXPECT_EQ(sim->particles[photon].life, INT32_MAX);
}

TEST_F(EnergyParticles, PhotonStepScattersInQuartzAndMakesArrayInElectrodes)
{
    // No wavelengths left: gone.
    int photon = PlacePhoton(kX, kY, 0, 1.0f, 0.0f);
    // A result of 1 goes with a photon that is gone, and 0 with one that lives on.
    EXPECT_EQ(RunStep(photon), 1);
    EXPECT_EQ(sim->particles[photon].type, 0);

    // White light on quartz splits into one band and leaves at speed 3; a single band stays.
    for (int wavelengths : {kAllWavelengths, 0x1F << 7})
    {
        Reset();
        Place(PT_QRTZ, kX, kY);
        photon = PlacePhoton(kX, kY, wavelengths, 1.0f, 0.0f);
        sim->particles[photon].temp = 300.0f;
        const int life = sim->particles[photon].life;
        EXPECT_EQ(RunStep(photon), 0);
        const Particle& light = sim->particles[photon];
        EXPECT_NEAR(std::hypot(light.vx, light.vy), 3.0f, 1e-4f);
        EXPECT_EQ(light.life, life + 1);
        if (wavelengths == kAllWavelengths)
        {
            const uint32_t band = static_cast<uint32_t>(light.ctype);
            // The lowest set bit gives the band's position. A band is five neighbouring bits, so a
            // shift of at most 25 keeps its top at bit 29, the end of the reddest band.
            const int shift = __builtin_ctz(band);
            EXPECT_EQ(band, 0x1Fu << shift);
            EXPECT_LT(shift, 26);
        }
        else
        {
            EXPECT_EQ(light.ctype, wavelengths);
        }
        EXPECT_FIELD_CONSISTENT(*sim);
    }

    // Eight electrodes around a photon in the open make ARAY; not when the photon shares its pixel.
    for (bool shared : {false, true})
    {
        Reset();
        photon = PlacePhoton(kX, kY, kAllWavelengths, 1.0f, 0.0f);
        sim->particles[photon].temp = 300.0f;
        PlaceRing(PT_ETRD, kX, kY);
        if (shared)
        {
            // Glass placed on the photon's pixel means the photon is no longer in the open, so the
            // ring is left whole. Without it all eight electrodes are used up.
            Place(PT_GLAS, kX, kY);
        }
        EXPECT_EQ(RunStep(photon), shared ? 0 : 1);
        EXPECT_EQ(sim->particles[photon].type, shared ? PT_PHOT : PT_ARAY);
        EXPECT_EQ(Count(PT_ETRD), shared ? 8 : 0);
        EXPECT_FIELD_CONSISTENT(*sim);
    }
}

TEST_F(EnergyParticles, PhotonsMakeLightOfTheIsotopesTheyTouch)
{
    const int isotope = Place(PT_ISOZ, kX + 1, kY);
    const int photon = PlacePhoton(kX, kY, kAllWavelengths, 2.0f, 0.0f);
    sim->particles[photon].temp = 300.0f;
    // The reaction is a matter of chance, so the step is repeated until it happens. RunStep does
    // not move the photon, so the isotope stays next to it throughout.
    for (int i = 0; i < 3000 && sim->particles[isotope].type == PT_ISOZ; i++)
    {
        RunStep(photon);
    }
    ASSERT_EQ(sim->particles[isotope].type, PT_PHOT);
    const float speed = std::hypot(sim->particles[isotope].vx, sim->particles[isotope].vy);
    // 0.007874016 is 1 / 127, so the new photon's speed lies between about 1.008 and 2.008; the
    // 1e-4 allows for rounding in the square root.
    EXPECT_GE(speed, 128 * 0.007874016f - 1e-4f);
    EXPECT_LE(speed, 255 * 0.007874016f + 1e-4f);
    // 2.0 less a tenth is 1.8. Seeing exactly one such cut shows that the earlier steps without a
    // reaction left the speed alone.
    EXPECT_FLOAT_EQ(sim->particles[photon].vx, 1.8f) << "the photon slows by a tenth";
    EXPECT_FLOAT_EQ(sim->pressure[kY / kCellSize][kX / kCellSize], -15.0f);
    EXPECT_FIELD_CONSISTENT(*sim);
}

// Each row puts an electron two pixels from a particle and runs its step once.
TEST_F(EnergyParticles, ElectronsReactWithWhatIsWithinTwoPixels)
{
    struct Row
    {
        const char* name;
        int target;
        float electronTemp;
        float speed;
        int targetAfter; // -1: either gas of water
        bool electronGone;
    };
    // Pairs of rows enclose a limit: noble gas is sparked at 495.15 K but not at 3000 K, and gold
    // gives way somewhere between speed 4 and 5. The electron survives making antimatter.
    const Row rows[] = {
        {"water splits", PT_WATR, 495.15f, 1.0f, -1, true},
        {"salt water splits", PT_SLTW, 495.15f, 1.0f, -1, true},
        {"metal is sparked", PT_METL, 495.15f, 1.0f, PT_SPRK, true},
        {"cold noble gas is sparked", PT_NBLE, 495.15f, 1.0f, PT_SPRK, true},
        {"hot noble gas is not", PT_NBLE, 3000.0f, 1.0f, PT_NBLE, false},
        {"slow electrons leave gold", PT_GOLD, 495.15f, 4.0f, PT_GOLD, false},
        {"fast electrons make antimatter of gold", PT_GOLD, 495.15f, 5.0f, PT_AMTR, false},
        {"stone is left alone", PT_STNE, 495.15f, 1.0f, PT_STNE, false},
    };
    for (const Row& row : rows)
    {
        Reset();
        // The target sits at offset (2, -1), so the step has to search beyond the eight pixels
        // next to the electron.
        const int target = Place(row.target, kX + 2, kY - 1);
        const int electron = Place(PT_ELEC, kX, kY);
        sim->particles[electron].temp = row.electronTemp;
        sim->particles[electron].vx = row.speed;
        // With vy at 0 the electron's speed is exactly the row's vx, whatever direction Place gave
        // it.
        sim->particles[electron].vy = 0.0f;
        EXPECT_EQ(RunStep(electron), row.electronGone ? 1 : 0) << row.name;
        EXPECT_EQ(sim->particles[electron].type, row.electronGone ? 0 : PT_ELEC) << row.name;
        const int after = sim->particles[target].type;
        if (row.targetAfter == -1)
        {
            EXPECT_TRUE(after == PT_O2 || after == PT_H2) << row.name;
        }
        else
        {
            EXPECT_EQ(after, row.targetAfter) << row.name;
        }
        EXPECT_FIELD_CONSISTENT(*sim);
    }
}

TEST_F(EnergyParticles, ElectronsShatterGlassFeedDeuteriumAndChargeExoticMatter)
{
    PlaceRect(PT_GLAS, kX + 2, kY - 1, kX + 2, kY + 1);
    int electron = Place(PT_ELEC, kX, kY);
    EXPECT_EQ(RunStep(electron), 1);
    // The first glass pixel found is (kX + 2, kY - 1); embers fill the seven free pixels around it.
    EXPECT_EQ(Count(PT_EMBR), 7);
    EXPECT_EQ(Count(PT_ELEC), 0);
    EXPECT_FIELD_CONSISTENT(*sim);

    Reset();
    const int deuterium = Place(PT_DEUT, kX - 1, kY);
    electron = Place(PT_ELEC, kX, kY);
    EXPECT_EQ(RunStep(electron), 1);
    EXPECT_EQ(sim->particles[deuterium].life, 11);
    EXPECT_EQ(sim->particles[deuterium].temp, 0.0f);

    Reset();
    const int exotic = Place(PT_EXOT, kX, kY + 2);
    // The life starts above 1000 to show that the electron sets it to that value, here downwards,
    // and does not add to it.
    sim->particles[exotic].life = 1500;
    electron = Place(PT_ELEC, kX, kY);
    EXPECT_EQ(RunStep(electron), 0);
    EXPECT_EQ(sim->particles[exotic].tmp2, 5);
    EXPECT_EQ(sim->particles[exotic].life, 1000);

    // Neutrons become hydrogen; protons made from light by hydrogen are spared.
    for (int protected_ : {0, 1})
    {
        Reset();
        const int proton = Place(PT_PROT, kX + 1, kY + 1);
        // A tmp2 other than 0 is the mark that spares a proton.
        sim->particles[proton].tmp2 = protected_;
        electron = Place(PT_ELEC, kX, kY);
        EXPECT_EQ(RunStep(electron), protected_ ? 0 : 1);
        EXPECT_EQ(sim->particles[proton].type, protected_ ? PT_PROT : PT_H2);
        EXPECT_FIELD_CONSISTENT(*sim);
    }
}

TEST_F(EnergyParticles, NeutronsTransmuteWhatTheyPass)
{
    // Gives the neutron a steady sideways velocity. The lambdas capture nothing, which lets them
    // turn into the plain function pointer that ReactionRow keeps.
    auto neutronBeside = [](Simulation& sim, int self, int) { sim.particles[self].vx = 1.0f; };
    // The step counts are upper limits for reactions that come by chance; a limit of 1 demands the
    // change in the first step. The titanium row expects the neutron itself to be removed, and the
    // stone row must last all 2000 steps without a change.
    const std::vector<ReactionRow> rows = {
        {"dust to fireworks", PT_NEUT, PT_DUST, neutronBeside, 2000, PT_NEUT, PT_FWRK},
        {"water distils", PT_NEUT, PT_WATR, neutronBeside, 2000, PT_NEUT, PT_DSTW},
        {"oil to gas", PT_NEUT, PT_OIL, neutronBeside, 5000, PT_NEUT, PT_GAS},
        {"acid to isotope", PT_NEUT, PT_ACID, neutronBeside, 2000, PT_NEUT, PT_ISOZ},
        {"yeast sickens at once", PT_NEUT, PT_YEST, neutronBeside, 1, PT_NEUT, PT_DYST},
        {"wax to insulator", PT_NEUT, PT_WAX, neutronBeside, 2000, PT_NEUT, PT_INSL},
        {"coal to wood", PT_NEUT, PT_COAL, neutronBeside, 2000, PT_NEUT, PT_WOOD},
        {"sponge to gel", PT_NEUT, PT_SPNG, neutronBeside, 2000, PT_NEUT, PT_GEL},
        {"titanium stops neutrons", PT_NEUT, PT_TTAN, neutronBeside, 2000, 0, PT_TTAN},
        {"stone is left alone", PT_NEUT, PT_STNE, neutronBeside, 2000, PT_NEUT, PT_STNE},
        {"molten metal gives mercury", PT_NEUT, PT_LAVA,
         [](Simulation& sim, int, int neighbour) { sim.particles[neighbour].ctype = PT_BMTL; }, 1, PT_NEUT,
         PT_MERC},
    };
    RunReactionTable(rows);

    // Water slows a neutron by half a percent per step.
    Reset();
    Place(PT_WATR, kX, kY + 1);
    const int neutron = Place(PT_NEUT, kX, kY);
    sim->particles[neutron].vx = 2.0f;
    RunStep(neutron);
    // A single step is checked, so the factor applies once: 2.0 becomes 1.99.
    EXPECT_FLOAT_EQ(sim->particles[neutron].vx, 2.0f * 0.995f);
}

TEST_F(EnergyParticles, OnlyEveryThousandthNeutronMakesGoldOfMercury)
{
    // What decides is the neutron's slot index: 2000 is a multiple of 1000 and makes gold, 2001 is
    // not and leaves the mercury alone.
    for (int wanted : {2000, 2001})
    {
        Reset();
        // Fill the slots up to the wanted one far away, then free it for the neutron.
        for (int i = 0; i <= wanted; i++)
        {
            // Filling runs in rows of 500 pixels from (10, 200), so slot 2000 lands at (10, 204),
            // far from the neutron at (100, 100).
            Place(PT_DMND, 10 + i % 500, 200 + i / 500);
        }
        sim->RemoveParticle(wanted);
        // The freed slot goes to the next particle placed, so the neutron must come before the
        // mercury. The assertion below guards this, as the test means nothing in another slot.
        const int neutron = Place(PT_NEUT, kX, kY);
        const int mercury = Place(PT_MERC, kX + 1, kY);
        ASSERT_EQ(neutron, wanted);
        RunStep(neutron);
        EXPECT_EQ(sim->particles[mercury].type, wanted == 2000 ? PT_GOLD : PT_MERC) << wanted;
    }
}

// A neutron beside plutonium at pressure 0 splits it with chance 3 in 1000 per step: into another neutron
// (2 in 3) that carries on part of the first one's flight, or into uranium or molten plutonium at 9999 K.
TEST_F(EnergyParticles, NeutronsSplitPlutonium)
{
    int splits = 0;
    int intoNeutrons = 0;
    constexpr int kTrials = 20000;
    const int plutonium = Place(PT_PLUT, kX + 1, kY);
    const int neutron = Place(PT_NEUT, kX, kY);
    for (int i = 0; i < kTrials; i++)
    {
        // Velocity and pressure are put back before each trial: a step may change both, and the
        // chance of a split depends on the pressure. It also means the 10 checked after a split
        // comes from that split alone.
        sim->particles[neutron].vx = 4.0f;
        sim->particles[neutron].vy = 0.0f;
        sim->pressure[kY / kCellSize][kX / kCellSize] = 0.0f;
        RunStep(neutron);
        const int after = sim->particles[plutonium].type;
        if (after == PT_PLUT)
        {
            continue;
        }
        splits++;
        EXPECT_FLOAT_EQ(sim->pressure[kY / kCellSize][kX / kCellSize], 10.0f);
        if (after == PT_NEUT)
        {
            intoNeutrons++;
            const Particle& made = sim->particles[plutonium];
            // The bound works out at 2.75, so the new neutron must have kept a good part of the
            // old one's speed of 4.
            EXPECT_GT(made.vx, 4.0f - 0.25f * 5.0f) << "the new neutron flies on with the old one";
        }
        else
        {
            EXPECT_TRUE(after == PT_URAN || after == PT_LAVA) << after;
            EXPECT_FLOAT_EQ(sim->particles[plutonium].temp, 9999.0f);
            if (after == PT_LAVA)
            {
                EXPECT_EQ(sim->particles[plutonium].ctype, PT_PLUT);
            }
        }
        // Whatever the plutonium became is taken away and a new one placed. It must land in the
        // same slot, because the loop goes on using that index.
        sim->RemoveParticle(plutonium);
        ASSERT_EQ(Place(PT_PLUT, kX + 1, kY), plutonium);
    }
    // 60 expected; the bounds lie more than four standard deviations out.
    EXPECT_GT(splits, 30);
    EXPECT_LT(splits, 95);
    // About two thirds of the splits should give neutrons; half of that share is asked for, which
    // leaves room for chance.
    EXPECT_GT(intoNeutrons, splits / 3);
    EXPECT_FIELD_CONSISTENT(*sim);
}

// A neutron beside DEUT fuses it with chance (life / 100 + pressure + 4) in 1000, leaving life / 50
// neutrons (1 to 340) at life × 500 K above the deuterium's own.
TEST_F(EnergyParticles, NeutronsFuseDeuterium)
{
    struct Row
    {
        int life;
        int neutronsMade;
        float temp;
    };
    // Both limits are covered: 10 / 50 and 0 / 50 give 0, which is raised to 1, and 20000 / 50
    // gives 400, which is cut to 340.
    const Row rows[] = {{10, 1, 9999.0f}, {20000, 340, 9999.0f}, {0, 1, 293.15f + 0.0f}};
    for (const Row& row : rows)
    {
        Reset();
        const int deuterium = Place(PT_DEUT, kX + 1, kY + 1);
        sim->particles[deuterium].life = row.life;
        const int neutron = Place(PT_NEUT, kX, kY);
        int steps = 0;
        // At life 0 or 10 the chance is 4 in 1000 per step, so 20000 steps without fusion are
        // practically ruled out and the limit only stops an endless loop.
        while (sim->particles[deuterium].type == PT_DEUT && steps < 20000)
        {
            // Clearing the pressure keeps the chance the same for each step.
            sim->pressure[kY / kCellSize][kX / kCellSize] = 0.0f;
            RunStep(neutron);
            steps++;
        }
        ASSERT_EQ(sim->particles[deuterium].type, 0) << row.life;
        EXPECT_EQ(Count(PT_NEUT), 1 + row.neutronsMade) << row.life;
        // Each neutron made adds 6 to the pressure, so 340 of them give 2040.
        EXPECT_FLOAT_EQ(sim->pressure[(kY + 1) / kCellSize][(kX + 1) / kCellSize], 6.0f * row.neutronsMade);
        int hot = 0;
        for (int i = 0; i <= sim->highestIndex; i++)
        {
            // The neutron that started the fusion is left out. The heat follows the life: 10 gives
            // 5293.15 K, while 20000 would pass the top of the range and is clamped like the
            // expected value.
            hot += sim->particles[i].type == PT_NEUT && i != neutron &&
                   sim->particles[i].temp == ClampTemperature(row.life * 500.0f + 293.15f);
        }
        EXPECT_EQ(hot, row.neutronsMade) << row.life;
        EXPECT_FIELD_CONSISTENT(*sim);
    }
}

TEST_F(EnergyParticles, ProtonsCountDownOnlyInTheOpenAndWarmWhatTheyPass)
{
    WallIn(60, 60, 140, 140);
    int proton = Place(PT_PROT, kX, kY);
    sim->particles[proton].vx = 0.0f;
    sim->particles[proton].vy = 0.0f;
    EXPECT_EQ(sim->particles[proton].life, 680);
    // With 680 steps of life, 679 must leave the proton alive and the next one removes it.
    for (int i = 0; i < 679; i++)
    {
        EXPECT_EQ(RunStep(proton), 0);
    }
    EXPECT_EQ(RunStep(proton), 1);
    EXPECT_EQ(sim->particles[proton].type, 0);

    Reset();
    const int water = PlaceHot(PT_WATR, kX, kY, 300.0f);
    // On the water's own pixel the proton is not in the open, so its life stays at 680. The water
    // gains a quarter of the gap: 300 + (700 - 300) / 4 = 400.
    proton = PlaceHot(PT_PROT, kX, kY, 700.0f);
    RunStep(proton);
    EXPECT_EQ(sim->particles[proton].life, 680);
    EXPECT_FLOAT_EQ(sim->particles[water].temp, 400.0f);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(EnergyParticles, ProtonsPutSparksOutAndTuneWifi)
{
    const int metal = Place(PT_METL, kX, kY);
    sim->particles[metal].life = 0;
    // Turns the metal into a spark by hand, since the fixture with PlaceSpark is not a base of
    // this one. The type changes first, then ctype names the conductor the spark must turn back
    // into.
    sim->ChangeParticleType(metal, kX, kY, PT_SPRK);
    sim->particles[metal].ctype = PT_METL;
    sim->particles[metal].life = 3;
    int proton = Place(PT_PROT, kX, kY);
    RunStep(proton);
    EXPECT_EQ(sim->particles[metal].type, PT_METL);
    // The spark's remaining 3 plus 44: the metal comes back with life left, which is how a
    // conductor rests.
    EXPECT_EQ(sim->particles[metal].life, 47);
    EXPECT_EQ(sim->particles[metal].ctype, 0);
    EXPECT_FIELD_CONSISTENT(*sim);

    struct Row
    {
        float protonTemp;
        float change;
    };
    // The proton's temperature picks the size and sign of the push in steps, not in proportion.
    // Wireless channels are 100 K apart, so the small push moves a transmitter by one channel and
    // the large one by ten. The start at 5000 K leaves room in both directions.
    const Row rows[] = {
        {100.0f, -1000.0f}, {200.0f, -100.0f}, {300.0f, 0.0f}, {400.0f, 100.0f}, {500.0f, 1000.0f}};
    for (const Row& row : rows)
    {
        Reset();
        const int wifi = PlaceHot(PT_WIFI, kX, kY, 5000.0f);
        proton = PlaceHot(PT_PROT, kX, kY, row.protonTemp);
        RunStep(proton);
        EXPECT_FLOAT_EQ(sim->particles[wifi].temp, 5000.0f + row.change) << row.protonTemp;
    }
}

// Two protons meeting head-on: the hit counts only above a squared speed sum of 10; the energy then
// collected builds an element in the next step.
TEST_F(EnergyParticles, HeadOnProtonsBuildElementsFromTheirEnergy)
{
    struct Row
    {
        float speed;
        bool collides;
        int element;
    };
    // The squared speeds add up to 8, 18 and about 60. The first stays under the limit of 10; the
    // other two collide and reach the energies of two different elements.
    const Row rows[] = {{2.0f, false, 0}, {3.0f, true, PT_NBLE}, {sqrtf(30.0f), true, PT_O2}};
    for (const Row& row : rows)
    {
        Reset();
        const int first = Place(PT_PROT, kX, kY);
        const int second = Place(PT_PROT, kX, kY);
        sim->particles[first].vx = row.speed;
        sim->particles[first].vy = 0.0f;
        sim->particles[second].vx = -row.speed;
        sim->particles[second].vy = 0.0f;
        // The photon map names the proton placed last: the first one finds the second there.
        EXPECT_EQ(RunStep(first), row.collides ? 1 : 0);
        if (!row.collides)
        {
            // Without a collision no energy may be left in the second proton, or a later step
            // could build something from it.
            EXPECT_EQ(sim->particles[second].tmp, 0);
            continue;
        }
        EXPECT_EQ(sim->particles[first].type, 0);
        // The first proton disappears and its partner carries the energy of both in tmp, as a
        // whole number, until its own step uses it up.
        const int energy = static_cast<int>(2.0f * row.speed * row.speed);
        EXPECT_EQ(sim->particles[second].tmp, energy);
        EXPECT_EQ(RunStep(second), 1);
        EXPECT_EQ(Count(PT_PROT), 0);
        EXPECT_EQ(Count(row.element), 1) << row.speed;
        EXPECT_FIELD_CONSISTENT(*sim);
    }
}

TEST_F(EnergyParticles, GravitonsPlaceMassWithinTheirLimits)
{
    struct Row
    {
        int tmp;
        int kept;
        float mass;
    };
    // The mass is a fifth of tmp after tmp is held to -100 to 100: 250 becomes 100 and gives 20,
    // -7 is kept and gives -1.4.
    const Row rows[] = {{250, 100, 20.0f}, {-7, -7, -1.4f}, {-300, -100, -20.0f}};
    for (const Row& row : rows)
    {
        Reset();
        const int graviton = Place(PT_GRVT, kX, kY);
        sim->particles[graviton].tmp = row.tmp;
        EXPECT_EQ(RunStep(graviton), 0);
        EXPECT_EQ(sim->particles[graviton].tmp, row.kept);
        EXPECT_FLOAT_EQ(sim->gravityMass[kY / kCellSize][kX / kCellSize], row.mass);
    }
    Reset();
    const int acid = Place(PT_ACID, kX, kY);
    // Placed on the acid's own pixel, the graviton turns it into GLOW in a single step.
    const int graviton = Place(PT_GRVT, kX, kY);
    RunStep(graviton);
    EXPECT_EQ(sim->particles[acid].type, PT_GLOW);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(EnergyParticles, DrawsOfTheOtherEnergyParticlesAreFixed)
{
    struct Row
    {
        int type;
        int fireA, fireR, fireG, fireB;
        int mode;
    };
    const Row rows[] = {
        {PT_NEUT, 120, 10, 80, 120, static_cast<int>(PixelMode::FireAdd)},
        {PT_PROT, 7, 250, 170, 170, static_cast<int>(PixelMode::FireBlend)},
        {PT_GRVT, 5, 0, 250, 170, static_cast<int>(PixelMode::FireBlend)},
    };
    for (const Row& row : rows)
    {
        // A particle that is zero apart from its type is enough here, since the expected fire
        // values are fixed for each element.
        Particle particle{};
        particle.type = row.type;
        const ElementLook look = DrawOf(*sim, particle);
        EXPECT_EQ(look.result, 1);
        EXPECT_EQ(look.fireA, row.fireA);
        EXPECT_EQ(look.fireR, row.fireR);
        EXPECT_EQ(look.fireG, row.fireG);
        EXPECT_EQ(look.fireB, row.fireB);
        // Only the fire bit is tested, so other mode bits may be set beside it.
        EXPECT_NE(look.mode & row.mode, 0);
    }
    Particle electron{};
    electron.type = PT_ELEC;
    const ElementLook look = DrawOf(*sim, electron);
    EXPECT_EQ(look.fireA, 70);
    EXPECT_EQ(look.fireR, 0xDF);
    EXPECT_EQ(look.fireB, 0xFF);
}
