/*
 * Checks when making a particle counts as finding its element, and what a find sets off. Some
 * elements are found with their first particle, others with the eleventh. A find marks the
 * element, logs a line and asks for an achievement check at once, but the menu rebuild is only
 * noted and waits for DeliverMenuRebuild, since a rebuild can delete the tool that is still
 * painting. The listener records these calls, and operationRunning lets it notice a rebuild that
 * comes too early.
 */
#include "SimulationFixture.h"

#include "physics/particles/DiscoveryListener.h"
#include "physics/tables/ElementIds.h"

#include <functional>
#include <memory>

namespace
{
// Stands in for the game model: records what discovery asks of it, and whether a menu rebuild ever
// arrived while a painting call was still running.
class RecordingListener : public DiscoveryListener
{
public:
    void RebuildMenus() override
    {
        rebuilds++;
        // The flag stays set once it is true, so a later, well-timed rebuild cannot hide an early
        // one.
        rebuiltDuringOperation = rebuiltDuringOperation || operationRunning;
        // Calling an empty std::function throws, and most tests set no callback.
        if (onRebuild)
        {
            onRebuild();
        }
    }
    void Log(const std::string& text, bool alsoToStdout) override
    {
        logLines.push_back(text);
        loggedToStdout = loggedToStdout || alsoToStdout;
    }
    void CheckAchievements() override { achievementChecks++; }

    int rebuilds = 0;
    int achievementChecks = 0;
    std::vector<std::string> logLines;
    bool loggedToStdout = false;
    bool operationRunning = false;
    bool rebuiltDuringOperation = false;
    std::function<void()> onRebuild;
};

class ElementDiscovery : public SimulationFixture
{
protected:
    void SetUp() override
    {
        // The base set-up goes first, so the listener is attached to the simulation that the test
        // will use.
        SimulationFixture::SetUp();
        sim->discoveryListener = &listener;
    }

    // Creates count particles of type on free pixels of one row, as a painting call would.
    void Make(int type, int count, int row = 100)
    {
        listener.operationRunning = true;
        for (int i = 0; i < count; i++)
        {
            sim->CreateParticle(-3, 10 + i, row, type, -1);
        }
        listener.operationRunning = false;
    }

    RecordingListener listener;
};

TEST_F(ElementDiscovery, SectionsDecideBetweenTheFirstParticleAndTheEleventh)
{
    struct Case
    {
        const char* name;
        int type;
        bool atOnce;
    };
    const Case cases[] = {
        {"SPRK, electronics", PT_SPRK, true},
        {"METL, electronics by count", PT_METL, false},
        {"TUNG, electronics by count", PT_TUNG, false},
        {"LCRY, powered", PT_LCRY, true},
        {"DTEC, sensors", PT_DTEC, true},
        {"PSTN, force", PT_PSTN, true},
        {"GBMB, force", PT_GBMB, true},
        {"CLNE, special", PT_CLNE, true},
        {"DMND, special by count", PT_DMND, false},
        {"PSTS, hidden", PT_PSTS, true},
        {"MORT, hidden", PT_MORT, true},
        {"LIFE, game of life", PT_LIFE, true},
        {"SAND, powders", PT_SAND, false},
        {"C-4, explosives", PT_PLEX, false},
        {"PLUT, radioactive", PT_PLUT, false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        // Clear keeps finds, so the mark has to be reset by itself; Clear then frees the pixels
        // that the case before has filled.
        sim->elementsAcquired[test.type] = false;
        sim->Clear();
        Make(test.type, 1);
        EXPECT_EQ(sim->elementsAcquired[test.type], test.atOnce);
        if (!test.atOnce)
        {
            // One and nine make ten, which must not be enough. The assert on the count guards this
            // check, which would also pass if some of the particles had been refused.
            Make(test.type, 9, 101);
            EXPECT_FALSE(sim->elementsAcquired[test.type]) << "ten particles are not enough";
            ASSERT_EQ(sim->typeCounts[test.type], 10);
            Make(test.type, 1, 102);
            EXPECT_TRUE(sim->elementsAcquired[test.type]) << "the eleventh discovers it";
        }
        EXPECT_EQ(sim->elements[test.type].MenuVisible, 1);
    }
}

TEST_F(ElementDiscovery, AFindIsLoggedCheckedAndRebuiltOnce)
{
    int metal = Place(PT_METL, 150, 150);
    listener.operationRunning = true;
    // The spark converts the metal in place, so the index returned is the metal's own. Metal is
    // found by count, so placing a single piece has logged nothing before this.
    EXPECT_EQ(sim->CreateParticle(-2, 150, 150, PT_SPRK, 0), metal);
    listener.operationRunning = false;
    ASSERT_EQ(listener.logLines.size(), 1u);
    EXPECT_EQ(listener.logLines[0], "New element found: SPRK!");
    EXPECT_FALSE(listener.loggedToStdout);
    EXPECT_EQ(listener.achievementChecks, 1);
    EXPECT_EQ(listener.rebuilds, 0) << "no rebuild while the painting call runs";
    EXPECT_TRUE(sim->DeliverMenuRebuild());
    EXPECT_EQ(listener.rebuilds, 1);
    EXPECT_FALSE(sim->DeliverMenuRebuild()) << "one rebuild per find";
    EXPECT_FALSE(listener.rebuiltDuringOperation);

    Make(PT_SPRK, 5); // sparks on empty space: refused, and already discovered
    EXPECT_EQ(listener.logLines.size(), 1u);
    EXPECT_FALSE(sim->DeliverMenuRebuild());

    Make(PT_PSCN, 1);
    EXPECT_TRUE(sim->DeliverMenuRebuild());
    EXPECT_EQ(listener.rebuilds, 2);
    EXPECT_EQ(listener.logLines.back(), "New element found: PSCN!");
}

TEST_F(ElementDiscovery, FailedCreationStillDiscovers)
{
    // The spark has no conductor to convert, and INWR meets the wall in cell row 37, column 40.
    // Both calls return -1, yet both elements are found: a find does not depend on the particle
    // being made.
    EXPECT_EQ(sim->CreateParticle(-1, 150, 150, PT_SPRK, 0), -1);
    EXPECT_TRUE(sim->elementsAcquired[PT_SPRK]);
    sim->wallMap[150 / 4][160 / 4] = WL_WALL;
    EXPECT_EQ(sim->CreateParticle(-2, 160, 150, PT_INWR, 0), -1);
    EXPECT_TRUE(sim->elementsAcquired[PT_INWR]);
}

TEST_F(ElementDiscovery, TypeChangeDiscoversToo)
{
    int stone = Place(PT_STNE, 150, 150);
    sim->ChangeParticleType(stone, 150, 150, PT_CLNE);
    EXPECT_TRUE(sim->elementsAcquired[PT_CLNE]);
    EXPECT_EQ(listener.logLines.size(), 1u);
}

TEST_F(ElementDiscovery, NothingIsFoundWhileAServerSaveIsCurrent)
{
    sim->acquisitionSuspended = true;
    // Thirty is well past the eleven that would normally find sand, and CLNE would be found with
    // its first particle, so the suspension has to hold back both kinds of find.
    Make(PT_SAND, 30);
    Make(PT_SPRK, 1, 101);
    Make(PT_CLNE, 1, 102);
    EXPECT_FALSE(sim->elementsAcquired[PT_SAND]);
    EXPECT_FALSE(sim->elementsAcquired[PT_CLNE]);
    EXPECT_TRUE(listener.logLines.empty());
    EXPECT_FALSE(sim->DeliverMenuRebuild());

    // Clearing the field keeps the suspension; the clear-field command lifts it.
    sim->Clear();
    Make(PT_CLNE, 1);
    EXPECT_FALSE(sim->elementsAcquired[PT_CLNE]);
    sim->acquisitionSuspended = false;
    Make(PT_CLNE, 1, 101);
    EXPECT_TRUE(sim->elementsAcquired[PT_CLNE]);
}

TEST_F(ElementDiscovery, ClearingTheFieldKeepsEveryFind)
{
    Make(PT_CLNE, 1);
    sim->Clear();
    EXPECT_TRUE(sim->elementsAcquired[PT_CLNE]);
    EXPECT_EQ(sim->elements[PT_CLNE].MenuVisible, 1);
    EXPECT_TRUE(sim->DeliverMenuRebuild()) << "the request outlives the clear";
}

TEST_F(ElementDiscovery, TheRebuildNeverDeletesTheToolThatIsPainting)
{
    // A tool that paints a line and reads its own members between creations, as a real tool does.
    struct LineTool
    {
        Simulation* sim;
        int type;
        int length;
        int made = 0;
        void Paint(int y)
        {
            for (int x = 0; x < length; x++)
            {
                // A refused creation returns a negative index and adds nothing. The write to made
                // after each call touches the tool's own memory, so a rebuild inside
                // CreateParticle would make this a use of a deleted object.
                made += sim->CreateParticle(-3, 20 + x, y, type, -1) >= 0;
            }
        }
    };
    auto tool = std::make_unique<LineTool>(LineTool{sim.get(), PT_CLNE, 5});
    // The game model's rebuild deletes every tool and makes new ones.
    listener.onRebuild = [&]() { tool = std::make_unique<LineTool>(LineTool{sim.get(), PT_CLNE, 5}); };
    listener.operationRunning = true;
    tool->Paint(100);
    listener.operationRunning = false;
    EXPECT_EQ(tool->made, 5);
    EXPECT_EQ(listener.rebuilds, 0);
    sim->DeliverMenuRebuild();
    EXPECT_EQ(listener.rebuilds, 1);
    EXPECT_EQ(tool->made, 0) << "the tool was replaced after its stroke";
}

TEST_F(ElementDiscovery, AFieldNobodyWatchesKeepsTheRequestForLater)
{
    // Finds are made without a listener too. The two requests merge into one, a delivery with
    // nobody attached returns false and keeps it, and the listener attached later gets one rebuild
    // but no log lines for the finds it missed.
    sim->discoveryListener = nullptr;
    Make(PT_CLNE, 1);
    Make(PT_DTEC, 1, 101);
    EXPECT_TRUE(sim->elementsAcquired[PT_CLNE]);
    EXPECT_FALSE(sim->DeliverMenuRebuild());
    sim->discoveryListener = &listener;
    EXPECT_TRUE(sim->DeliverMenuRebuild());
    EXPECT_EQ(listener.rebuilds, 1);
    EXPECT_TRUE(listener.logLines.empty());
}
} // namespace
