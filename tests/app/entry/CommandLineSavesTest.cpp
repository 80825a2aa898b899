#include <gtest/gtest.h>

#include <json/json.h>
#include <memory>
#include <string>
#include <vector>

#include "ReferenceServer.h"
#include "app/entry/CommandLineSaves.h"
#include "app/entry/GameScreen.h"
#include "client/Client.h"
#include "client/GameSave.h"
#include "client/Http.h"
#include "client/SaveFile.h"
#include "client/SaveRecord.h"
#include "client/ScratchWorkingFolder.h"
#include "render/Canvas.h"
#include "screens/game/GameController.h"
#include "screens/game/GameModel.h"
#include "support/TestSupport.h"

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
        screen.reset();
        client.reset();
        server.reset();
        ScratchWorkingFolder::TearDown();
    }

    void Open(const std::string& file, const std::string& link)
    {
        ArgumentTable arguments = ParseArguments(0, nullptr);
        arguments["open"] = file;
        arguments["gbsave"] = link;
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
            save["data_hex"] = testing_support::Hex(data);
            seed["saves"].append(save);
        }
        server = std::make_unique<ReferenceServer>(seed);
        server->Serve(*client);
    }

    GameModel& Model() { return *screen->Controller().Model(); }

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
        shown.clear();
        Open(testCase.path, "");
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].rfind(testCase.shown, 0), 0u) << shown[0];
        EXPECT_EQ(Model().GetSaveFile(), nullptr);
    }
}

TEST_F(CommandLineSavesTest, AnOnlineSaveIsFetchedAfterTheLoadingBoxAndOpened)
{
    Serve({{1234, SaveBytes()}});
    Open("", "gbsave:1234#from-the-forum");
    EXPECT_EQ(shown, std::vector<std::string>{"Loading"});
    ASSERT_NE(Model().GetOnlineSave(), nullptr);
    EXPECT_EQ(Model().GetOnlineSave()->GetId(), 1234);
    EXPECT_EQ(Model().GetSaveFile(), nullptr);
}

TEST_F(CommandLineSavesTest, AFileIsOpenedBeforeTheLinkWhoseFailureIsReported)
{
    testing_support::WriteFile("castle.gbs", SaveBytes());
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
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0], "Loading");
        EXPECT_EQ(shown[1].rfind(testCase.shown, 0), 0u) << shown[1];
        EXPECT_EQ(Model().GetOnlineSave(), nullptr);
    }
}
} // namespace
