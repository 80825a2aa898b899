/*
 * Covers two element families: bizarre matter, which paints its decoration colour onto neighbours
 * and is coloured by its ctype, and the virus in its solid, liquid and gas states. The virus tests
 * follow its whole course: infection, the death countdown, the soap cure, plasma, protons and the
 * electrode recipe. Two floats carry that course, pavg0 for the cure and pavg1 for the countdown,
 * while tmp2 remembers the element to give back. Infection and countdown depend on chance, so the
 * tests repeat steps up to a limit and check ranges where the exact step cannot be known.
 */
#include "ElementStepFixture.h"

#include "physics/tables/PixelMode.h"

namespace
{
constexpr int kX = 100;
constexpr int kY = 100;
} // namespace

class BizarreMatter : public ElementStepFixture
{
};

TEST_F(BizarreMatter, PaintsItsColourOntoAllButBizarreNeighbours)
{
    const int bizarre = Place(PT_BIZR, kX, kY);
    // Two pixels away on both axes is still within reach, while the diamond at three pixels is
    // not. The solid bizarre form is close enough but must be skipped for its type.
    const int diamond = Place(PT_DMND, kX + 2, kY + 2);
    const int solid = Place(PT_BIZRS, kX - 1, kY);
    const int far = Place(PT_DMND, kX + 3, kY);
    RunStep(bizarre);
    EXPECT_EQ(sim->particles[diamond].dcolour, 0u) << "no colour, no painting";

    sim->particles[bizarre].dcolour = 0xFF00FF00;
    sim->particles[diamond].dcolour = 0x80FF0010;
    RunStep(bizarre);
    // Each channel: own × (1 - 0.95f) + theirs × 0.95, truncated.
    const uint32_t expected = static_cast<uint32_t>(255 * 0.05000001192092896 + 128 * 0.95) << 24 |
                              static_cast<uint32_t>(255 * 0.95) << 16 |
                              static_cast<uint32_t>(255 * 0.05000001192092896) << 8 |
                              static_cast<uint32_t>(16 * 0.95);
    EXPECT_EQ(sim->particles[diamond].dcolour, expected);
    // Worked out by channel: alpha 12.75 + 121.6 = 134.35 gives 0x86, red 242.25 gives 0xF2, green
    // 12.75 gives 0x0C and blue 15.2 gives 0x0F. The literal guards against a mistake made both in
    // the formula above and in the element.
    EXPECT_EQ(sim->particles[diamond].dcolour, 0x86F20C0Fu);
    EXPECT_EQ(sim->particles[solid].dcolour, 0u);
    EXPECT_EQ(sim->particles[far].dcolour, 0u);
}

TEST_F(BizarreMatter, ColouredByWavelengthsAndGlowingWhileMoving)
{
    Particle bizarre{};
    bizarre.type = PT_BIZR;
    bizarre.ctype = 0x47FFFF;
    DrawnLook still = Draw(bizarre);
    EXPECT_EQ(still.r, 48);
    EXPECT_EQ(still.g, 240);
    // Blue goes past 255 here, so a reader of this look must not assume that channels fit a byte.
    EXPECT_EQ(still.b, 288);
    EXPECT_EQ(still.fa, 0);
    EXPECT_TRUE(still.mode & PixelMode::Blur);
    EXPECT_FALSE(still.mode & PixelMode::FireAdd);

    bizarre.vx = -1.0f;
    bizarre.vy = 1.5f;
    DrawnLook moving = Draw(bizarre);
    EXPECT_EQ(moving.fa, 255);
    // The fire colour is half the body colour, 48 / 2 = 24 and 240 / 2 = 120, and it appears only
    // once the particle has speed.
    EXPECT_EQ(moving.fr, 24);
    EXPECT_EQ(moving.fg, 120);
    EXPECT_TRUE(moving.mode & PixelMode::FireAdd);

    // With no wavelengths in ctype, the element's own colour is used.
    bizarre.ctype = 0;
    bizarre.type = PT_BIZRG;
    DrawnLook plain = Draw(bizarre);
    EXPECT_EQ(plain.r, 0x00);
    EXPECT_EQ(plain.g, 0xFF);
    EXPECT_EQ(plain.b, 0xBB);
}

class Virus : public ElementStepFixture
{
protected:
    int PlaceVirus(int type, int x, int y, float cure, float death)
    {
        const int index = Place(type, x, y);
        // Both values are set after placing because a placed virus starts with a countdown of its
        // own, 250. A 0 in either means that the process is not running.
        sim->particles[index].pavg0 = cure;
        sim->particles[index].pavg1 = death;
        return index;
    }
};

TEST_F(Virus, InfectsNeighboursIntoTheStateTheirTemperatureGives)
{
    struct Case
    {
        float temperature;
        int state;
    };
    // 673 is still liquid, which puts the change to gas between 673 and 700.
    const Case cases[] = {{300.0f, PT_VRSS}, {500.0f, PT_VIRS}, {673.0f, PT_VIRS}, {700.0f, PT_VRSG}};
    for (const Case& c : cases)
    {
        sim->Clear();
        // Seeding again in each round gives the four temperatures the same run of random numbers,
        // so they differ only in heat.
        SeedRandom(kSeed);
        const int virus = PlaceVirus(PT_VIRS, kX, kY, 0.0f, 3.0f);
        const int water = PlaceHot(PT_WATR, kX + 1, kY, c.temperature);
        for (int i = 0; i < 200 && sim->particles[water].type == PT_WATR; i++)
        {
            RunStep(virus);
            // The step may lower the countdown. Setting it back keeps the virus alive through all
            // the tries and makes the inherited value exactly 3 + 1 = 4.
            sim->particles[virus].pavg1 = 3.0f;
        }
        EXPECT_EQ(sim->particles[water].type, c.state) << c.temperature;
        // The former element is kept so that a cure can bring it back.
        EXPECT_EQ(sim->particles[water].tmp2, PT_WATR);
        EXPECT_EQ(sim->particles[water].pavg1, 4.0f) << "the death countdown is inherited, one longer";
        EXPECT_FIELD_CONSISTENT(*sim);
    }
}

// A virus the player draws starts dying at once, with a countdown of 250 (about 2000 of its steps), and
// hands that countdown on, one longer, to what it infects: an outbreak burns itself out.
TEST_F(Virus, ADrawnVirusDiesOutAndSoDoesWhatItInfects)
{
    const int virus = Place(PT_VRSS, kX, kY);
    const int water = Place(PT_WATR, kX + 1, kY);
    EXPECT_EQ(sim->particles[virus].pavg1, 250.0f);
    float inherited = 0.0f;
    int steps = 0;
    for (; steps < 4000 && sim->particles[virus].type == PT_VRSS; steps++)
    {
        // Read before the step, because the step may lower the virus's own value after handing it
        // on.
        const float countdown = sim->particles[virus].pavg1;
        RunStep(virus);
        // An inherited value of 0 means nothing has been caught yet, so only the first infection
        // is recorded.
        if (inherited == 0.0f && sim->particles[water].type == PT_VRSS)
        {
            inherited = sim->particles[water].pavg1;
            EXPECT_EQ(inherited, countdown + 1.0f) << "step " << steps;
        }
    }
    EXPECT_GT(inherited, 240.0f);
    EXPECT_EQ(sim->particles[virus].type, 0);
    // 250 counts at about eight steps each make 2000; the two limits leave room for chance on
    // either side.
    EXPECT_GT(steps, 1500);
    EXPECT_LT(steps, 2600);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(Virus, NeverInfectsDiamondSoapOrPlasmaInACrowd)
{
    const int virus = PlaceVirus(PT_VIRS, kX, kY, 0.0f, 0.0f);
    PlaceRing(PT_DMND, kX, kY);
    // One of the eight ring pixels is opened for the plasma, which leaves seven diamonds and no
    // empty pixel round the virus.
    sim->RemoveParticleAt(kX + 1, kY);
    Place(PT_PLSM, kX + 1, kY);
    RunSteps(virus, 100);
    EXPECT_EQ(Count(PT_DMND), 7);
    EXPECT_EQ(Count(PT_PLSM), 1);
    EXPECT_EQ(sim->particles[virus].type, PT_VIRS) << "no free space, so the plasma cannot burn it";
}

TEST_F(Virus, PlasmaBurnsAVirusThatHasRoom)
{
    const int virus = PlaceVirus(PT_VRSS, kX, kY, 0.0f, 0.0f);
    Place(PT_PLSM, kX + 1, kY);
    RunSteps(virus, 50);
    EXPECT_EQ(sim->particles[virus].type, PT_PLSM);
}

TEST_F(Virus, SoapStartsACureThatSpreadsAndGivesBackTheOldElement)
{
    WallIn(kX - 10, kY - 10, kX + 10, kY + 10);
    const int drawn = PlaceVirus(PT_VRSS, kX, kY, 0.0f, 0.0f);
    const int infected = PlaceVirus(PT_VRSS, kX + 1, kY, 0.0f, 0.0f);
    // Stands in for a real infection: this virus was water, while the drawn one has no element to
    // return to.
    sim->particles[infected].tmp2 = PT_WATR;
    Place(PT_SOAP, kX - 1, kY);
    RunStep(drawn);
    EXPECT_EQ(sim->particles[drawn].pavg0, 10.0f);
    RunStep(infected);
    const float spread = sim->particles[infected].pavg0;
    // The cure passes on as the neighbour's 10 plus 1 or 2, and chance decides which.
    EXPECT_TRUE(spread == 11.0f || spread == 12.0f) << spread;
    for (int i = 0; i < 200 && (sim->particles[drawn].type || sim->particles[infected].type == PT_VRSS); i++)
    {
        RunStep(drawn);
        RunStep(infected);
    }
    EXPECT_EQ(sim->particles[drawn].type, 0) << "drawn virus had no element before it";
    EXPECT_EQ(sim->particles[infected].type, PT_WATR);
    // The cure and the remembered element are wiped, so the water carries nothing over from its
    // time as a virus.
    EXPECT_EQ(sim->particles[infected].pavg0, 0.0f);
    EXPECT_EQ(sim->particles[infected].tmp2, 0);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(Virus, ACuredVirusBecomesOnlyAnElementThatExists)
{
    // 300 and -7 cannot be element numbers at all, and 255 has no element behind it, so a check of
    // the range alone would not be enough. The virus then vanishes instead of turning into
    // something.
    for (int former : {300, -7, 255})
    {
        sim->Clear();
        const int virus = PlaceVirus(PT_VIRS, kX, kY, 1.0f, 0.0f);
        sim->particles[virus].tmp2 = former;
        RunSteps(virus, 20);
        EXPECT_EQ(sim->particles[virus].type, 0) << former;
        EXPECT_FIELD_CONSISTENT(*sim);
    }
}

TEST_F(Virus, DiesAfterItsCountdownUnlessAProtonStopsIt)
{
    const int virus = PlaceVirus(PT_VIRS, kX, kY, 0.0f, 2.0f);
    int steps = 0;
    while (sim->particles[virus].type == PT_VIRS && steps < 1000)
    {
        RunStep(virus);
        steps++;
    }
    EXPECT_EQ(sim->particles[virus].type, 0);
    EXPECT_LT(steps, 100);

    sim->Clear();
    const int stopped = PlaceVirus(PT_VIRS, kX, kY, 0.0f, 2.0f);
    Place(PT_DMND, kX + 1, kY);
    // The proton shares its pixel with the diamond, which cannot be infected, so the countdown
    // going from 2 to 0 is the proton's work. 0 means stopped here, not run out.
    Place(PT_PROT, kX + 1, kY);
    RunStep(stopped);
    EXPECT_EQ(sim->particles[stopped].pavg1, 0.0f);
}

// The virus step tries its recipe first; a virus ringed by fewer than eight infects the ring instead.
TEST_F(Virus, RingedByElectrodesItBecomesAClone)
{
    struct Row
    {
        int virus;
        int result;
    };
    for (const Row& row : {Row{PT_VIRS, PT_BCLN}, Row{PT_VRSG, PT_BCLN}, Row{PT_VRSS, PT_CLNE}})
    {
        sim->Clear();
        const int virus = Place(row.virus, kX, kY);
        PlaceRing(PT_ETRD, kX, kY);
        // A result of 1 tells the caller that the step has replaced the particle. All eight
        // electrodes are used up with it.
        EXPECT_EQ(RunStep(virus), 1);
        EXPECT_EQ(sim->particles[virus].type, row.result);
        EXPECT_EQ(Count(PT_ETRD), 0);
        EXPECT_FIELD_CONSISTENT(*sim);
    }
}

TEST_F(Virus, Looks)
{
    Particle virus{};
    for (int type : {PT_VIRS, PT_VRSS, PT_VRSG})
    {
        virus.type = type;
        DrawnLook look = Draw(virus);
        EXPECT_EQ(look.result, 1);
        EXPECT_TRUE(look.mode & PixelMode::NoDecoration);
    }
    virus.type = PT_VIRS;
    EXPECT_TRUE(Draw(virus).mode & PixelMode::Blur);
    virus.type = PT_VRSG;
    DrawnLook gas = Draw(virus);
    EXPECT_FALSE(gas.mode & PixelMode::Flat);
    EXPECT_TRUE(gas.mode & PixelMode::FireBlend);
    EXPECT_EQ(gas.fa, 125);
    // The gas glows at half its own colour, 127 red and 52 green.
    EXPECT_EQ(gas.fr, 0xFE / 2);
    EXPECT_EQ(gas.fg, 0x68 / 2);
}
