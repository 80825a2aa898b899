/*
 * Runs element routines singly or in whole frames and compares the field or the drawn values with
 * what a test expects. RunSteps, RunReactionTable and ExpectStepMatchesReference all reach a
 * routine through RunStep, which looks it up in sim->elements at each call. The reaction table and
 * the comparison clear the field and reseed before they place anything, so their scenes are
 * repeatable; the other helpers go on from the field and random state the caller left.
 */
#include "ElementStepFixture.h"
#include "FieldHash.h"
#include "FrameStepping.h"

#include "physics/tables/PixelMode.h"
#include "physics/tables/RendererState.h"

#include <cstdlib>

// Works out the step's arguments from the particle map. The eight neighbours are read without a
// bounds check, so the particle must lie at least one pixel inside the field.
int ElementStepFixture::RunStep(int index)
{
    const Particle& particle = sim->particles[index];
    // Adding 0.5 before the cut rounds to the nearest pixel: 99.6 becomes 100 and 100.4 stays 100.
    // This holds for coordinates that are not negative.
    const int x = static_cast<int>(particle.x + 0.5f);
    const int y = static_cast<int>(particle.y + 0.5f);
    int emptyNeighbours = 0;
    int otherNeighbours = 0;
    for (int dx = -1; dx <= 1; dx++)
    {
        for (int dy = -1; dy <= 1; dy++)
        {
            if (dx != 0 || dy != 0)
            {
                const int type = MapEntryType(sim->particleMap[y + dy][x + dx]);
                emptyNeighbours += type == 0;
                // Empty pixels count here as well, since 0 differs from the particle's type: a
                // lone particle gets 8 and 8, one beside a single particle of its own type gets 7
                // and 7.
                otherNeighbours += type != particle.type;
            }
        }
    }
    const ElementStepFunc step = sim->elements[particle.type].StepFunc;
    EXPECT_NE(step, nullptr) << "type " << particle.type << " has no step";
    // EXPECT_NE records the failure but does not leave the method, so the null routine has to be
    // kept from the call below.
    if (!step)
    {
        return 0;
    }
    return step(sim.get(), index, x, y, emptyNeighbours, otherNeighbours, sim->particles, sim->particleMap);
}

void ElementStepFixture::RunSteps(int index, int count)
{
    const int type = sim->particles[index].type;
    // The type is compared before each step, because RunStep would otherwise go on with the
    // routine of whatever the slot has turned into.
    for (int i = 0; i < count && sim->particles[index].type == type; i++)
    {
        RunStep(index);
        EXPECT_FIELD_CONSISTENT(*sim);
    }
}

void ElementStepFixture::RunFrames(int count, InvariantOptions options)
{
    // Set for each caller, whatever it passed; options is a copy, so the caller's own stays as it
    // was.
    options.soapLinksAnswered = true;
    for (int i = 0; i < count; i++)
    {
        RunFrame(*sim);
        std::vector<std::string> violations = FieldInvariantViolations(*sim, options);
        // A failure returns from this method only, so a caller with its own loop must ask
        // HasFatalFailure to stop. The message is built only on failure, so violations[0] is not
        // read from an empty list.
        ASSERT_TRUE(violations.empty()) << "frame " << i << ": " << violations[0];
    }
}

int ElementStepFixture::PlaceHot(int type, int x, int y, float temperature)
{
    const int index = Place(type, x, y);
    if (index >= 0)
    {
        sim->particles[index].temp = temperature;
    }
    return index;
}

void ElementStepFixture::RunReactionTable(const std::vector<ReactionRow>& rows, int dx, int dy)
{
    constexpr int kX = 100;
    constexpr int kY = 100;
    for (const ReactionRow& row : rows)
    {
        sim->Clear();
        SeedRandom(kSeed);
        const int self = Place(row.self, kX, kY);
        // An index of -1 stands for no neighbour; setup receives it too and must not use it as a
        // slot.
        const int neighbour = row.neighbour != 0 ? Place(row.neighbour, kX + dx, kY + dy) : -1;
        if (row.setup)
        {
            row.setup(*sim, self, neighbour);
        }
        for (int i = 0; i < row.steps; i++)
        {
            RunStep(self);
            const bool neighbourChanged = neighbour >= 0 && sim->particles[neighbour].type != row.neighbour;
            // Stopping at the first change keeps a later reaction from hiding it, and keeps a
            // removed particle from being stepped. A row that expects no change uses up its steps.
            if (sim->particles[self].type != row.self || neighbourChanged)
            {
                break;
            }
        }
        EXPECT_EQ(sim->particles[self].type, row.selfAfter) << row.name;
        if (neighbour >= 0)
        {
            EXPECT_EQ(sim->particles[neighbour].type, row.neighbourAfter) << row.name;
        }
        EXPECT_FIELD_CONSISTENT(*sim);
    }
}

void ElementStepFixture::WallIn(int left, int top, int right, int bottom)
{
    // The ring lies one cell outside the cells that hold the corner pixels, so the whole rectangle
    // stays free. Nothing is clamped: the rectangle needs a spare cell on each side.
    const int cellLeft = left / kCellSize - 1;
    const int cellTop = top / kCellSize - 1;
    const int cellRight = right / kCellSize + 1;
    const int cellBottom = bottom / kCellSize + 1;
    for (int cy = cellTop; cy <= cellBottom; cy++)
    {
        for (int cx = cellLeft; cx <= cellRight; cx++)
        {
            if (cx == cellLeft || cx == cellRight || cy == cellTop || cy == cellBottom)
            {
                sim->wallMap[cy][cx] = WL_WALL;
            }
        }
    }
}

void ElementStepFixture::FillAtRandom(const int* types, int typeCount, int left, int top, int right,
                                      int bottom, int filledTenths, int hotOdds,
                                      const std::function<int(int type, int x, int y)>& place)
{
    for (int y = top; y <= bottom; y++)
    {
        for (int x = left; x <= right; x++)
        {
            // With filledTenths at 8, draws of 0 to 7 place a particle and 8 or 9 leave the pixel
            // empty.
            if (Random() % 10 >= filledTenths)
            {
                continue;
            }
            const int type = types[Random() % typeCount];
            const int index = place ? place(type, x, y) : Place(type, x, y);
            // The draw for heat is made only when a particle was placed, so a failed placement
            // shifts the random sequence for the pixels after it.
            if (index >= 0 && Random() % hotOdds == 0)
            {
                sim->particles[index].temp = static_cast<float>(Random() % 10000);
            }
        }
    }
}

void ElementStepFixture::ExpectStepMatchesReference(int type, ElementStepFunc reference,
                                                    const std::vector<int>& neighbours, int trials,
                                                    const std::function<void(Particle&)>& vary, int reach)
{
    constexpr int kX = 100;
    constexpr int kY = 100;
    const ElementStepFunc routine = sim->elements[type].StepFunc;
    for (int trial = 0; trial < trials; trial++)
    {
        uint32_t hashes[2] = {};
        for (int run = 0; run < 2; run++)
        {
            sim->Clear();
            // Both runs of a trial start from the same seed and place in the same order, so they
            // differ only in the routine. The reference must also use its random draws in the same
            // order to end with the same field.
            SeedRandom(static_cast<unsigned>(trial) + 1);
            const bool ring = Random() % 16 == 0;
            const int ringType = neighbours[Random() % neighbours.size()];
            const auto place = [&](int placed, int x, int y)
            {
                const int index = Place(placed, x, y);
                if (vary)
                {
                    vary(sim->particles[index]);
                }
                return index;
            };
            for (int dx = -reach; dx <= reach; dx++)
            {
                for (int dy = -reach; dy <= reach; dy++)
                {
                    const bool inRing = ring && std::abs(dx) <= 1 && std::abs(dy) <= 1;
                    const int placed = inRing ? ringType : neighbours[Random() % neighbours.size()];
                    // A type of 0 in neighbours leaves the pixel empty. The centre is skipped here
                    // and placed last.
                    if ((dx != 0 || dy != 0) && placed != 0)
                    {
                        place(placed, kX + dx, kY + dy);
                    }
                }
            }
            const int centre = place(type, kX, kY);
            // RunStep finds the routine by the particle's type, so the reference is put into the
            // element table for one call and the real routine restored straight after. For this to
            // work, vary must leave the centre's type alone.
            sim->elements[type].StepFunc = run == 0 ? routine : reference;
            RunStep(centre);
            sim->elements[type].StepFunc = routine;
            hashes[run] = HashOfField(*sim);
        }
        EXPECT_EQ(hashes[0], hashes[1]) << "trial " << trial;
    }
}

DrawnLook ElementStepFixture::Draw(const Particle& particle)
{
    const Element& element = sim->elements[particle.type];
    // The values follow the order of DrawnLook's fields: mode, alpha, then the colour split into
    // bytes (0x336699 gives 51, 102, 153), with the fire values and the result at 0.
    DrawnLook look{static_cast<int>(PixelMode::Flat),
                   255,
                   static_cast<int>((element.Colour >> 16) & 0xFF),
                   static_cast<int>((element.Colour >> 8) & 0xFF),
                   static_cast<int>(element.Colour & 0xFF),
                   0,
                   0,
                   0,
                   0,
                   0};
    RendererState state;
    state.simulation = sim.get();
    look.result = element.DrawFunc(&state, &particle, 0, 0, &look.mode, &look.a, &look.r, &look.g, &look.b,
                                   &look.fa, &look.fr, &look.fg, &look.fb);
    return look;
}
