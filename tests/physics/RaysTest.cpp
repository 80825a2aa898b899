/*
 * Puts one emitter on a small field, sparks it from the left and compares the pixels beyond it
 * with a written-out expectation, for ARAY, CRAY, DRAY and FRAY in turn. Most tests run a single
 * step of the emitter alone, so neither the spark nor the laid points age before they are read,
 * and a table of cases clears the field at the start of each pass. Two tests near the end check
 * colours without a field layout, and the last runs whole frames in a walled box to see the
 * emitters work together.
 */
#include "ElectronicsFixture.h"
#include "FieldPictures.h"

#include "physics/element_types/Element_CRAY.h"
#include "physics/tables/PixelMode.h"

#include <algorithm>
#include <string>
#include <utility>

namespace
{
// Several tests write columns as literals counted from here, such as 101 for the first pixel of a
// ray or 99 for the row above it, so moving this point means changing those too.
constexpr int kX = 100;
constexpr int kY = 100;
// Opaque black, which differs from 0 in its alpha byte. A decoration of 0 means none, so black has
// to be told apart from it.
constexpr uint32_t kBlack = 0xFF000000u;

// An emitter at (kX, kY) with a spark in its first frame on its left, so that its ray runs to the
// right along row kY.
class Rays : public ElectronicsFixture
{
protected:
    // Returns the index of the emitter, not of the spark. The direction comes from the spark's
    // side: the ray leaves on the opposite one. The field is not cleared here, so a test that
    // fires a second layout must clear it first or remove the old spark.
    int PlaceEmitter(int type, int sparkConductor)
    {
        const int emitter = Place(type, kX, kY);
        PlaceSpark(sparkConductor, kX - 1, kY, 3);
        return emitter;
    }
    // The row to the right of the emitter: a letter per pixel, '.' for nothing.
    std::string Row(int from, int to) const
    {
        // Both ends are included, so Row(101, 120) gives 20 letters. Stone, sand, diamond and
        // anything else without a letter of its own become '?', which means a row cannot tell
        // those apart.
        std::string row;
        for (int x = from; x <= to; x++)
        {
            const int type = TypeAt(x, kY);
            row += type == 0         ? '.'
                   : type == PT_BRAY ? 'b'
                   : type == PT_SPRK ? 's'
                   : type == PT_METL ? 'm'
                                     : '?';
        }
        return row;
    }
};

TEST_F(Rays, ArayLaysPointsUpToWhatItHitsAndSparksIt)
{
    struct Case
    {
        const char* name;
        int sparkConductor;
        int metalAt[2]; // 0: none
        std::string row;
    };
    // Column 101 is the first letter of a row. With metal at 105 and 110 a METL spark gives four
    // points, the sparked metal and then nothing, so the second metal stays 'm'. The INST spark
    // turns both metals to 's' and fills the pixels between and after them.
    const Case cases[] = {
        {"an open line to the edge", PT_METL, {0, 0}, std::string(20, 'b')},
        {"metal on the first point stays unsparked", PT_METL, {101, 110}, "m........m.........."},
        {"metal further out is sparked and stops the ray", PT_METL, {105, 110}, "bbbbs....m.........."},
        {"an INST spark passes the conductors it sparks", PT_INST, {105, 110}, "bbbbsbbbbsbbbbbbbbbb"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        sim->Clear();
        const int aray = PlaceEmitter(PT_ARAY, c.sparkConductor);
        for (int x : c.metalAt)
        {
            if (x != 0)
            {
                Place(PT_METL, x, kY);
            }
        }
        RunStep(aray);
        EXPECT_EQ(Row(101, 120), c.row);
        EXPECT_FIELD_CONSISTENT(*sim);
    }
    // The open line runs to the last pixel of the field.
    EXPECT_EQ(TypeAt(kFieldWidth - 1, kY), PT_BRAY);
    // Reads the field left by the last case, so the INST case must stay last. There are
    // kFieldWidth - 1 - kX pixels right of the emitter, and the metals at 105 and 110 take two of
    // them.
    EXPECT_EQ(Count(PT_BRAY), kFieldWidth - 1 - kX - 2) << "two points went to the conductors";
}

TEST_F(Rays, ArayFiresOnlyInTheSparksFirstFrameAndWhileItsLifeIsZero)
{
    struct Case
    {
        int sparkLife;
        int emitterLife;
        bool fires;
    };
    // Spark lives of 4 and 2 sit on either side of the one value that fires, and the last case has
    // the right spark but an emitter whose life is not yet 0.
    for (const Case c : {Case{3, 0, true}, Case{4, 0, false}, Case{2, 0, false}, Case{3, 1, false}})
    {
        sim->Clear();
        const int aray = Place(PT_ARAY, kX, kY);
        sim->particles[aray].life = c.emitterLife;
        PlaceSpark(PT_METL, kX - 1, kY, c.sparkLife);
        RunStep(aray);
        EXPECT_EQ(Count(PT_BRAY) > 0, c.fires) << c.sparkLife << " " << c.emitterLife;
    }
}

TEST_F(Rays, NewPointsLiveThirtyFramesAtTheEmittersTemperature)
{
    // The temperature is set after placing and before the step, so 500 on the point can only have
    // come from the emitter.
    const int aray = PlaceEmitter(PT_ARAY, PT_METL);
    sim->particles[aray].temp = 500.0f;
    RunStep(aray);
    const Particle& point = ParticleAt(kX + 1, kY);
    EXPECT_EQ(point.life, 30);
    EXPECT_EQ(point.tmp, 0);
    EXPECT_EQ(point.ctype, 0);
    EXPECT_FLOAT_EQ(point.temp, 500.0f);
}

TEST_F(Rays, CrossingRaysMakeALongLivedPointInTheSecondRaysColour)
{
    const int first = PlaceEmitter(PT_ARAY, PT_METL);
    RunStep(first);
    // A second ray runs down column 150 through a blue filter onto the first ray's line.
    const int second = Place(PT_ARAY, 150, 60);
    // The spark is above this emitter, so the ray runs down: colourless at 61, through the filter
    // at 62, coloured from 63 until it meets the first ray at row 100.
    PlaceSpark(PT_METL, 150, 59, 3);
    const int filter = Place(PT_FILT, 150, 62);
    sim->particles[filter].ctype = 0x3FF;
    RunStep(second);
    const Particle& crossing = ParticleAt(150, kY);
    EXPECT_EQ(crossing.tmp, 1);
    EXPECT_EQ(crossing.life, 1020);
    EXPECT_EQ(crossing.ctype, 0x3FF);
    EXPECT_EQ(ParticleAt(150, 61).ctype, 0) << "before the filter the ray has no colour";
    EXPECT_EQ(ParticleAt(150, 99).ctype, 0x3FF);
    EXPECT_EQ(TypeAt(150, kY + 1), 0) << "the crossing ends the second ray";
    EXPECT_EQ(sim->particles[filter].life, 4);

    // A third ray over the long-lived point keeps it alive and goes on.
    sim->particles[IndexAt(150, kY)].life = 500;
    // Sparked from below, this ray climbs from 139. Life was lowered to 500 beforehand so that a
    // return to 1020 shows the refresh. The ray passes row 100 and meets the second ray's ordinary
    // point at row 99, which becomes the next crossing with tmp 1.
    const int third = Place(PT_ARAY, 150, 140);
    PlaceSpark(PT_METL, 150, 141, 3);
    RunStep(third);
    EXPECT_EQ(ParticleAt(150, kY).life, 1020);
    EXPECT_EQ(ParticleAt(150, kY - 1).tmp, 1) << "it went on to the next crossing";
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(Rays, FiltersColourTheRayOrEndIt)
{
    struct Case
    {
        const char* name;
        int mode;
        int band;
        uint32_t decoration;
        int colourBeyond; // -1: the ray ended
        uint32_t decorationBeyond;
    };
    // The ray arrives at the tested filter carrying 0x3FF. AND with 0x3FF00000 leaves no bits, so
    // the ray ends; AND with 0x00F leaves 0x00F; OR with 0x3FF00000 gives 0x3FF003FF.
    const Case cases[] = {
        {"mode 6 keeps the colour", 6, 0x3FF00000, 0, 0x3FF, 0},
        {"AND with a band it lacks ends the ray", 1, 0x3FF00000, 0, -1, 0},
        {"AND with a band it shares narrows it", 1, 0x00F, 0, 0x00F, 0},
        {"OR widens it", 2, 0x3FF00000, 0, 0x3FF003FF, 0},
        {"a black filter marks the points", 6, 0, kBlack, 0x3FF, kBlack},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        sim->Clear();
        const int aray = PlaceEmitter(PT_ARAY, PT_METL);
        // This first filter gives the ray a known colour. Without it the ray would reach the
        // second one uncoloured and the AND and OR cases would have nothing to combine.
        const int blue = Place(PT_FILT, 105, kY);
        sim->particles[blue].ctype = 0x3FF;
        const int filter = Place(PT_FILT, 110, kY);
        sim->particles[filter].tmp = c.mode;
        sim->particles[filter].ctype = c.band;
        sim->particles[filter].dcolour = c.decoration;
        RunStep(aray);
        EXPECT_EQ(ParticleAt(109, kY).ctype, 0x3FF);
        if (c.colourBeyond < 0)
        {
            EXPECT_EQ(TypeAt(111, kY), 0);
            continue;
        }
        EXPECT_EQ(sim->particles[filter].life, 4);
        EXPECT_EQ(ParticleAt(111, kY).ctype, c.colourBeyond);
        EXPECT_EQ(ParticleAt(111, kY).dcolour, c.decorationBeyond);
    }
}

TEST_F(Rays, APscnRayErasesPointsAndEmptiesStorage)
{
    // The first firing lays ordinary points for the second to erase. The points at 120 and 130 are
    // then taken out to make room for STOR and diamond, and the metal spark gives way to a PSCN
    // one. Erased points are not removed at once: they turn to tmp 2 with a life of 1.
    const int aray = PlaceEmitter(PT_ARAY, PT_METL);
    RunStep(aray);
    sim->RemoveParticle(IndexAt(120, kY));
    sim->RemoveParticle(IndexAt(130, kY));
    const int stor = Place(PT_STOR, 120, kY);
    // STOR keeps the type it holds in tmp. The water count at the end tells emptying from letting
    // out, since a released particle would still be on the field.
    sim->particles[stor].tmp = PT_WATR;
    sim->particles[stor].life = 5;
    Place(PT_DMND, 130, kY);
    sim->RemoveParticle(IndexAt(kX - 1, kY));
    PlaceSpark(PT_PSCN, kX - 1, kY, 3);
    RunStep(aray);
    EXPECT_EQ(ParticleAt(101, kY).tmp, 2);
    EXPECT_EQ(ParticleAt(101, kY).life, 1);
    EXPECT_EQ(sim->particles[stor].tmp, 0) << "what STOR held is lost";
    EXPECT_EQ(sim->particles[stor].life, 0);
    EXPECT_EQ(ParticleAt(129, kY).tmp, 2) << "the erasing ray goes past the storage";
    EXPECT_EQ(ParticleAt(131, kY).tmp, 0) << "and stops at the diamond";
    EXPECT_EQ(Count(PT_WATR), 0);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(Rays, ARayThroughStorageLetsItsParticleOutBelow)
{
    const int aray = PlaceEmitter(PT_ARAY, PT_METL);
    const int stor = Place(PT_STOR, 110, kY);
    sim->particles[stor].tmp = PT_WATR;
    sim->particles[stor].temp = 350.0f;
    // The stored tmp2 comes back as the life of the released particle, hence the 7 expected below.
    // The particle appears one row under STOR, off the ray's line, so it does not block the ray.
    sim->particles[stor].tmp2 = 7;
    RunStep(aray);
    EXPECT_EQ(TypeAt(110, kY + 1), PT_WATR);
    EXPECT_FLOAT_EQ(ParticleAt(110, kY + 1).temp, 350.0f);
    EXPECT_EQ(ParticleAt(110, kY + 1).life, 7);
    EXPECT_EQ(sim->particles[stor].tmp, 0);
    EXPECT_EQ(sim->particles[stor].life, 10);
    EXPECT_EQ(TypeAt(111, kY), PT_BRAY) << "the ray goes on";
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(Rays, CrayFiresABeamOfItsElementWithinItsRange)
{
    struct Case
    {
        const char* name;
        int tmp, tmp2;
        int first, last; // points from the emitter
    };
    // First and last are distances from the emitter. With tmp 5 and tmp2 3, points 1 to 3 are
    // skipped and the beam fills 4 to 4 + 5 - 1 = 8.
    const Case cases[] = {
        {"tmp 0 makes up to 255", 0, 0, 1, 255},
        {"a negative tmp fills the line to the edge", -2147483647 - 1, 0, 1, kFieldWidth - 1 - kX},
        {"tmp 5 after a skip of 3 fills points 4 to 8", 5, 3, 4, 8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        sim->Clear();
        const int cray = PlaceEmitter(PT_CRAY, PT_METL);
        sim->particles[cray].ctype = PT_DMND;
        sim->particles[cray].tmp = c.tmp;
        sim->particles[cray].tmp2 = c.tmp2;
        sim->particles[cray].temp = 400.0f;
        RunStep(cray);
        EXPECT_EQ(Count(PT_DMND), c.last - c.first + 1);
        // The pixel before the beam is the emitter itself when nothing is skipped, and an empty
        // pixel otherwise.
        EXPECT_EQ(TypeAt(kX + c.first - 1, kY), c.first == 1 ? PT_CRAY : 0);
        EXPECT_EQ(TypeAt(kX + c.first, kY), PT_DMND);
        EXPECT_EQ(TypeAt(kX + c.last, kY), PT_DMND);
        // A beam that fills the line ends on the last column, where there is no further pixel to
        // look at.
        if (kX + c.last + 1 < kFieldWidth)
        {
            EXPECT_EQ(TypeAt(kX + c.last + 1, kY), 0);
        }
        EXPECT_FLOAT_EQ(ParticleAt(kX + c.first, kY).temp, 400.0f);
        EXPECT_FIELD_CONSISTENT(*sim);
    }
}

TEST_F(Rays, CrayBeamsAreColouredByFiltersStoppedByObstaclesAndEraseWithPscn)
{
    const int cray = PlaceEmitter(PT_CRAY, PT_METL);
    sim->particles[cray].ctype = PT_DMND;
    // The beam covers 101 and 102, passes the filter at 103 and goes on over 104 to 107. That
    // makes six diamonds, fewer than the eight allowed, so it is the stone at 108 that ends it.
    sim->particles[cray].tmp = 8;
    const int filter = Place(PT_FILT, 103, kY);
    sim->particles[filter].ctype = 0x1FF;
    Place(PT_STNE, 108, kY);
    RunStep(cray);
    EXPECT_EQ(ParticleAt(102, kY).dcolour, 0u);
    EXPECT_EQ(ParticleAt(104, kY).dcolour, Element_CRAY::WavelengthColour(0x1FF));
    // The literal repeats the check above so that an error inside WavelengthColour cannot hide by
    // appearing on both sides.
    EXPECT_EQ(ParticleAt(104, kY).dcolour, 0xFF0000FFu);
    EXPECT_EQ(sim->particles[filter].life, 4);
    EXPECT_EQ(Count(PT_DMND), 6) << "the stone ends the beam";
    EXPECT_EQ(TypeAt(109, kY), 0);

    // An erasing beam removes the stone and what lies beyond, but not diamond.
    sim->Clear();
    const int eraser = PlaceEmitter(PT_CRAY, PT_PSCN);
    sim->particles[eraser].ctype = PT_SAND;
    // With a PSCN spark tmp limits how much is erased: three of the ten stones go, and no sand is
    // laid in their place.
    sim->particles[eraser].tmp = 3;
    PlaceRect(PT_STNE, 101, kY, 110, kY);
    RunStep(eraser);
    EXPECT_EQ(Row(101, 110), "...???????");
    sim->Clear();
    // The stone before the diamond is erased, while the diamond stays and shields the stone behind
    // it.
    const int blocked = PlaceEmitter(PT_CRAY, PT_PSCN);
    sim->particles[blocked].ctype = PT_SAND;
    Place(PT_STNE, 101, kY);
    Place(PT_DMND, 102, kY);
    Place(PT_STNE, 103, kY);
    RunStep(blocked);
    EXPECT_EQ(Row(101, 103), ".??");
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(Rays, CrayLearnsWhatTouchesItButNotConductorsOrSparks)
{
    // Metal and PSCN touch the emitter as well as the water, so taking either as the beam's
    // element would show in ctype. The water has a temperature of its own to show that CRAY takes
    // that over too.
    const int cray = Place(PT_CRAY, kX, kY);
    Place(PT_METL, kX - 1, kY);
    PlaceHot(PT_WATR, kX, kY + 1, 310.0f);
    Place(PT_PSCN, kX + 1, kY + 1);
    RunStep(cray);
    EXPECT_EQ(sim->particles[cray].ctype, PT_WATR);
    EXPECT_FLOAT_EQ(sim->particles[cray].temp, 310.0f);
}

TEST_F(Rays, DrayCopiesTheLineInFrontOfIt)
{
    struct Case
    {
        const char* name;
        int tmp, tmp2, ctype;
        int sourceLength;
        std::string row;
    };
    // Here tmp is the number of pixels to copy, with 0 meaning the run up to a gap or up to the
    // type in ctype, and tmp2 is the gap before the copies. In the last case the marker at 105
    // counts as part of the gap of two, so the copies start at 107.
    const Case cases[] = {
        {"three points copied onto the next three", 3, 0, 0, 3, "mmmmmm......"},
        {"three points copied after a gap of two", 3, 2, 0, 3, "mmm..mmm...."},
        {"the run up to the first gap, copied from there", 0, 0, 0, 4, "mmmmmmmm...."},
        {"the run up to a marker, copied beyond it after a gap", 0, 2, PT_STNE, 4, "mmmm?.mmmm.."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        sim->Clear();
        const int dray = PlaceEmitter(PT_DRAY, PT_PSCN);
        sim->particles[dray].tmp = c.tmp;
        sim->particles[dray].tmp2 = c.tmp2;
        sim->particles[dray].ctype = c.ctype;
        for (int i = 0; i < c.sourceLength; i++)
        {
            // Each source gets its own temperature and tmp, so a copy can be traced to the pixel
            // it came from.
            const int metal = PlaceHot(PT_METL, kX + 1 + i, kY, 300.0f + i);
            sim->particles[metal].tmp = i;
        }
        if (c.ctype != 0)
        {
            Place(c.ctype, kX + 1 + c.sourceLength, kY);
        }
        RunStep(dray);
        EXPECT_EQ(Row(kX + 1, kX + 12), c.row);
        EXPECT_FIELD_CONSISTENT(*sim);
    }
    // The copies carry the whole record of their sources.
    EXPECT_FLOAT_EQ(ParticleAt(kX + 7, kY).temp, 300.0f);
    // These two checks read the last case's field, where every copy lies six pixels past its
    // source: the first source, at 300 degrees, lands on kX + 7 and the fourth, with tmp 3, on kX
    // + 10.
    EXPECT_EQ(ParticleAt(kX + 10, kY).tmp, 3);
}

TEST_F(Rays, DrayCopiesSparksAsSparksAndGivesEachFighterItsOwnRecord)
{
    const int dray = PlaceEmitter(PT_DRAY, PT_METL);
    sim->particles[dray].tmp = 2;
    PlaceSpark(PT_METL, kX + 1, kY, 2);
    const int fighter = Place(PT_FIGH, kX + 2, kY);
    // The frame's map rebuild names fighters in the particle map.
    sim->particleMap[kY][kX + 2] = PackMapEntry(PT_FIGH, fighter);
    RunStep(dray);
    EXPECT_EQ(TypeAt(kX + 3, kY), PT_SPRK);
    EXPECT_EQ(ParticleAt(kX + 3, kY).ctype, PT_METL);
    EXPECT_EQ(ParticleAt(kX + 3, kY).life, 2);
    ASSERT_EQ(Count(PT_FIGH), 2);
    EXPECT_EQ(sim->fighterCount, 2);
    // Two slots are enough because the ASSERT above leaves the test when there are not exactly two
    // fighters. A fighter's tmp names its record, so equal values would mean that both share one.
    int records[2];
    int found = 0;
    for (int i = 0; i <= sim->highestIndex; i++)
    {
        if (sim->particles[i].type == PT_FIGH)
        {
            records[found++] = sim->particles[i].tmp;
        }
    }
    EXPECT_NE(records[0], records[1]);
    EXPECT_FIELD_CONSISTENT(*sim, StackingAllowed());
}

// The links of a copied bubble name the source's neighbours, which never link back: the copy starts
// without them, so that every link on the field is answered.
TEST_F(Rays, DrayCopiesOfABubbleStartUnlinked)
{
    const int dray = PlaceEmitter(PT_DRAY, PT_METL);
    sim->particles[dray].tmp = 2;
    const int a = Place(PT_SOAP, kX + 1, kY);
    const int b = Place(PT_SOAP, kX + 2, kY);
    // A bubble of two: each links forwards and backwards to the other.
    for (const auto& [self, other] : {std::pair{a, b}, std::pair{b, a}})
    {
        sim->particles[self].ctype = 7;
        sim->particles[self].tmp = other;
        sim->particles[self].tmp2 = other;
    }
    InvariantOptions linksAnswered;
    linksAnswered.soapLinksAnswered = true;
    // Confirms that the links set by hand are consistent before the emitter fires, so that a
    // violation found afterwards comes from the copying.
    ASSERT_TRUE(FieldInvariantViolations(*sim, linksAnswered).empty());
    RunStep(dray);
    ASSERT_EQ(TypeAt(kX + 3, kY), PT_SOAP);
    EXPECT_EQ(ParticleAt(kX + 3, kY).ctype, 1) << "a bubble particle without links";
    EXPECT_EQ(sim->particles[a].ctype, 7) << "the source keeps its bubble";
    EXPECT_FIELD_CONSISTENT(*sim, linksAnswered);
}

TEST_F(Rays, NegativeDrayLengthsAreStoredAsZero)
{
    const int dray = Place(PT_DRAY, kX, kY);
    sim->particles[dray].tmp = -4;
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, so its
    // negation would not be an int literal. No spark is placed yet, which shows that the lengths
    // are corrected without firing.
    sim->particles[dray].tmp2 = -2147483647 - 1;
    RunStep(dray);
    EXPECT_EQ(sim->particles[dray].tmp, 0);
    EXPECT_EQ(sim->particles[dray].tmp2, 0);
    // Lengths past the field's edge copy nothing.
    sim->particles[dray].tmp = 2147483647;
    // Added together the two lengths exceed the int range, so the emitter has to cope with them
    // without a plain int sum.
    sim->particles[dray].tmp2 = 2147483647;
    Place(PT_METL, kX + 1, kY);
    PlaceSpark(PT_METL, kX - 1, kY, 3);
    RunStep(dray);
    // The spark beside the emitter has the type PT_SPRK, so the only metal counted is the source.
    EXPECT_EQ(Count(PT_METL), 1);
}

TEST_F(Rays, FrayPushesOrPullsNonSolidsInLineByItsTemperature)
{
    struct Case
    {
        float temp;
        float vx;
    };
    // The temperatures lie 100 degrees above and below 273.15 K and give equal and opposite
    // pushes. The spark has life 1 here, unlike the 3 that ARAY needs.
    for (const Case c : {Case{373.15f, 10.0f}, Case{173.15f, -10.0f}})
    {
        sim->Clear();
        const int fray = PlaceHot(PT_FRAY, kX, kY, c.temp);
        PlaceSpark(PT_METL, kX - 1, kY, 1);
        const int nearWater = Place(PT_WATR, kX + 1, kY);
        // Eleven pixels away is the last place reached, and the push there is as strong as next to
        // the emitter. The diamond between them neither moves nor shields what is behind it.
        const int farWater = Place(PT_WATR, kX + 11, kY);
        const int beyond = Place(PT_WATR, kX + 12, kY);
        const int solid = Place(PT_DMND, kX + 5, kY);
        const int photon = Place(PT_PHOT, kX + 6, kY);
        // Clears any speed the photon was placed with, so that what it has after the step is the
        // push alone.
        sim->particles[photon].vx = 0.0f;
        EXPECT_EQ(RunStep(fray), 0);
        EXPECT_NEAR(sim->particles[nearWater].vx, c.vx, 1e-4) << c.temp;
        EXPECT_NEAR(sim->particles[farWater].vx, c.vx, 1e-4);
        EXPECT_NEAR(sim->particles[photon].vx, c.vx, 1e-4);
        EXPECT_EQ(sim->particles[beyond].vx, 0.0f);
        EXPECT_EQ(sim->particles[solid].vx, 0.0f);
        EXPECT_EQ(sim->particles[nearWater].vy, 0.0f);
    }
}

TEST_F(Rays, WavelengthColourScalesTheColourCounts)
{
    struct Case
    {
        int wavelengths;
        uint32_t colour;
    };
    // Each colour's count of set bits is multiplied by 624 / (red + green + blue + 1) in whole
    // numbers and capped at 255. The 1 keeps the divisor above zero for no wavelengths. For
    // 0x3E000000, five red bits give 624 / 6 = 104 each, 520 in total, capped to 0xFF.
    const Case cases[] = {
        {0, 0xFF000000u},
        {0x3FFFFFFF, 0xFFC0C0C0u}, // 12 of each, 624 / 37 = 16 each
        {0x1FF, 0xFF0000FFu},      // 9 blue, 62 each: capped
        {0x3FF, 0xFF0034FFu},      // bit 9 is also green: 10 blue and 1 green, 52 each
        {0x1, 0xFF0000FFu},
        {0x200, 0xFF000000u | 0x0000D0D0u}, // bit 9 is green and blue: 624 / 3 = 208
        {0x3E000000, 0xFFFF0000u},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Element_CRAY::WavelengthColour(c.wavelengths), c.colour) << std::hex << c.wavelengths;
    }
}

TEST_F(Rays, RayPointsFadeInTheirRaysColour)
{
    struct Case
    {
        int tmp, life, ctype;
        int a, r, g, b;
    };
    // The expected alpha follows tmp: for 0 it fits seven times the life, so 30 gives 210 and 100
    // is capped at 255; for 1 it is a quarter of the life, so 400 gives 100. Points with tmp 2 or
    // 3 ignore the wavelengths in ctype and have fixed colours.
    const Case cases[] = {
        {0, 30, 0, 210, 255, 255, 255},  // uncoloured: the element colour
        {0, 30, 0x3FF, 210, 0, 52, 520}, // the counts times 624 / 12, uncapped
        {0, 100, 0x3FFFFFFF, 255, 192, 192, 192}, {1, 1020, 0, 255, 255, 255, 255},
        {1, 400, 0, 100, 255, 255, 255},          {2, 2, 0x3FF, 200, 255, 150, 50},
        {3, 5, 0x3FF, 255, 255, 255, 255},
    };
    for (const Case& c : cases)
    {
        // Zeroed first, so the fields that a case does not name cannot affect the look.
        Particle point{};
        point.type = PT_BRAY;
        point.tmp = c.tmp;
        point.life = c.life;
        point.ctype = c.ctype;
        const DrawnLook look = Draw(point);
        SCOPED_TRACE(testing::Message() << "tmp " << c.tmp << " life " << c.life);
        EXPECT_EQ(look.a, c.a);
        EXPECT_EQ(look.r, c.r);
        EXPECT_EQ(look.g, c.g);
        EXPECT_EQ(look.b, c.b);
        EXPECT_EQ(look.mode, static_cast<int>(PixelMode::Blend | PixelMode::Glow));
        EXPECT_EQ(look.result, 0);
    }
}

// Whole frames: a battery sparks a metal wire next to each emitter, so the emitters fire every few
// frames; rays fade, beams fall and copies are made, with the field checked after every frame.
TEST_F(Rays, EmittersFireFrameAfterFrameInAWalledBox)
{
    WallIn(40, 40, 240, 200);
    for (int row = 0; row < 4; row++)
    {
        // The rows are 30 pixels apart, each with battery, wire and emitter in columns 50 to 52.
        // The spark thus comes from the left and each emitter works to the right.
        const int y = 60 + 30 * row;
        Place(PT_BTRY, 50, y);
        Place(PT_METL, 51, y);
    }
    Place(PT_ARAY, 52, 60);
    const int cray = Place(PT_CRAY, 52, 90);
    sim->particles[cray].ctype = PT_SAND;
    sim->particles[cray].tmp = 3;
    const int dray = Place(PT_DRAY, 52, 120);
    sim->particles[dray].tmp = 2;
    PlaceRect(PT_WATR, 53, 119, 54, 121);
    PlaceHot(PT_FRAY, 52, 150, 373.15f);
    PlaceRect(PT_WATR, 56, 149, 58, 151);
    const int filter = Place(PT_FILT, 120, 60);
    sim->particles[filter].ctype = 0x3E000000;
    int mostPoints = 0;
    for (int frame = 0; frame < 60; frame++)
    {
        RunFrames(1);
        // Rays fade between firings, so the largest count of any frame is kept rather than the
        // count at the end.
        mostPoints = std::max(mostPoints, Count(PT_BRAY));
    }
    EXPECT_GT(mostPoints, 150) << "the ray reached the wall";
    // Each firing lays at most three grains, so more than six needs at least three beams.
    EXPECT_GT(Count(PT_SAND), 6) << "several beams of sand";
    // The two blocks placed above hold 2 x 3 and 3 x 3 particles, 15 together, so any more must be
    // copies.
    EXPECT_GT(Count(PT_WATR), 15) << "water was copied";
    int red = 0;
    for (int i = 0; i <= sim->highestIndex; i++)
    {
        red += sim->particles[i].type == PT_BRAY && sim->particles[i].ctype == 0x3E000000;
    }
    EXPECT_GT(red, 0) << "points beyond the filter carry its band";
}
} // namespace
