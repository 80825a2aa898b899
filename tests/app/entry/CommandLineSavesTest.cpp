/*
 * Runs OpenCommandLineSaves against a real client and game screen, then checks which save the game
 * model holds and what the player was told. The fixture builds both in a scratch folder, and Open
 * records the loading notice and the error messages in one list, so their order can be checked
 * too. Tests that follow a link call Serve before Open, which points the client at a reference
 * server seeded with saves. The last test follows unknown modes from a file through the
 * simulation, the options screen and the file written back.
 */
#include <gtest/gtest.h>

#include <climits>
#include <json/json.h>
#include <memory>
#include <string>
#include <vector>

#include "ReferenceServer.h"
#include "UiHarness.h"
#include "app/entry/CommandLineSaves.h"
#include "app/entry/GameScreen.h"
#include "client/Client.h"
#include "client/GameSave.h"
#include "client/Http.h"
#include "client/SaveFile.h"
#include "client/SaveRecord.h"
#include "client/ScratchWorkingFolder.h"
#include "physics/Simulation.h"
#include "physics/air/Air.h"
#include "physics/tables/ElementIds.h"
#include "render/Canvas.h"
#include "screens/game/GameController.h"
#include "screens/game/GameModel.h"
#include "screens/options/OptionsController.h"
#include "screens/options/OptionsView.h"
#include "support/TestSupport.h"
#include "toolkit/DropDown.h"

namespace
{
// The bytes of a small empty field, as the save writer makes them.
std::string SaveBytes()
{
    GameSave save(4, 4);
    const std::vector<unsigned char> bytes = save.ToByteVector();
    return std::string(bytes.begin(), bytes.end());
}

// The game screen in a scratch folder, with a display that writes down what the player would see.
class CommandLineSavesTest : public ScratchWorkingFolder
{
protected:
    void SetUp() override
    {
        ScratchWorkingFolder::SetUp();
        web::Startup(nullptr);
        client = std::make_unique<Client>();
        screen = std::make_unique<GameScreen>(&canvas, *client);
    }
    void TearDown() override
    {
        // Reverse order of construction: the screen holds on to the client it was given, so it
        // goes first, and the server goes only after the client that talks to it.
        screen.reset();
        client.reset();
        server.reset();
        ScratchWorkingFolder::TearDown();
    }

    void Open(const std::string& file, const std::string& link)
    {
        // Parsing an empty command line gives the table of a start without options; the two
        // entries under test are then set directly.
        ArgumentTable arguments = ParseArguments(0, nullptr);
        arguments["open"] = file;
        arguments["gbsave"] = link;
        // Both callbacks append to the same list, and the prefix tells a reported error from the
        // loading notice.
        const SaveOpeningDisplay display{[this](const std::string& message)
                                         { shown.push_back("Error: " + message); },
                                         [this] { shown.push_back("Loading"); }};
        OpenCommandLineSaves(screen->Controller(), *client, arguments, display);
    }

    // The reference server with the saves of these ids and data.
    void Serve(const std::vector<std::pair<int, std::string>>& saves)
    {
        Json::Value seed;
        for (const auto& [id, data] : saves)
        {
            Json::Value save;
            save["id"] = id;
            save["user"] = "alice";
            save["name"] = "Sand castle";
            // Save data is arbitrary bytes, which a JSON string can't carry as they are, so it
            // travels as hex.
            save["data_hex"] = testing_support::Hex(data);
            seed["saves"].append(save);
        }
        server = std::make_unique<ReferenceServer>(seed);
        server->Serve(*client);
    }

    GameModel& Model() { return *screen->Controller().Model(); }

    // Declared before the screen, which is given its address, so that it outlives it.
    Canvas canvas;
    std::unique_ptr<Client> client;
    std::unique_ptr<GameScreen> screen;
    std::unique_ptr<ReferenceServer> server;
    std::vector<std::string> shown;
};

// The crash path keeps what the game knows without ending it.
TEST_F(CommandLineSavesTest, TheGameScreenStoresTheGamesPreferencesWhileItLives)
{
    Model().SetEdgeMode(1);
    // The preference still reads as the fallback 0, so changing the model alone stores nothing.
    EXPECT_EQ(client->PrefInteger("Simulation.EdgeMode", 0), 0);
    screen->StoreGamePreferences();
    EXPECT_EQ(client->PrefInteger("Simulation.EdgeMode", 0), 1);
    EXPECT_EQ(Model().GetEdgeMode(), 1);
}

TEST_F(CommandLineSavesTest, ASaveFileIsOpenedIntoTheGame)
{
    testing_support::WriteFile("castle.gbs", SaveBytes());
    Open("castle.gbs", "");
    EXPECT_TRUE(shown.empty());
    ASSERT_NE(Model().GetSaveFile(), nullptr);
    EXPECT_EQ(Model().GetSaveFile()->GetPath(), "castle.gbs");
    EXPECT_EQ(Model().GetOnlineSave(), nullptr);
}

TEST_F(CommandLineSavesTest, ASaveFileThatCannotBeOpenedIsReportedAndTheGameGoesOn)
{
    testing_support::WriteFile("empty.gbs", "");
    testing_support::WriteFile("damaged.gbs", "OGS2 certainly not a field");
    // One case for each stage that can fail: finding the file, reading its bytes, and making a
    // save of them.
    const struct
    {
        const char* path;
        const char* shown;
    } cases[] = {
        {"missing.gbs", "Error: Could not open file"},
        {"empty.gbs", "Error: Could not read file"},
        {"damaged.gbs", "Error: Could not open save file:\n"},
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.path);
        // The cases share one fixture, so without this the second case would count the first one's
        // message as well.
        shown.clear();
        Open(testCase.path, "");
        ASSERT_EQ(shown.size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; whatever reason follows the expected text is left open.
        EXPECT_EQ(shown[0].rfind(testCase.shown, 0), 0u) << shown[0];
        EXPECT_EQ(Model().GetSaveFile(), nullptr);
    }
}

TEST_F(CommandLineSavesTest, AnOnlineSaveIsFetchedAfterTheLoadingBoxAndOpened)
{
    Serve({{1234, SaveBytes()}});
    Open("", "gbsave:1234#from-the-forum");
    // The text from the # on is not part of the id, and comparing the whole list also rules out an
    // error after the notice.
    EXPECT_EQ(shown, std::vector<std::string>{"Loading"});
    ASSERT_NE(Model().GetOnlineSave(), nullptr);
    EXPECT_EQ(Model().GetOnlineSave()->GetId(), 1234);
    EXPECT_EQ(Model().GetSaveFile(), nullptr);
}

TEST_F(CommandLineSavesTest, AFileIsOpenedBeforeTheLinkWhoseFailureIsReported)
{
    testing_support::WriteFile("castle.gbs", SaveBytes());
    // Id 999 is left out on purpose, so that looking it up fails.
    Serve({{1234, ""}, {77, "OGS2 certainly not a field"}});
    const struct
    {
        const char* link;
        const char* shown;
    } cases[] = {
        {"http://example.test/1234", "Error: Invalid save link"},
        {"gbsave:#1234", "Error: No Save ID"},
        {"gbsave:castle", "Error: Invalid Save ID"},
        {"gbsave:999", "Error: Could not load save info"},
        // The server knows the save but has no data for it.
        {"gbsave:1234", "Error: Could not load save\n"},
        // What the save reader throws for a damaged save.
        {"gbsave:77", "Error: "},
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.link);
        shown.clear();
        Open("castle.gbs", testCase.link);
        ASSERT_NE(Model().GetSaveFile(), nullptr);
        // The notice comes first even for links that are malformed, so every case shows exactly
        // two entries.
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0], "Loading");
        // The line break that ends one expected prefix keeps "Could not load save info" from
        // passing for "Could not load save".
        EXPECT_EQ(shown[1].rfind(testCase.shown, 0), 0u) << shown[1];
        EXPECT_EQ(Model().GetOnlineSave(), nullptr);
    }
}

// A save whose modes this program does not know (damaged, or from a newer program) runs with the
// default modes, shows them on the options screen and is saved back with them; the rest of it loads.
// A mode taken as it was would be written back, leave the options screen's choice blank and overflow
// the mode key's cycling.
TEST_F(CommandLineSavesTest, ModesASaveCarriesThatTheProgramDoesNotKnowBecomeTheDefaults)
{
    // The file written back is decoded with these Python modules, independently of the game's own
    // save reader.
    GRITBOX_REQUIRE_PYTHON("bson", "bz2");
    GameSave stored(4, 4);
    stored.particles[0] = Particle{};
    stored.particles[0].type = PT_DUST;
    stored.particles[0].x = 5.0f;
    stored.particles[0].y = 6.0f;
    stored.particles[0].temp = 295.15f;
    stored.particleCount = 1;
    stored.edgeMode = 7;
    // The largest int, so that a cycling step that added one to it would overflow.
    stored.gravityMode = INT_MAX;
    stored.airMode = 7;
    stored.waterEEnabled = true;
    testing_support::WriteFile("odd.gbs", stored.ToByteVector());
    Open("odd.gbs", "");
    ASSERT_TRUE(shown.empty());

    Simulation& sim = *Model().GetSimulation();
    EXPECT_EQ(sim.edgeMode, EdgeVoid);
    EXPECT_EQ(sim.gravityMode, 0);
    EXPECT_EQ(sim.air->airMode, Air::kAirOn);
    EXPECT_EQ(sim.waterEqualisation, 1);
    // The map is indexed row first, so the particle stored at x 5, y 6 is found at [6][5]; it
    // shows that the unknown modes did not stop the rest from loading.
    EXPECT_EQ(MapEntryType(sim.particleMap[6][5]), PT_DUST);

    OptionsController options(&Model(), nullptr);
    const std::vector<ui::DropDown*> choices = ui_test::UiHarness::FindAll<ui::DropDown>(*options.View());
    // Stops the test before the indexing below; the choices come in the order air, gravity, edge.
    ASSERT_EQ(choices.size(), 3u);
    EXPECT_EQ(choices[0]->GetSelectedOption().first, "On");
    EXPECT_EQ(choices[1]->GetSelectedOption().first, "Vertical");
    EXPECT_EQ(choices[2]->GetSelectedOption().first, "Void");

    // This must write over odd.gbs itself, since the script below reads that path again.
    screen->Controller().OpenLocalSaveWindow(true);
    std::string written;
    // The script skips the first 12 bytes, unpacks the rest with bz2 and decodes the result as
    // BSON.
    ASSERT_EQ(testing_support::RunPython("import bson, bz2, sys\n"
                                         "data = open(sys.argv[1], 'rb').read()\n"
                                         "doc = bson.BSON(bz2.decompress(data[12:])).decode()\n"
                                         "print(doc['edgeMode'], doc['gravityMode'], doc['airMode'])\n",
                                         {"odd.gbs"}, &written),
              0);
    EXPECT_EQ(written, "0 0 0\n");

    // Cycling goes on from the default: one step takes 0 to 1.
    screen->Controller().CycleGravityMode();
    EXPECT_EQ(sim.gravityMode, 1);
}
} // namespace
