#include "FieldScenes.h"
#include "FrameStepping.h"
#include "SimulationFixture.h"

#include "physics/RandomGenerator.h"
#include "physics/frame/PassPrefetch.h"
#include "physics/tables/ElementIds.h"

#include <cmath>
#include <utility>
#include <vector>

namespace
{
using field_scenes::kBottom;
using field_scenes::kLeft;
using field_scenes::kRight;
using field_scenes::kTop;

class PassPrefetch : public SimulationFixture
{
protected:
    // Sand over the upper half of the interior and water under it, as the sinking-sand scene has it, but
    // created pixel by pixel in a shuffled order: a particle's neighbours stand in slots anywhere in the
    // table, as after a long stir.
    void PlaceShuffledSandOverWater() { PlaceShuffled(PT_SAND, PT_WATR); }

    void PlaceShuffled(int upperType, int lowerType)
    {
        sim->ApplyEdgeMode(1);
        std::vector<std::pair<int, int>> pixels;
        for (int y = kTop; y <= kBottom; y++)
        {
            for (int x = kLeft; x <= kRight; x++)
            {
                pixels.emplace_back(x, y);
            }
        }
        for (size_t i = pixels.size() - 1; i > 0; i--)
        {
            std::swap(pixels[i], pixels[Random() % (i + 1)]);
        }
        const int middle = (kTop + kBottom) / 2;
        for (const auto& [x, y] : pixels)
        {
            Place(y <= middle ? upperType : lowerType, x, y);
        }
    }
};

TEST_F(PassPrefetch, OnlyNeighboursInFarSlotsAskForFetchingAhead)
{
    EXPECT_FALSE(NeighbourRecordsScattered(*sim)) << "an empty field";

    field_scenes::SandOverWater(*sim);
    EXPECT_FALSE(NeighbourRecordsScattered(*sim))
        << "filled row by row, neighbours stand a row of slots apart";

    sim->Clear();
    PlaceShuffledSandOverWater();
    EXPECT_TRUE(NeighbourRecordsScattered(*sim)) << "created in a shuffled order";

    sim->Clear();
    PlaceShuffled(PT_DMND, PT_GOLD);
    EXPECT_FALSE(NeighbourRecordsScattered(*sim)) << "solids in a shuffled order never move among them";

    sim->Clear();
    PlaceShuffled(PT_DMND, PT_WATR);
    EXPECT_TRUE(NeighbourRecordsScattered(*sim)) << "half of them water";
}

TEST_F(PassPrefetch, PassesThatFetchAheadKeepTheFieldConsistent)
{
    // The shuffled field reaches the margin on every side, where the coming particles' neighbours are read
    // from the rows and columns next to the border.
    PlaceShuffledSandOverWater();
    ASSERT_TRUE(NeighbourRecordsScattered(*sim));
    // A position off the field, or no number at all, is the visit's to remove: fetching ahead must not
    // read the maps there.
    sim->particles[100].x = -1.0e9f;
    sim->particles[200].y = std::nanf("");
    for (int frame = 0; frame < 2; frame++)
    {
        RunFrame(*sim);
        EXPECT_FIELD_CONSISTENT(*sim);
    }
    EXPECT_EQ(sim->particleCount, (kRight - kLeft + 1) * (kBottom - kTop + 1) - 2)
        << "a closed box loses none";
}
} // namespace
