/*
 * Checks how the game model takes over saves, sends votes, owns the clipboard and the placed save,
 * and maps points through the magnifier. Helpers build small saves and hand them to the model; the
 * tests then compare the model's state, the simulation's fields and the notifications recorded by
 * the observer. Loading a save records notifications of its own, so the record is cleared right
 * before the step under test. The voting test also runs a reference server and reads the stored
 * votes from it.
 */
#include "GameModelFixture.h"
#include "ReferenceServer.h"
#include "client/GameSave.h"
#include "client/Http.h"
#include "client/SaveFile.h"
#include "client/SaveRecord.h"
#include "client/SessionUser.h"
#include "physics/Simulation.h"
#include "physics/air/Air.h"
#include "physics/tables/ElementIds.h"
#include "screens/game/GameModelException.h"
#include "screens/game/tools/Tool.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace
{
// A server with alice (ID 7) and bob's save 42; a refusal is the plain-text answer of every vote.
Json::Value VotingSeed(const char* refusal)
{
    std::istringstream text(R"({
        "users": [{"id": 7, "name": "alice", "password": "", "session_id": "sid-7", "session_key": "key-7"}],
        "saves": [{"id": 42, "user": "bob", "name": "a save"}]
    })");
    Json::Value seed;
    std::string errors;
    Json::parseFromStream(Json::CharReaderBuilder(), text, &seed, &errors);
    if (refusal)
    {
        // The refusal arrives with a success status, so the client has to recognise it by the body
        // and not by the HTTP code.
        seed["overrides"]["/Vote.api"]["status"] = 200;
        seed["overrides"]["/Vote.api"]["body"] = refusal;
    }
    return seed;
}

// Each test starts with a freshly built model and no current save. The helpers make saves of both
// kinds, online record and local file, with the same field contents.
class GameModelSavesTest : public GameModelFixture
{
protected:
    void SetUp() override
    {
        GameModelFixture::SetUp();
        BuildModel();
    }
    // Returns an owning raw pointer, which the callers pass straight to SetGameSave. Gravity mode
    // 2 and air mode 3 serve as markers that the save's options reached the simulation.
    static GameSave* NewSave(bool paused)
    {
        auto* save = new GameSave(4, 4);
        save->paused = paused;
        save->gravityMode = 2;
        save->airMode = 3;
        return save;
    }
    static std::unique_ptr<SaveRecord> OnlineSave(int id, bool paused)
    {
        auto record = std::make_unique<SaveRecord>(id, 0, 0, 0, "someone", "a save");
        record->SetGameSave(NewSave(paused));
        return record;
    }
    static std::unique_ptr<SaveFile> LocalFile(bool paused)
    {
        auto file = std::make_unique<SaveFile>("Saves/a.cgs");
        file->SetGameSave(NewSave(paused));
        return file;
    }
    int Place(int type, int x, int y) { return Sim().CreateParticle(kCreateForced, x, y, type, -1); }
    // Draws dust (more than nine particles discover it) through the left slot.
    void PaintDust()
    {
        Sim().elements[PT_DUST].MenuVisible = 1;
        // Looked up on each call, since a menu rebuild replaces the tools.
        model->SetActiveTool(0, model->FindToolByIdentifier("DEFAULT_PT_DUST"));
        model->ApplyToolInSlot(0,
                               [](Tool& tool, Simulation* sim, Brush* brush) {
                                   // The rectangle spans 100 to 110 on both axes, far more than
                                   // the nine particles that discovery has to exceed.
                                   tool.ApplyRect(sim, brush, {100, 100}, {110, 110});
                               });
    }
};
} // namespace

TEST_F(GameModelSavesTest, LoadingASaveOrsItsPauseIntoTheField)
{
    const struct
    {
        bool fieldPaused;
        bool savePaused;
        bool expected;
    } cases[] = {
        {false, false, false},
        {false, true, true},
        {true, false, true},
        {true, true, true},
    };
    for (const auto& load : cases)
    {
        // Set before the record is cleared, so that a notification from this call does not count
        // as one from loading.
        model->SetPaused(load.fieldPaused);
        observer.record.clear();
        // The temporary record dies at the end of this statement, so the checks below also rely on
        // the model having made its own copy.
        model->SetOnlineSave(OnlineSave(1, load.savePaused).get());
        EXPECT_EQ(model->IsPaused(), load.expected) << load.fieldPaused << load.savePaused;
        // Both notifications come in this order in all four cases, even when the pause state stays
        // as it was.
        EXPECT_EQ(observer.TakeRecord(), (std::vector<std::string>{"Paused", "Save"}));
        EXPECT_EQ(Sim().gravityMode, 2);
        EXPECT_EQ(Sim().air->airMode, 3);
    }
}

TEST_F(GameModelSavesTest, CurrentSaveTransitions)
{
    auto online = OnlineSave(7, false);
    model->SetOnlineSave(online.get());
    SaveRecord* current = model->GetOnlineSave();
    ASSERT_NE(current, nullptr);
    // The model keeps a copy, so the test's own record stays separate from the current one.
    EXPECT_NE(current, online.get());
    EXPECT_EQ(current->GetId(), 7);
    EXPECT_TRUE(Sim().acquisitionSuspended);
    // Painting enough dust to discover it must have no effect on discovery while a loaded save
    // suspends it.
    PaintDust();
    EXPECT_FALSE(Sim().elementsAcquired[PT_DUST]);

    // Reloading the current record keeps it as it is.
    model->SetOnlineSave(model->GetOnlineSave());
    EXPECT_EQ(model->GetOnlineSave(), current);

    // A local file replaces the online save and keeps discovery suspended.
    auto file = LocalFile(false);
    model->SetSaveFile(file.get());
    // Only one kind of save is current at a time: setting a file drops the online record, and the
    // reverse holds further down.
    EXPECT_EQ(model->GetOnlineSave(), nullptr);
    ASSERT_NE(model->GetSaveFile(), nullptr);
    EXPECT_EQ(model->GetSaveFile()->GetPath(), "Saves/a.cgs");
    EXPECT_TRUE(Sim().acquisitionSuspended);
    SaveFile* currentFile = model->GetSaveFile();
    // Handing the model its own pointer must not delete or copy the file.
    model->SetSaveFile(currentFile);
    EXPECT_EQ(model->GetSaveFile(), currentFile);

    // Clearing lifts the suspension and restores the model's edge mode; the current save stays.
    model->SetEdgeMode(1);
    // Changes the simulation behind the model's back, so the two disagree (2 against 1) and
    // clearing has to bring back the model's value.
    Sim().edgeMode = 2;
    model->ClearSimulation();
    EXPECT_FALSE(Sim().acquisitionSuspended);
    EXPECT_EQ(Sim().edgeMode, 1);
    // The loaded saves had set this to 2; clearing returns it to 0.
    EXPECT_EQ(Sim().gravityMode, 0);
    EXPECT_EQ(model->GetSaveFile(), currentFile);
    // The same painting that discovered nothing before now does, which shows that the suspension
    // was the cause.
    PaintDust();
    EXPECT_TRUE(Sim().elementsAcquired[PT_DUST]);

    // An online save without a field still becomes current but loads nothing.
    model->SetOnlineSave(std::make_unique<SaveRecord>(9, 0, 0, 0, "someone", "empty").get());
    EXPECT_EQ(model->GetSaveFile(), nullptr);
    EXPECT_EQ(model->GetOnlineSave()->GetId(), 9);
    // With no field to load, the suspension lifted by the clearing is not imposed again.
    EXPECT_FALSE(Sim().acquisitionSuspended);
    model->SetOnlineSave(nullptr);
    EXPECT_EQ(model->GetOnlineSave(), nullptr);
}

TEST_F(GameModelSavesTest, SavesOwnGravityOptions)
{
    auto online = OnlineSave(1, false);
    online->GetGameSave()->gravityEnable = true;
    model->SetOnlineSave(online.get());
    EXPECT_TRUE(model->IsNewtonianGravityOn());
    auto file = LocalFile(false);
    model->SetSaveFile(file.get());
    // Unlike the pause state, gravity is overwritten by the save and not combined: the second save
    // leaves it off, so it goes off again.
    EXPECT_FALSE(model->IsNewtonianGravityOn());
}

// Votes go to the server through the client: without a current save nothing is sent; a failure's reason
// from the client becomes the exception's text and leaves the save unvoted; a vote the server takes
// becomes the save's own vote and shows on the views.
TEST_F(GameModelSavesTest, VotesReachTheServerAndAFailureCarriesTheClientsReason)
{
    web::Startup(nullptr);
    const struct
    {
        const char* name;
        bool signedIn;
        const char* refusal;
        int direction;
        const char* error; // null: the vote is taken
        // A row reads save, user, direction: "42|7|Down" is alice (7) voting -1 on save 42. Empty
        // means that no vote was stored.
        const char* recorded;
    } cases[] = {
        {"signed out", false, nullptr, 1, "Could not vote: Not authenticated", ""},
        {"refused", true, "Server said no", 1, "Could not vote: Server said no", ""},
        {"taken", true, nullptr, -1, nullptr, "42|7|Down\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new server for each case starts with no votes and a request count of zero, so the
        // totals below belong to this case alone.
        ReferenceServer server(VotingSeed(c.refusal));
        server.Serve(*client);
        SessionUser alice(7, "alice");
        alice.SessionID = "sid-7";
        alice.SessionKey = "key-7";
        client->ChangeUser(c.signedIn ? alice : SessionUser());
        // Removes the save left by the previous case, so that this vote has nothing to apply to
        // and must neither throw nor send a request.
        model->SetOnlineSave(nullptr);
        EXPECT_NO_THROW(model->Vote(1));
        EXPECT_EQ(server.RequestCount("/Vote.api"), 0u);

        // The ID has to match the save in the seeded server data.
        model->SetOnlineSave(OnlineSave(42, false).get());
        observer.record.clear();
        if (c.error)
        {
            try
            {
                model->Vote(c.direction);
                ADD_FAILURE() << "a failed vote must throw";
            }
            catch (const GameModelException& refused)
            {
                EXPECT_STREQ(refused.what(), c.error);
            }
            // A failed vote changes nothing on the model, so the views must not be notified.
            EXPECT_TRUE(observer.record.empty());
        }
        else
        {
            model->Vote(c.direction);
            EXPECT_EQ(observer.TakeRecord(), std::vector<std::string>{"Save"});
        }
        EXPECT_EQ(model->GetOnlineSave()->GetOwnVote(), c.error ? 0 : c.direction);
        // Signed out, the vote fails before a request is made; the refused vote does reach the
        // server and counts as one.
        EXPECT_EQ(server.RequestCount("/Vote.api"), c.signedIn ? 1u : 0u);
        EXPECT_EQ(server.Query("select save, user, direction from votes"), c.recorded);
    }
    // The last case leaves alice signed in although its server is already gone.
    client->ChangeUser(SessionUser());
}

TEST_F(GameModelSavesTest, ClipboardAndPlacedSaveOwnership)
{
    // The model takes ownership of the clipboard save. Passing its own pointer back must not
    // delete it, and the third call replaces it.
    model->SetClipboard(new GameSave(2, 2));
    model->SetClipboard(model->GetClipboard());
    model->SetClipboard(new GameSave(3, 3));
    EXPECT_NE(model->GetClipboard(), nullptr);
    GameSave original(5, 5);
    // The original lives on the stack, so the model has to copy it; taking ownership as the
    // clipboard does would delete a local variable.
    model->SetPlacedSave(&original);
    GameSave* placed = model->GetPlacedSave();
    EXPECT_NE(placed, &original);
    // Setting the copy the model already holds must keep that same object.
    model->SetPlacedSave(placed);
    EXPECT_EQ(model->GetPlacedSave(), placed);
    model->SetPlacedSave(nullptr);
    EXPECT_EQ(model->GetPlacedSave(), nullptr);
}

TEST_F(GameModelSavesTest, MagnifierBoundsAndMapping)
{
    model->SetZoomSource({590, 100});
    model->SetZoomSourceSize(22);
    model->SetMagnifierPosition({10, 20});
    model->SetMagnification(8);
    // The point lies within the window's area, but nothing counts as inside while zoom is off.
    EXPECT_FALSE(model->IsInMagnifier({10, 20}));
    model->SetZoomEnabled(true);
    const struct
    {
        ui::Vec2i point;
        bool inside;
        // Inside, the offset from the window's corner is divided by the magnification and added to
        // the source: {25, 35} is 15 past {10, 20}, 15 / 8 gives 1, hence {591, 101}. Points
        // outside come back unchanged.
        ui::Vec2i mapped;
    } cases[] = {
        {{10, 20}, true, {590, 100}},
        {{9, 30}, false, {9, 30}},
        {{10, 19}, false, {10, 19}},
        {{25, 35}, true, {591, 101}},
        {{10 + 22 * 8 - 1, 20 + 22 * 8 - 1}, true, {611, 121}},
        // The far edges are inside; they would map to x 612 and are kept on the field.
        {{10 + 22 * 8, 20 + 22 * 8}, true, {611, 122}},
        {{10 + 22 * 8 + 1, 30}, false, {10 + 22 * 8 + 1, 30}},
    };
    for (const auto& point : cases)
    {
        EXPECT_EQ(model->IsInMagnifier(point.point), point.inside) << point.point.X << "," << point.point.Y;
        EXPECT_EQ(model->MagnifierToSim(point.point), point.mapped) << point.point.X << "," << point.point.Y;
    }
    // The same limit applies vertically: the bottom edge would map to 370 + 22 = 392 and is held
    // at 383.
    model->SetZoomSource({100, 370});
    EXPECT_EQ(model->MagnifierToSim({10, 20 + 22 * 8}), ui::Vec2i(100, 383));
}

TEST_F(GameModelSavesTest, DamageFoundWhileLoadingIsReportedAndTheRecordStaysCurrent)
{
    // Building the save from bytes leaves it packed, so the damage done below comes to light only
    // when the model unpacks it for loading.
    auto packed = std::make_unique<GameSave>(GameSave(4, 4).ToByteVector());
    ASSERT_TRUE(packed->IsPacked());
    packed->sourceBytes.resize(packed->sourceBytes.size() - 10);
    SaveRecord record(5, 0, 0, 0, "someone", "damaged");
    record.SetGameSave(packed.release());
    // A particle already on the field, to see whether the failed load still clears it.
    Place(PT_STNE, 10, 10);
    observer.record.clear();
    try
    {
        model->SetOnlineSave(&record);
        ADD_FAILURE() << "a damaged save must be reported";
    }
    catch (const GameModelException& damaged)
    {
        // A result of 0 means that the text starts with this prefix; the reason after it is left
        // open.
        EXPECT_EQ(std::string(damaged.what()).rfind("Could not load the save: ", 0), 0u) << damaged.what();
    }
    ASSERT_NE(model->GetOnlineSave(), nullptr);
    EXPECT_EQ(model->GetOnlineSave()->GetId(), 5);
    // The views hear of the new current save even though the call ends in an exception.
    EXPECT_EQ(observer.record.back(), "Save");
    // Zero means an empty cell: the stone placed earlier is gone, so the old field does not linger
    // under the new record.
    EXPECT_EQ(Sim().particleMap[10][10], 0);
}
