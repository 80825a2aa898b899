/*
 * Steps pipes, powered pipes and storages and checks what they take in, carry, hold and let out. A
 * holder keeps the carried element in tmp; in a pipe that is the low byte only, and the bits above
 * it hold directions and power flags that a release must leave alone. A pipe's ctype is its phase:
 * 0 before it is formed, 1 while it is closed in, and 2 to 4 once it works. Some tests run whole
 * frames because timing matters, while others step one particle or call the pipe functions on
 * loose Particle values.
 */
#include "ElectronicsFixture.h"

#include "physics/element_types/Element_PIPE.h"
#include "physics/element_types/Element_PPIP.h"
#include "physics/tables/PixelMode.h"

#include <vector>

namespace
{
constexpr int kX = 100;
constexpr int kY = 100;

class Pipes : public ElectronicsFixture
{
protected:
    // A working pipe pixel of the given phase, past its setup.
    int PlaceWorkingPipe(int type, int x, int y, int phase)
    {
        // Writing the phase directly with a life of 0 skips the building of the shell and the wait
        // for an opening, so no bricks stand around such a pipe.
        const int pipe = Place(type, x, y);
        sim->particles[pipe].ctype = phase;
        sim->particles[pipe].life = 0;
        return pipe;
    }
    int StoredElement(int pipe) const { return sim->particles[pipe].tmp & 0xFF; }
};

TEST_F(Pipes, ALonePipeBuildsItsShellAndBecomesAnExitWhenOpened)
{
    const int pipe = Place(PT_PIPE, kX, kY);
    RunFrames(61);
    // A five by five square less the pipe itself gives 25 - 1 = 24 bricks.
    EXPECT_EQ(Count(PT_BRCK), 24);
    EXPECT_EQ(sim->particles[pipe].ctype, 1);
    RunFrames(20);
    EXPECT_EQ(sim->particles[pipe].ctype, 1) << "closed in: it waits";

    sim->RemoveParticle(IndexAt(kX + 1, kY));
    // The opening takes effect with a delay. Nothing has changed 47 frames after the brick is
    // gone, and three frames later the phase is 2, so the two checks pin the change to frames 48
    // to 50.
    RunFrames(47);
    EXPECT_EQ(sim->particles[pipe].ctype, 1);
    RunFrames(3);
    EXPECT_EQ(sim->particles[pipe].ctype, 2);
}

// A one-pixel-wide pipe, set up from its open end, carries a particle cell by cell to that end and
// lets it out there.
TEST_F(Pipes, CarryParticlesAlongTheirCellsInOrderToTheExit)
{
    constexpr int kLeft = 80;
    constexpr int kRight = 91;
    WallIn(kLeft - 6, kY - 6, kRight + 6, kY + 6);
    for (int x = kLeft; x <= kRight; x++)
    {
        Place(PT_PIPE, x, kY);
    }
    RunFrames(61);
    ASSERT_EQ(ParticleAt(kLeft, kY).ctype, 1);
    sim->RemoveParticle(IndexAt(kLeft - 1, kY));
    // The opened end needs up to 50 frames to become an exit, and the phases then spread along the
    // row. Three frames a cell are allowed for that, with two cells to spare: 50 + 3 * 13 = 89.
    RunFrames(50 + 3 * (kRight - kLeft + 2));
    for (int x = kLeft; x <= kRight; x++)
    {
        ASSERT_GE(ParticleAt(x, kY).ctype, 2) << x;
    }

    Particle& far = ParticleAt(kRight, kY);
    // The element is or-ed in so that the direction bits from the set-up stay in place. This
    // relies on the low byte still being 0, as the pipe carries nothing yet.
    far.tmp |= PT_DUST;
    far.temp = 350.0f;
    std::vector<int> cells;
    // Dust inside a pipe is no particle of its own, so Count stays 0 until it comes out, which
    // ends the loop before its cap of 40 frames. A cell is recorded only when it differs from the
    // last one, so the list is the path taken.
    for (int frame = 0; frame < 40 && Count(PT_DUST) == 0; frame++)
    {
        RunFrames(1);
        for (int x = kLeft; x <= kRight; x++)
        {
            if ((ParticleAt(x, kY).tmp & 0xFF) == PT_DUST && (cells.empty() || cells.back() != x))
            {
                cells.push_back(x);
            }
        }
    }
    ASSERT_FALSE(cells.empty());
    for (size_t i = 1; i < cells.size(); i++)
    {
        EXPECT_LT(cells[i], cells[i - 1]) << "towards the exit only";
        EXPECT_LE(cells[i - 1] - cells[i], 2) << "at most two cells a frame";
    }
    EXPECT_EQ(Count(PT_DUST), 1) << "let out at the open end";
    for (int x = kLeft; x <= kRight; x++)
    {
        EXPECT_EQ(ParticleAt(x, kY).tmp & 0xFF, 0);
    }
}

TEST_F(Pipes, TakeInWhatFlowsButNoSolids)
{
    struct Row
    {
        const char* name;
        int neighbour;
        int stored; // what a neighbouring STOR holds
        int taken;
    };
    const Row rows[] = {
        {"sand", PT_SAND, 0, PT_SAND},
        {"water", PT_WATR, 0, PT_WATR},
        {"no solid", PT_DMND, 0, 0},
        {"empties a storage of sand", PT_STOR, PT_SAND, PT_SAND},
        {"not of a solid", PT_STOR, PT_GOLD, 0},
    };
    for (const Row& row : rows)
    {
        sim->Clear();
        const int pipe = PlaceWorkingPipe(PT_PIPE, kX, kY, 2);
        std::vector<int> around;
        for (int dx = -1; dx <= 1; dx++)
        {
            for (int dy = -1; dy <= 1; dy++)
            {
                if (dx != 0 || dy != 0)
                {
                    around.push_back(Place(row.neighbour, kX + dx, kY + dy));
                    sim->particles[around.back()].tmp = row.stored;
                }
            }
        }
        RunStep(pipe);
        EXPECT_EQ(StoredElement(pipe), row.taken) << row.name;
        if (row.neighbour == PT_STOR)
        {
            // A storage stays in place when its content is taken, so zeroed tmp values are counted
            // for it. A loose neighbour disappears itself, which leaves 7 of the 8.
            int emptied = 0;
            for (int storage : around)
            {
                emptied += sim->particles[storage].tmp == 0;
            }
            EXPECT_EQ(emptied, row.taken != 0 ? 1 : 0) << row.name;
        }
        else
        {
            EXPECT_EQ(Count(row.neighbour), row.taken != 0 ? 7 : 8) << row.name;
        }
        EXPECT_FIELD_CONSISTENT(*sim);
    }
}

TEST_F(Pipes, ReleasedParticlesComeOutStillAndPhotonsWithColour)
{
    Particle holder{};
    Particle source{};
    source.type = PT_PHOT;
    // None of the low thirty bits is set, so as a photon this has no colour and the release fills
    // in 0x3FFFFFFF. The same value has to pass unchanged when the stored element is water.
    source.ctype = 0x40000000;
    source.life = 7;
    source.tmp = 3;
    source.temp = 500.0f;
    Element_PIPE::StoreParticle(&source, &holder);
    // Set after storing, to show that the release clears the element byte and nothing above it.
    holder.tmp |= 0x300;
    Particle out{};
    // These are leftovers in the receiving particle. The release has to reset flags and
    // decoration, but the velocity only for particles that are not energy.
    out.vx = 2.0f;
    out.flags = 5;
    out.dcolour = 0xFF00FF00;
    Element_PIPE::ReleaseStored(sim->elements, &holder, &out);
    EXPECT_EQ(out.type, PT_PHOT);
    EXPECT_EQ(out.ctype, 0x3FFFFFFF);
    EXPECT_EQ(out.life, 7);
    EXPECT_EQ(out.tmp, 3);
    EXPECT_EQ(out.temp, 500.0f);
    EXPECT_EQ(out.vx, 2.0f) << "energy keeps its speed";
    EXPECT_EQ(out.flags, 0u);
    EXPECT_EQ(out.dcolour, 0u);
    EXPECT_EQ(holder.tmp, 0x300) << "only the element byte is cleared";

    source.type = PT_WATR;
    Element_PIPE::StoreParticle(&source, &holder);
    Element_PIPE::ReleaseStored(sim->elements, &holder, &out);
    EXPECT_EQ(out.vx, 0.0f);
    EXPECT_EQ(out.ctype, 0x40000000) << "only photons are given colour";
}

TEST_F(Pipes, PoweredPipeFloodReachesEveryConnectedPipeOnce)
{
    PlaceRect(PT_PPIP, 50, 50, 70, 60);
    PlaceRect(PT_PPIP, 71, 61, 75, 61); // touches the block at a corner only
    const int apart = Place(PT_PPIP, 90, 50);
    // The flood also spreads over corners: (70, 60) and (71, 61) touch only diagonally, yet the
    // strip must be reached. The pipe at (90, 50) touches no other and has to stay unmarked.
    Element_PPIP::FloodPowerState(sim.get(), 60, 55, PT_PSCN);
    EXPECT_EQ(sim->ppipChanged, 1);
    for (int i = 0; i <= sim->highestIndex; i++)
    {
        if (sim->particles[i].type == PT_PPIP)
        {
            // The command sits in the top bit, which is the sign bit of tmp, so the value is made
            // unsigned before it is masked.
            const bool reached = static_cast<uint32_t>(sim->particles[i].tmp) & 0x80000000u;
            EXPECT_EQ(reached, i != apart) << i;
        }
    }
    sim->ppipChanged = 0;
    Element_PPIP::FloodPowerState(sim.get(), 60, 55, PT_PSCN);
    EXPECT_EQ(sim->ppipChanged, 0) << "a pipe that has the command already stops the flood";
    Element_PPIP::FloodPowerState(sim.get(), 90, 50, PT_METL);
    EXPECT_EQ(sim->particles[apart].tmp, 0) << "other sparks do nothing";
}

// The flood stays within the band in which particles step: columns 3 to 608, rows 4 to 379.
TEST_F(Pipes, PoweredPipeFloodStopsAtTheBandOfSteppingParticles)
{
    for (int x = 0; x < kFieldWidth; x++)
    {
        Place(PT_PPIP, x, 200);
    }
    for (int y = 0; y < kFieldHeight; y++)
    {
        // The crossing pixel (100, 200) already has its pipe from the row. It is also the link
        // through which the flood enters the column.
        if (y != 200)
        {
            Place(PT_PPIP, 100, y);
        }
    }
    Element_PPIP::FloodPowerState(sim.get(), 300, 200, PT_PSCN);
    const auto reached = [this](int x, int y)
    { return (static_cast<uint32_t>(ParticleAt(x, y).tmp) & 0x80000000u) != 0; };
    for (int x = 0; x < kFieldWidth; x++)
    {
        EXPECT_EQ(reached(x, 200), x >= 3 && x <= 608) << x;
    }
    for (int y = 0; y < kFieldHeight; y++)
    {
        EXPECT_EQ(reached(100, y), y >= 4 && y <= 379) << y;
    }
}

// A ring of electrodes makes a powered pipe only of a pipe not yet formed; a pipe that has built its
// shell keeps its kind.
TEST_F(Pipes, OnlyAnUnformedPipeTakesTheElectrodeRecipe)
{
    for (int phase : {0, 1, 2})
    {
        sim->Clear();
        const int pipe = Place(PT_PIPE, kX, kY);
        sim->particles[pipe].ctype = phase;
        sim->particles[pipe].life = 30;
        PlaceRing(PT_ETRD, kX, kY);
        RunStep(pipe);
        EXPECT_EQ(sim->particles[pipe].type, phase == 0 ? PT_PPIP : PT_PIPE) << phase;
        EXPECT_EQ(Count(PT_ETRD), phase == 0 ? 0 : 8) << phase;
    }
}

TEST_F(Pipes, PoweredPipesSwitchOffAndReverse)
{
    const int pipe = PlaceWorkingPipe(PT_PPIP, kX, kY, 2);
    // Bit 9 flags the forward direction, whose number 3 sits in bits 10 to 12. Bit 13 flags the
    // backward one, 5, in bits 14 to 16. Read as groups of four bits these are 7 and 11, and
    // reversing has to swap the two groups.
    sim->particles[pipe].tmp = PT_WATR | 0x100 | 0x200 | (3 << 10) | 0x2000 | (5 << 14);
    const int brick = Place(PT_BRCK, kX + 2, kY + 2);
    sim->particles[brick].tmp = 1;
    Element_PPIP::FloodPowerState(sim.get(), kX, kY, PT_NSCN);
    RunFrames(1);
    Particle& self = sim->particles[pipe];
    EXPECT_TRUE(self.tmp & 0x2000000);
    EXPECT_EQ(sim->particles[brick].tmp, 0) << "the shell shows the pipe is off";
    EXPECT_EQ(self.tmp & 0xFF, PT_WATR) << "a switched-off pipe holds its particle";
    RunFrames(5);
    EXPECT_EQ(self.tmp & 0xFF, PT_WATR);

    Element_PPIP::FloodPowerState(sim.get(), kX, kY, PT_INST);
    RunFrames(1);
    // Reversing turns phase 2 into 4 and, as checked further down, leaves 3 alone, so the sequence
    // of phases runs the other way.
    EXPECT_EQ(self.ctype, 4);
    EXPECT_TRUE(self.tmp & 0x1000000);
    EXPECT_EQ((self.tmp >> 9) & 0xF, 1 | (5 << 1)) << "forward and back change places";
    EXPECT_EQ((self.tmp >> 13) & 0xF, 1 | (3 << 1));

    self.ctype = 3;
    Element_PPIP::FloodPowerState(sim.get(), kX, kY, PT_INST);
    RunFrames(1);
    EXPECT_EQ(self.ctype, 3) << "the middle phase stays";

    Element_PPIP::FloodPowerState(sim.get(), kX, kY, PT_PSCN);
    RunFrames(1);
    EXPECT_FALSE(self.tmp & 0x2000000);
    EXPECT_EQ(sim->particles[brick].tmp, 1);
}

TEST_F(Pipes, DrawTheirPhaseOrWhatTheyHold)
{
    struct Row
    {
        int phase;
        int r, g, b;
    };
    const Row rows[] = {{2, 50, 1, 1}, {3, 1, 50, 1}, {4, 1, 1, 50}, {1, 0x44, 0x44, 0x44}};
    for (const Row& row : rows)
    {
        Particle pipe{};
        pipe.type = PT_PIPE;
        pipe.ctype = row.phase;
        const DrawnLook look = Draw(pipe);
        EXPECT_EQ(look.r, row.r) << row.phase;
        EXPECT_EQ(look.g, row.g) << row.phase;
        EXPECT_EQ(look.b, row.b) << row.phase;
    }
    Particle holding{};
    holding.type = PT_PIPE;
    holding.ctype = 2;
    // The phase is still 2, so the colour of the held water must win over the red of that phase.
    holding.tmp = PT_WATR;
    const DrawnLook water = Draw(holding);
    EXPECT_EQ(water.b, sim->elements[PT_WATR].Colour & 0xFF);
    EXPECT_TRUE(water.mode & PixelMode::Blur) << "drawn as a liquid";
}

class Storage : public ElectronicsFixture
{
};

TEST_F(Storage, TakesInOnlyItsFilterAndReleasesWhenSparked)
{
    const int storage = Place(PT_STOR, kX, kY);
    sim->particles[storage].ctype = PT_WATR;
    // Both particles lie two columns off, so it is the filter in ctype and not the distance that
    // keeps the sand out.
    Place(PT_SAND, kX + 2, kY);
    const int water = Place(PT_WATR, kX - 2, kY + 1);
    sim->particles[water].life = 17;
    sim->particles[water].temp = 330.0f;
    RunStep(storage);
    EXPECT_EQ(sim->particles[storage].tmp, PT_WATR);
    // The particle's life is kept in tmp2, because the storage needs its own life for the pause
    // after a release.
    EXPECT_EQ(sim->particles[storage].tmp2, 17);
    EXPECT_EQ(Count(PT_WATR), 0);
    EXPECT_EQ(Count(PT_SAND), 1);

    const int spark = PlaceSpark(PT_PSCN, kX + 1, kY - 1, 3);
    RunStep(storage);
    EXPECT_EQ(sim->particles[storage].tmp, 0);
    EXPECT_EQ(sim->particles[storage].life, 10);
    const Particle& out = ParticleAt(kX, kY + 1);
    EXPECT_EQ(out.type, PT_WATR) << "let out below first";
    EXPECT_EQ(out.life, 17);
    EXPECT_EQ(out.temp, 330.0f);

    // It ignores its neighbours for the ten frames from its release on.
    sim->RemoveParticle(spark);
    for (int frame = 1; frame < 10; frame++)
    {
        RunStep(storage);
        EXPECT_EQ(sim->particles[storage].tmp, 0) << frame;
    }
    // Counting the release, this is the eleventh step and the pause is over. Only the storage has
    // been stepped, so the water it let out still lies next to it and is taken in again.
    RunStep(storage);
    EXPECT_NE(sim->particles[storage].tmp, 0);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(Storage, KeepsItsParticleWhenEveryPlaceIsBlocked)
{
    const int storage = Place(PT_STOR, kX, kY);
    sim->particles[storage].tmp = PT_WATR;
    for (int dx = -1; dx <= 1; dx++)
    {
        for (int dy = -1; dy <= 1; dy++)
        {
            // The spark takes one of the eight pixels and gold the other seven. The storage gets
            // its signal but finds no free place, and then it must not lose its content.
            if (dx == 1 && dy == -1)
            {
                PlaceSpark(PT_PSCN, kX + dx, kY + dy, 3);
            }
            else if (dx != 0 || dy != 0)
            {
                Place(PT_GOLD, kX + dx, kY + dy);
            }
        }
    }
    RunStep(storage);
    EXPECT_EQ(sim->particles[storage].tmp, PT_WATR);
    EXPECT_EQ(Count(PT_WATR), 0);
}

// A fighter taken in gives up its record; another fighter may take that record before the release, so
// the released fighter keeps the one its creation gives it.
TEST_F(Storage, ALetOutFighterKeepsTheRecordItsCreationGives)
{
    const int storage = Place(PT_STOR, kX, kY);
    const int taken = Place(PT_FIGH, kX + 1, kY);
    // The frame's map rebuild names fighters in the particle map.
    sim->particleMap[kY][kX + 1] = PackMapEntry(PT_FIGH, taken);
    ASSERT_EQ(sim->particles[taken].tmp, 0);
    RunStep(storage);
    ASSERT_EQ(sim->particles[storage].tmp, PT_FIGH);
    EXPECT_EQ(sim->fighterCount, 0);
    // The newcomer stands 40 columns away, out of the storage's reach, and takes record 0. The
    // fighter let out later therefore cannot have its old number back and gets 1.
    const int newcomer = Place(PT_FIGH, kX + 40, kY);
    ASSERT_EQ(sim->particles[newcomer].tmp, 0) << "the freed record went to another fighter";
    PlaceSpark(PT_PSCN, kX + 1, kY - 1, 3);
    RunStep(storage);
    // A new fighter stays out of the map until the next frame.
    int released = -1;
    // The array is searched by position, since the map does not name the new fighter yet. The
    // storage tries the pixel below it first, hence kY + 1.
    for (int i = 0; i <= sim->highestIndex; i++)
    {
        const Particle& p = sim->particles[i];
        released = p.type == PT_FIGH && p.x == kX && p.y == kY + 1 ? i : released;
    }
    ASSERT_GE(released, 0) << "let out below";
    EXPECT_EQ(sim->particles[released].tmp, 1);
    EXPECT_EQ(sim->fighterCount, 2);
    EXPECT_FIELD_CONSISTENT(*sim, StackingAllowed());
}

TEST_F(Storage, GlowsWhileHolding)
{
    Particle storage{};
    storage.type = PT_STOR;
    const DrawnLook empty = Draw(storage);
    EXPECT_EQ(empty.r, 32);
    EXPECT_FALSE(empty.mode & PixelMode::Glow);
    storage.tmp = PT_WATR;
    const DrawnLook holding = Draw(storage);
    EXPECT_EQ(holding.r, 80);
    EXPECT_EQ(holding.g, 223);
    EXPECT_TRUE(holding.mode & PixelMode::Glow);
}
} // namespace
