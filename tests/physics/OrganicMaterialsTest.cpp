/*
 * Steps gel, sponge, goo and soap one at a time on small scenes and compares their fields with
 * worked values, then checks how some of them are drawn. Water is held in a gel's tmp and a
 * sponge's life. Soap particles form chains by slot number, tmp naming the next and tmp2 the
 * previous, while bits 2 and 4 of ctype say which of the two is in use and bit 1 marks a bubble.
 * The soap scenes are built by PlaceBubble and then LinkForward, and most end with a field check
 * that also wants every link answered from the other side.
 */
#include "ElementStepFixture.h"

#include "physics/tables/PixelMode.h"

namespace
{
// With cells of 4 pixels, (100, 100) is the top left pixel of its cell: kX + 3 is still in that
// cell, kX - 1 already in the next one to the left.
constexpr int kX = 100;
constexpr int kY = 100;

void SetPressure(Simulation& sim, int x, int y, float value)
{
    // The value holds for the whole cell around the pixel, so neighbours in the same cell feel it
    // too.
    sim.pressure[y / kCellSize][x / kCellSize] = value;
}

InvariantOptions WithSoapLinks()
{
    InvariantOptions options;
    options.soapLinksAnswered = true;
    return options;
}
} // namespace

class OrganicMaterials : public ElementStepFixture
{
protected:
    // A soap particle that already belongs to a bubble, its start-up frames over.
    int PlaceBubble(int x, int y, int ctype)
    {
        const int index = Place(PT_SOAP, x, y);
        // Pass 1 for a free bubble. A value with bits 2 or 4 claims links that the caller still
        // has to fill in, as the broken-link test does with 7.
        sim->particles[index].ctype = ctype;
        sim->particles[index].life = 0;
        sim->particles[index].tmp = 0;
        sim->particles[index].tmp2 = 0;
        return index;
    }
    void LinkForward(int from, int to)
    {
        // Both ends are written together, or the link would be unanswered. The bits are added to
        // what is there: two free bubbles become 3 and 5, and a particle linked on both sides ends
        // at 7.
        sim->particles[from].ctype |= 2;
        sim->particles[from].tmp = to;
        sim->particles[to].ctype |= 4;
        sim->particles[to].tmp2 = from;
    }
};

TEST_F(OrganicMaterials, ReactionsWithNeighbours)
{
    // The number after the set-up is the count of steps allowed: 1 where the change must come at
    // once, 2000 both where it may take time and where nothing may change however long it runs.
    // The last two columns are the types expected afterwards, 0 for a particle that is gone.
    const std::vector<ReactionRow> rows = {
        {"dry gel soaks up water at once", PT_GEL, PT_WATR, nullptr, 1, PT_GEL, 0},
        {"full gel soaks up nothing", PT_GEL, PT_WATR,
         [](Simulation& s, int i, int) { s.particles[i].tmp = 100; }, 2000, PT_GEL, PT_WATR},
        {"gel takes the water out of bubbly water", PT_GEL, PT_CBNW, nullptr, 2000, PT_GEL, PT_CO2},
        {"gel sets paste into clay", PT_GEL, PT_PSTE, nullptr, 2000, PT_GEL, PT_CLST},
        {"sponge soaks up water", PT_SPNG, PT_WATR, nullptr, 50, PT_SPNG, 0},
        {"sponge under pressure does not", PT_SPNG, PT_WATR,
         [](Simulation& s, int, int) { SetPressure(s, kX, kY, 3.5f); }, 2000, PT_SPNG, PT_WATR},
        {"hot sponge does not", PT_SPNG, PT_WATR,
         [](Simulation& s, int i, int) { s.particles[i].temp = 380.0f; }, 2000, PT_SPNG, PT_WATR},
        {"soap with carbon dioxide becomes sponge", PT_SOAP, PT_CO2, nullptr, 1, PT_SPNG, 0},
        {"cold soap with oil becomes wax", PT_SOAP, PT_OIL,
         [](Simulation& s, int i, int) { s.particles[i].temp = 270.0f; }, 1, PT_WAX, 0},
        {"warm soap only drags oil along", PT_SOAP, PT_OIL, nullptr, 500, PT_SOAP, PT_OIL},
        {"goo on a tenth slot turns into plant beside water", PT_GOO, PT_WATR, nullptr, 1, PT_PLNT, PT_WATR},
    };
    RunReactionTable(rows);
}

TEST_F(OrganicMaterials, GelAndSpongeEvenOutTheirWater)
{
    struct Case
    {
        int gelWater;
        int spongeWater;
        int gelAfter;
        int spongeAfter;
    };
    const Case cases[] = {
        {10, 30, 11, 29},                    // the gel takes while it holds no more than the sponge
        {10, 10, 11, 9},  {10, 8, 9, 9},     // and gives back when the sponge holds at least 2 less
        {10, 9, 10, 9},   {100, 40, 99, 41}, // a full gel only gives
    };
    for (const Case& c : cases)
    {
        sim->Clear();
        const int gel = Place(PT_GEL, kX, kY);
        const int sponge = Place(PT_SPNG, kX + 1, kY);
        sim->particles[gel].tmp = c.gelWater;
        sim->particles[sponge].life = c.spongeWater;
        // Only the gel steps, so it does the exchange for both sides. At most one unit moves and
        // none is lost: 10 and 30 become 11 and 29, still 40 together.
        RunStep(gel);
        EXPECT_EQ(sim->particles[gel].tmp, c.gelAfter) << c.gelWater << " / " << c.spongeWater;
        EXPECT_EQ(sim->particles[sponge].life, c.spongeAfter) << c.gelWater << " / " << c.spongeWater;
    }
}

TEST_F(OrganicMaterials, GelPullsTowardsWhatItTouchesUntilFull)
{
    // A solid two pixels away pulls the gel; a powder beside it is pulled back; a full gel pulls nothing.
    const int gel = Place(PT_GEL, kX, kY);
    Place(PT_DMND, kX + 2, kY);
    const int sand = Place(PT_SAND, kX + 1, kY + 1);
    RunStep(gel);
    // The pull is r / (d * d + r) - 0.5, times 5, with r 3.5 for the solid and 1.5 for the powder.
    // The solid at distance 2 gives about -0.167, the powder on the diagonal (d * d = 2) about
    // -0.357. The gel's vx is then 0.333 + 0.357 = 0.690, towards both.
    const float solidPull = (3.5f / 7.5f - 0.5f) * 5.0f;
    const float powderPull = (1.5f / 3.5f - 0.5f) * 5.0f;
    EXPECT_NEAR(sim->particles[gel].vx, -2.0f * solidPull - powderPull, 1e-5f);
    EXPECT_NEAR(sim->particles[gel].vy, -powderPull, 1e-5f);
    EXPECT_NEAR(sim->particles[sand].vx, powderPull, 1e-5f);
    EXPECT_GT(sim->particles[gel].vx, 0.0f);

    // The first step's speed has to be cleared, or it would still be there and hide that the full
    // gel adds none.
    sim->particles[gel].vx = sim->particles[gel].vy = 0.0f;
    sim->particles[gel].tmp = 100;
    RunStep(gel);
    EXPECT_EQ(sim->particles[gel].vx, 0.0f);
    EXPECT_EQ(sim->particles[gel].vy, 0.0f);
}

// The gel's pull and the bubble's spring measure from the stepping particle's own pixel, the one the
// step is handed, to the other particle's position; a particle between pixels pulls as from its pixel.
TEST_F(OrganicMaterials, PullAndSpringMeasureFromTheirOwnPixel)
{
    const int gel = Place(PT_GEL, kX, kY);
    // 100.3 still rounds to pixel 100. Measured from the position the distance would be 1.7; the
    // expected value uses 2.
    sim->particles[gel].x = kX + 0.3f;
    Place(PT_DMND, kX + 2, kY);
    RunStep(gel);
    EXPECT_NEAR(sim->particles[gel].vx, -2.0f * (3.5f / 7.5f - 0.5f) * 5.0f, 1e-5f);

    sim->Clear();
    const int soap = PlaceBubble(kX, kY, 1);
    const int partner = PlaceBubble(kX + 2, kY, 1);
    LinkForward(soap, partner);
    sim->particles[soap].x = kX + 0.3f;
    sim->particles[soap].life = 5;
    RunStep(soap);
    // The spring has the same form with r = 9, which puts its rest distance at 3 pixels. At
    // distance 2 it gives about -0.385, so the partner is pushed right and the stepping soap left
    // by the same amount.
    const float spring = -2.0f * (9.0f / 13.0f - 0.5f);
    EXPECT_NEAR(sim->particles[partner].vx, -spring, 1e-5f);
    EXPECT_NEAR(sim->particles[soap].vx, spring, 1e-5f);
}

// Sideways, gel flows through itself only as far as its water lets it: 5 pixels when dry, 25 when full.
TEST_F(OrganicMaterials, GelFlowsSidewaysOnlyAsFarAsItsWaterAllows)
{
    // 8 lies between the two reaches, so the hole can be found by full gel and not by dry gel.
    constexpr int kGap = 8;
    for (int water : {0, 100})
    {
        sim->Clear();
        // Without its step the gel neither pulls nor trades water, and only its movement is left
        // to test.
        sim->elements[PT_GEL].StepFunc = nullptr;
        PlaceRect(PT_DMND, kX - 1, kY + 2, kX + 40, kY + 2);
        PlaceRect(PT_DMND, kX - 1, kY, kX - 1, kY + 1);
        PlaceRect(PT_GEL, kX, kY + 1, kX + 40, kY + 1);
        // The only hole in the lower gel row. The mover starts on the row above, shut in on the
        // left by diamond, with gel between it and the hole.
        sim->RemoveParticleAt(kX + kGap, kY + 1);
        PlaceRect(PT_GEL, kX + 1, kY, kX + kGap, kY);
        const int mover = Place(PT_GEL, kX, kY);
        for (int frame = 0; frame < 40; frame++)
        {
            sim->particles[mover].tmp = water;
            // The pass covers the mover's slot alone; otherwise the gel standing right above the
            // hole could drop in first.
            sim->RunParticlePass(mover, mover + 1);
        }
        const bool flowed = static_cast<int>(sim->particles[mover].x + 0.5f) == kX + kGap;
        EXPECT_EQ(flowed, water == 100) << "water " << water;
        EXPECT_FIELD_CONSISTENT(*sim);
    }
}

TEST_F(OrganicMaterials, SpongeDripsUnderPressureAndSteamsInFire)
{
    const int sponge = Place(PT_SPNG, kX, kY);
    sim->particles[sponge].life = 5;
    SetPressure(*sim, kX, kY, 3.5f);
    RunStep(sponge);
    // All five units leave in a single step, each as one water particle.
    EXPECT_EQ(Count(PT_WATR), 5);
    EXPECT_EQ(sim->particles[sponge].life, 0);

    sim->Clear();
    const int wet = Place(PT_SPNG, kX, kY);
    const int fire = Place(PT_FIRE, kX + 1, kY);
    sim->particles[wet].life = 30;
    sim->particles[fire].life = 120;
    RunStep(wet);
    // A third of the water goes at once, then one steam particle per free neighbour pixel.
    EXPECT_EQ(Count(PT_WTRV), 7);
    // The fire takes one of the eight neighbour pixels, which leaves 7 for steam: 30 - 10 - 7 =
    // 13.
    EXPECT_EQ(sim->particles[wet].life, 30 - 10 - 7);
    // Each steam particle costs the sponge 20 degrees; the third lost at the start costs none.
    EXPECT_FLOAT_EQ(sim->particles[wet].temp, 295.15f - 7 * 20.0f);
    EXPECT_EQ(sim->particles[fire].life, 118);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(OrganicMaterials, GooLoosensOnlyAbovePressureOneAndDriftsWithTheAir)
{
    const int goo = Place(PT_GOO, kX + 1, kY);
    sim->airVelocityX[kY / kCellSize][(kX + 1) / kCellSize] = 2.0f;
    // Exactly 1.0 is not enough: the goo stays stiff and the air blowing through its cell does not
    // move it.
    SetPressure(*sim, kX + 1, kY, 1.0f);
    RunStep(goo);
    EXPECT_EQ(sim->particles[goo].life, 0);
    EXPECT_EQ(sim->particles[goo].vx, 0.0f);
    SetPressure(*sim, kX + 1, kY, 1.5f);
    RunStep(goo);
    EXPECT_GE(sim->particles[goo].life, 300);
    EXPECT_LT(sim->particles[goo].life, 380);
    // A tenth of the air's 2.0 is taken up in the same step that loosens the goo.
    EXPECT_FLOAT_EQ(sim->particles[goo].vx, 0.2f);
}

TEST_F(OrganicMaterials, NewSoapUnderPressureFoamsUpInTwoFrames)
{
    const int soap = Place(PT_SOAP, kX, kY);
    SetPressure(*sim, kX, kY, 1.0f);
    RunStep(soap);
    EXPECT_EQ(sim->particles[soap].ctype, 1);
    EXPECT_EQ(sim->particles[soap].life, 10);
    RunStep(soap);
    EXPECT_EQ(sim->particles[soap].ctype, 0) << "links of -1 are no links";
    EXPECT_EQ(sim->particles[soap].tmp, 0);
    EXPECT_EQ(sim->particles[soap].tmp2, 0);
    // The pressure is still on, so the soap becomes a bubble again, now with both links at 0
    // instead of -1.
    RunStep(soap);
    EXPECT_EQ(sim->particles[soap].ctype, 1);
}

// A bubble particle links to the last free bubble particle in its scan; the one it linked to before
// is let go, so that every link is answered.
TEST_F(OrganicMaterials, BubbleLinksToTheLastFreeBubbleAndLetsTheEarlierOneGo)
{
    const int first = PlaceBubble(kX, kY, 1);
    const int earlier = PlaceBubble(kX + 1, kY + 1, 1);
    // The scan goes column by column, so (102, 100) comes after (101, 101) although it lies in a
    // higher row.
    const int later = PlaceBubble(kX + 2, kY, 1);
    sim->particles[first].life = 5;
    RunStep(first);
    EXPECT_EQ(sim->particles[first].ctype, 3);
    EXPECT_EQ(sim->particles[first].tmp, later);
    EXPECT_EQ(sim->particles[later].ctype, 5);
    EXPECT_EQ(sim->particles[later].tmp2, first);
    // Back to a plain free bubble: the bit 4 it got when first linked has to be cleared, or it
    // would name a partner that has moved on.
    EXPECT_EQ(sim->particles[earlier].ctype, 1);
    EXPECT_GT(sim->particles[later].vx, 0.0f) << "the spring pushes the partner out to its rest distance";
    EXPECT_FIELD_CONSISTENT(*sim, WithSoapLinks());
}

TEST_F(OrganicMaterials, BubblePopsOnAWallOnlyAboveItsFreezingPoint)
{
    // The second value is the freezing point itself, where the bubble must hold.
    for (float temperature : {300.0f, 248.15f})
    {
        sim->Clear();
        const int a = PlaceBubble(kX, kY, 1);
        const int b = PlaceBubble(kX + 1, kY - 1, 1);
        const int c = PlaceBubble(kX + 1, kY + 1, 1);
        LinkForward(a, b);
        LinkForward(b, c);
        LinkForward(c, a);
        sim->particles[a].temp = temperature;
        // Pixel 98 lies in the cell of pixels 96 to 99, so the wall is near a without covering any
        // of the three bubbles.
        sim->wallMap[kY / kCellSize][(kX - 2) / kCellSize] = WL_WALL;
        RunStep(a);
        const bool popped = temperature > 248.15f;
        EXPECT_EQ(sim->particles[a].ctype, popped ? 0 : 7) << temperature;
        // Popping a must release both neighbours: b loses its backward bit, 7 to 3, and c its
        // forward bit, 7 to 5. The link from b to c stays.
        EXPECT_EQ(sim->particles[b].ctype, popped ? 3 : 7) << temperature;
        EXPECT_EQ(sim->particles[c].ctype, popped ? 5 : 7) << temperature;
        EXPECT_FIELD_CONSISTENT(*sim, WithSoapLinks());
    }
}

TEST_F(OrganicMaterials, ALoopOfTwoComesUndoneAndAFreeBubbleJoinsAChain)
{
    const int a = PlaceBubble(kX, kY, 1);
    const int b = PlaceBubble(kX + 1, kY, 1);
    LinkForward(a, b);
    LinkForward(b, a);
    RunStep(a);
    // The loop is undone: a is no bubble any more (though in the same step it links on to b, now free).
    EXPECT_EQ(sim->particles[a].ctype & 1, 0);
    // Single bits are tested because the new link from a may set others, such as bit 4 on b.
    EXPECT_EQ(sim->particles[b].ctype & 2, 0);
    EXPECT_FIELD_CONSISTENT(*sim, WithSoapLinks());

    // A chain a -> b -> c -> a takes in the free bubble d right after a.
    sim->Clear();
    const int head = PlaceBubble(kX, kY, 1);
    const int second = PlaceBubble(kX + 3, kY, 1);
    const int third = PlaceBubble(kX + 3, kY + 3, 1);
    // The only bubble here without links; the other three are at 7 and cannot be taken.
    const int free = PlaceBubble(kX, kY + 2, 1);
    LinkForward(head, second);
    LinkForward(second, third);
    LinkForward(third, head);
    RunStep(head);
    EXPECT_EQ(sim->particles[head].tmp, free);
    // The newcomer is linked on both sides at once, head to free to second, so the ring stays
    // closed with four members.
    EXPECT_EQ(sim->particles[free].ctype, 7);
    EXPECT_EQ(sim->particles[free].tmp, second);
    EXPECT_EQ(sim->particles[second].tmp2, free);
    EXPECT_FIELD_CONSISTENT(*sim, WithSoapLinks());
}

// Links from a save may name anything: slots past the array, other elements, soap that does not link
// back. None of them is followed.
TEST_F(OrganicMaterials, BrokenBubbleLinksAreDroppedWithoutBeingFollowed)
{
    const int diamond = Place(PT_DMND, kX + 10, kY);
    // 7 claims both links, while neither number below names a usable slot.
    const int outside = PlaceBubble(kX, kY, 7);
    sim->particles[outside].tmp = 300000;
    sim->particles[outside].tmp2 = -5;
    const int stranger = PlaceBubble(kX + 20, kY, 7);
    sim->particles[stranger].tmp = diamond;
    // This one does name soap, but outside never points back. It has also stepped first and lost
    // its bits by the time stranger steps.
    sim->particles[stranger].tmp2 = outside;
    RunStep(outside);
    RunStep(stranger);
    EXPECT_EQ(sim->particles[outside].ctype, 0);
    EXPECT_EQ(sim->particles[outside].tmp, 0);
    EXPECT_EQ(sim->particles[stranger].ctype & 6, 0);
    // A spring applied through the false link would have given the diamond a speed.
    EXPECT_EQ(sim->particles[diamond].vx, 0.0f);
    EXPECT_FIELD_CONSISTENT(*sim, WithSoapLinks());
}

TEST_F(OrganicMaterials, SoapWashesDecorationOffAllButSoap)
{
    const int soap = Place(PT_SOAP, kX, kY);
    // Two columns and two rows away is a corner the wash still reaches; three columns away, as for
    // far, is outside it.
    const int diamond = Place(PT_DMND, kX + 2, kY - 2);
    const int otherSoap = Place(PT_SOAP, kX - 1, kY);
    const int far = Place(PT_DMND, kX + 3, kY);
    for (int index : {diamond, otherSoap, far})
    {
        sim->particles[index].dcolour = 0xFF804014;
    }
    RunStep(soap);
    // The fractions are cut off, not rounded: 216.75 becomes D8 and 108.8 becomes 6C. The top byte
    // fades with the colours.
    EXPECT_EQ(sim->particles[diamond].dcolour, 0xD86C3611u); // 255, 128, 64, 20 times 0.85
    EXPECT_EQ(sim->particles[otherSoap].dcolour, 0xFF804014u);
    EXPECT_EQ(sim->particles[far].dcolour, 0xFF804014u);
}

TEST_F(OrganicMaterials, SoapBubblesKeepTheirLinksAnsweredFrameAfterFrame)
{
    WallIn(kX - 20, kY - 20, kX + 20, kY + 20);
    PlaceRect(PT_SOAP, kX - 8, kY - 8, kX + 8, kY + 8);
    for (int frame = 0; frame < 6; frame++)
    {
        // One pixel in each cell is enough, so the loops go in steps of a cell. The pressure is
        // set anew before every frame, so that each one starts at 2.0 whatever the last did to it.
        for (int y = kY - 20; y <= kY + 20; y += kCellSize)
        {
            for (int x = kX - 20; x <= kX + 20; x += kCellSize)
            {
                SetPressure(*sim, x, y, 2.0f);
            }
        }
        RunFrames(1);
    }
    int linked = 0;
    for (int i = 0; i <= sim->highestIndex; i++)
    {
        // Counts bubbles with a forward link, bits 1 and 2 both set.
        linked += sim->particles[i].type == PT_SOAP && (sim->particles[i].ctype & 3) == 3;
    }
    // Without real links the checks after each frame would prove nothing; the last 60 frames then
    // run with no pressure set by hand.
    EXPECT_GT(linked, 10);
    RunFrames(60);
}

TEST_F(OrganicMaterials, Looks)
{
    Particle particle{};
    particle.type = PT_GEL;
    particle.tmp = 60;
    DrawnLook gel = Draw(particle);
    EXPECT_EQ(gel.result, 0);
    // The colour runs over 120 units of water, in whole numbers: 60 * 223 / 120 is 111, so red is
    // 144, green 117 and blue 104.
    EXPECT_EQ(gel.r, 255 - 60 * 223 / 120);
    EXPECT_EQ(gel.g, 186 - 60 * 138 / 120);
    EXPECT_EQ(gel.b, 60 * 208 / 120);
    EXPECT_TRUE(gel.mode & PixelMode::Blur);
    // Times 223 this is far more than a 32-bit int holds. Only the sign of the red is checked, not
    // its value.
    particle.tmp = 2000000000;
    EXPECT_LT(Draw(particle).r, 0) << "a save's tmp does not overflow";

    particle.type = PT_SPNG;
    particle.life = 4;
    DrawnLook damp = Draw(particle);
    // Each unit of water takes 15 off the red, 4 * 15 = 60.
    EXPECT_EQ(damp.r, 0xFF - 60);
    EXPECT_EQ(damp.b, 20);
    particle.life = 50;
    DrawnLook soaked = Draw(particle);
    // 50 * 15 would take the red far below zero, so it stops at its lower limit of 50. Blue is
    // already at its limit of 20 with 4 units.
    EXPECT_EQ(soaked.r, 50);
    EXPECT_EQ(soaked.g, 50);
    EXPECT_EQ(soaked.b, 20);

    // The particle still carries the huge tmp and the life of 50 from the cases above; only the
    // result and the mode bits are checked for soap.
    particle.type = PT_SOAP;
    DrawnLook soap = Draw(particle);
    EXPECT_EQ(soap.result, 1);
    EXPECT_TRUE(soap.mode & PixelMode::Lines);
    EXPECT_TRUE(soap.mode & PixelMode::Blur);
}
