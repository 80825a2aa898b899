/*
 * Takes the game controller through save workflows in a live game window: stamps, clipboard, undo,
 * placement, local files and uploads. A test lays down particles, calls the controller as the
 * window would, then compares the field, the model, the disk or the error box with expected
 * values. Dialogs go to a recording opener, so a test can read what was asked for and play the
 * dialog's answer back through the stored callback. The table-driven tests set the shared state
 * anew for each case, because one fixture serves the whole table.
 */
#include "GameViewFixture.h"
#include "MessageBoxTexts.h"
#include "client/GameSave.h"
#include "client/SaveFile.h"
#include "client/SaveRecord.h"
#include "physics/Simulation.h"
#include "physics/SimulationFixture.h"
#include "physics/Snapshot.h"
#include "physics/tables/ElementIds.h"
#include "screens/dialogs/ErrorMessage.h"
#include "support/TestSupport.h"
#include "toolkit/KeyCodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace
{
using Cell = std::tuple<int, int, int>; // type, x, y

class GameControllerSavesTest : public GameViewFixture
{
protected:
    Simulation& Sim() { return *Model().GetSimulation(); }
    // Takes the type first, unlike CreateParticle. When nothing is created, the fatal assertion
    // leaves only this helper, so the test goes on with the failure recorded.
    void Put(int type, int x, int y) { ASSERT_GE(Sim().CreateParticle(kCreateForced, x, y, type, -1), 0); }

    // Every live particle as (type, x, y), sorted, so that two fields compare particle by particle.
    std::vector<Cell> Field()
    {
        std::vector<Cell> cells;
        for (int i = 0; i <= Sim().highestIndex; i++)
        {
            const Particle& p = Sim().particles[i];
            // Positions are floats, so adding 0.5 before the cast rounds to the nearest point:
            // 99.7 becomes 100, where a plain cast gives 99. Slots of type 0 are empty.
            if (p.type)
                cells.emplace_back(p.type, static_cast<int>(p.x + 0.5f), static_cast<int>(p.y + 0.5f));
        }
        // Slot order depends on how particles were created or restored. Sorting removes it, so
        // expected lists must also run by type, x and y.
        std::sort(cells.begin(), cells.end());
        return cells;
    }

    // The texts of the error box on top, title first, dismissed afterwards; empty when none is shown.
    std::vector<std::string> TakeErrorBox()
    {
        auto* box = dynamic_cast<ErrorMessage*>(harness->Current());
        if (!box)
            return {};
        // The texts are taken before the key press, since Return dismisses the box.
        std::vector<std::string> texts = MessageBoxTexts(*box);
        harness->PressKey(ui::Key::Return);
        harness->Tick();
        return texts;
    }

    // Three diamonds in the rectangle (100, 100)..(107, 103) and one outside it.
    void PutCaptureScene()
    {
        // The first and third diamonds sit on the rectangle's corners, so a capture that left out
        // an edge would hold fewer than 3 particles. The one at (150, 150) shows whether a capture
        // or a cut reaches too far.
        Put(PT_DMND, 100, 100);
        Put(PT_DMND, 104, 101);
        Put(PT_DMND, 107, 103);
        Put(PT_DMND, 150, 150);
    }
};

// Only stamping needs the stamp folder, so a copy or cut must succeed with it blocked, and a
// failed stamp must leave the field and the clipboard alone.
TEST_F(GameControllerSavesTest, CapturesFillTheClipboardOrTheStampsAndOnlyACutErases)
{
    enum Operation
    {
        Stamp,
        Copy,
        Cut
    };
    const struct
    {
        Operation operation;
        bool stampsWritable;
        bool clipboardFilled;
        // Of the 4 diamonds placed, a cut removes the 3 inside and leaves 1.
        size_t fieldAfter;
        int stampsAdded;
        std::vector<std::string> message;
    } cases[] = {
        {Stamp, true, false, 4, 1, {}},
        {Stamp, false, false, 4, 0, {"Could not create stamp", "Unable to write stamp file."}},
        {Copy, true, true, 4, 0, {}},
        {Copy, false, true, 4, 0, {}},
        {Cut, true, true, 1, 0, {}},
        {Cut, false, true, 1, 0, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.operation) + (c.stampsWritable ? " writable" : " blocked"));
        Sim().Clear();
        Model().SetClipboard(nullptr);
        std::filesystem::remove_all("stamps");
        // A regular file with the folder's name stops the folder from being created, so the write
        // fails without relying on file permissions.
        if (!c.stampsWritable)
            testing_support::WriteFile("stamps", std::string("a file where the stamp folder goes"));
        PutCaptureScene();
        const int stampsBefore = client->StampCount();

        // Stays empty unless a stamp was written, which the check on id below relies on.
        std::string id;
        if (c.operation == Stamp)
            id = controller->SaveRegionAsStamp({100, 100}, {107, 103});
        else if (c.operation == Copy)
            controller->CopyRegionToClipboard({100, 100}, {107, 103});
        else
            controller->CutRegionToClipboard({100, 100}, {107, 103});

        EXPECT_EQ(TakeErrorBox(), c.message);
        EXPECT_EQ(Field().size(), c.fieldAfter);
        EXPECT_EQ(client->StampCount() - stampsBefore, c.stampsAdded);
        EXPECT_EQ(id.empty(), c.stampsAdded == 0);
        ASSERT_EQ(Model().GetClipboard() != nullptr, c.clipboardFilled);
        if (c.clipboardFilled)
        {
            EXPECT_EQ(Model().GetClipboard()->particleCount, 3);
        }
        if (!id.empty())
        {
            std::unique_ptr<SaveFile> stamp(client->LoadStamp(id));
            ASSERT_NE(stamp->GetGameSave(), nullptr);
            EXPECT_EQ(stamp->GetGameSave()->particleCount, 3);
        }
        EXPECT_FIELD_CONSISTENT(Sim());
    }
}

// An undo does not use up its step: repeated undos return to the same field until a newer step is
// taken.
TEST_F(GameControllerSavesTest, UndoRestoresTheStepTakenAtTheStrokeStartEveryTime)
{
    // The game window takes a step whenever the current save changes, at start-up too.
    for (Snapshot* snapshot : Model().GetUndoHistory())
        delete snapshot;
    // With an empty history, the first undo below must change nothing. The list holds plain
    // pointers, so the snapshots are deleted before it is replaced.
    Model().SetUndoHistory({});
    Put(PT_DMND, 10, 10);
    const std::vector<Cell> start = Field();
    controller->Undo();
    EXPECT_EQ(Field(), start);

    controller->PushUndoSnapshot();
    Put(PT_DMND, 20, 20);
    controller->Undo();
    EXPECT_EQ(Field(), start);
    Put(PT_DMND, 30, 30);
    controller->Undo();
    EXPECT_EQ(Field(), start);
    EXPECT_EQ(Model().GetUndoHistory().size(), 1u);

    // A newer step replaces the older one.
    Put(PT_DMND, 40, 40);
    // The last undo left only the diamond at (10, 10), so this field holds two: (10, 10) and (40,
    // 40). The undo below must stop here and not go back to the older field.
    const std::vector<Cell> second = Field();
    controller->PushUndoSnapshot();
    Put(PT_DMND, 50, 50);
    controller->Undo();
    EXPECT_EQ(Field(), second);
    EXPECT_EQ(Model().GetUndoHistory().size(), 1u);
    EXPECT_FIELD_CONSISTENT(Sim(), {true});
}

// No step is taken by hand here: PlaceSavedArea and CutRegionToClipboard must record the field
// themselves before they change it, or the undo could not return to these 4 diamonds.
TEST_F(GameControllerSavesTest, PlacementsAndCutsAreUndoneToTheFieldBeforeThem)
{
    PutCaptureScene();
    const std::vector<Cell> before = Field();
    controller->CopyRegionToClipboard({100, 100}, {107, 103});
    ASSERT_TRUE(controller->PasteClipboard());
    controller->PlaceSavedArea({200, 200});
    EXPECT_EQ(Field().size(), 7u);
    controller->Undo();
    EXPECT_EQ(Field(), before);
    // The placed save stays, so the same save can be placed again.
    ASSERT_NE(Model().GetPlacedSave(), nullptr);

    controller->CutRegionToClipboard({100, 100}, {107, 103});
    EXPECT_EQ(Field().size(), 1u);
    controller->Undo();
    EXPECT_EQ(Field(), before);
    EXPECT_FIELD_CONSISTENT(Sim(), {true});
}

// Placing a save can pause the field but not start it: the result is paused when either the field
// or the save was.
TEST_F(GameControllerSavesTest, PastingIsRefusedWithoutAClipboardAndAPausedSavePausesTheField)
{
    EXPECT_FALSE(controller->PasteClipboard());
    EXPECT_EQ(Model().GetPlacedSave(), nullptr);

    const struct
    {
        bool fieldPaused;
        bool savePaused;
        bool pausedAfter;
    } cases[] = {{false, false, false}, {false, true, true}, {true, false, true}, {true, true, true}};
    for (const auto& c : cases)
    {
        auto save = std::make_unique<GameSave>(2, 2);
        save->paused = c.savePaused;
        // Releasing gives up the test's ownership, so the test must not delete the save later.
        Model().SetClipboard(save.release());
        controller->SetPaused(c.fieldPaused);
        ASSERT_TRUE(controller->PasteClipboard());
        controller->PlaceSavedArea({0, 0});
        EXPECT_EQ(Model().IsPaused(), c.pausedAfter) << c.fieldPaused << c.savePaused;
    }
}

TEST_F(GameControllerSavesTest, TurnsMirrorsAndMovesPlaceTheLShapeOnTheCellsWorkedOutByHand)
{
    // An L in one 4 × 4 cell: (0,0) (0,1) (0,2) (1,2) relative to the cell's corner.
    Put(PT_DMND, 100, 100);
    Put(PT_DMND, 100, 101);
    Put(PT_DMND, 100, 102);
    Put(PT_DMND, 101, 102);
    controller->CopyRegionToClipboard({100, 100}, {101, 102});
    // Coordinates in the box run from 0 to 3. The turn sends (x, y) to (y, 3 - x), so (1, 2) goes
    // to (2, 2); the mirrors send x to 3 - x or y to 3 - y.
    const struct
    {
        const char* name;
        Mat2 matrix;
        ui::Vec2i move;
        std::vector<std::pair<int, int>> cells;
    } cases[] = {
        {"turn", Mat2Make(0, 1, -1, 0), {0, 0}, {{0, 3}, {1, 3}, {2, 2}, {2, 3}}},
        {"left-right", Mat2Make(-1, 0, 0, 1), {0, 0}, {{2, 2}, {3, 0}, {3, 1}, {3, 2}}},
        {"top-bottom", Mat2Make(1, 0, 0, -1), {0, 0}, {{0, 1}, {0, 2}, {0, 3}, {1, 1}}},
        // A move goes by a whole cell, which takes the L out of its one-cell box.
        {"move right", Mat2Make(1, 0, 0, 1), {1, 0}, {}},
    };
    for (const auto& c : cases)
    {
        Sim().Clear();
        // Pasting again gives an unturned copy, so a case does not build on the one before.
        ASSERT_TRUE(controller->PasteClipboard());
        if (c.move.X || c.move.Y)
            controller->MovePlacedSave(c.move);
        else
            controller->TransformPlacedSave(c.matrix);
        controller->PlaceSavedArea({200, 200});
        std::vector<Cell> expected;
        for (auto [x, y] : c.cells)
            expected.emplace_back(PT_DMND, 200 + x, 200 + y);
        EXPECT_EQ(Field(), expected) << c.name;
    }
}

TEST_F(GameControllerSavesTest, MovingThePlacedSaveTakesItsWallsAlongCellByCell)
{
    // A wall cell with a diamond one cell to its right, in a stamp of 4 x 4 cells.
    Sim().wallMap[50][50] = WL_WALL;
    Put(PT_DMND, 204, 200);
    // The region starts at 196, which is cell 49, so the wall is cell (1, 1) of the stamp and the
    // diamond is point (8, 4).
    controller->CopyRegionToClipboard({196, 196}, {211, 211});
    // Placed at (400, 200), which is cell (100, 50), the unmoved stamp gives wall (101, 51) and
    // diamond (408, 204). Two steps down add 2 to the wall's y, 51 to 53, but 8 to the diamond's,
    // 204 to 212.
    const struct
    {
        const char* name;
        ui::Vec2i move;
        int steps;
        ui::Vec2i wallCell;
        ui::Vec2i diamond;
    } cases[] = {
        {"in place", {0, 0}, 0, {101, 51}, {408, 204}},
        {"one step right", {1, 0}, 1, {102, 51}, {412, 204}},
        {"two steps down", {0, 1}, 2, {101, 53}, {408, 212}},
        {"one step left", {-1, 0}, 1, {100, 51}, {404, 204}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Sim().Clear();
        ASSERT_TRUE(controller->PasteClipboard());
        for (int step = 0; step < c.steps; step++)
            controller->MovePlacedSave(c.move);
        controller->PlaceSavedArea({400, 200});
        // The whole grid is scanned, so a wall left behind at its old place would show up as a
        // second entry.
        std::vector<std::pair<int, int>> walls;
        for (int y = 0; y < kCellsHigh; y++)
            for (int x = 0; x < kCellsWide; x++)
                if (Sim().wallMap[y][x] == WL_WALL)
                    walls.emplace_back(x, y);
        EXPECT_EQ(walls, (std::vector<std::pair<int, int>>{{c.wallCell.X, c.wallCell.Y}}));
        EXPECT_EQ(Field(), std::vector<Cell>{Cell(PT_DMND, c.diamond.X, c.diamond.Y)});
    }
}

// With a current file, passing true writes over it without opening the dialog.
TEST_F(GameControllerSavesTest, SavingOverTheCurrentFileWritesItWholeOrReportsTheFailure)
{
    GRITBOX_REQUIRE_PYTHON("bson", "bz2");
    SaveFile current("Saves/current.cgs");
    current.SetTitle("current");
    Model().SetSaveFile(&current);
    Put(PT_DMND, 120, 130);
    controller->SetPaused(true);
    controller->OpenLocalSaveWindow(true);
    EXPECT_EQ(TakeErrorBox(), std::vector<std::string>{});
    EXPECT_EQ(Model().GetStatusBanner(), "Saved Successfully");
    ASSERT_NE(Model().GetSaveFile(), nullptr);
    EXPECT_EQ(Model().GetSaveFile()->GetPath(), "Saves/current.cgs");
    std::string output;
    // Python's own bz2 and bson read the file, so a mistake shared by the program's writer and
    // reader cannot hide. The script skips the 12 bytes before the compressed data.
    EXPECT_EQ(testing_support::RunPython(R"PY(
import bson, bz2, sys
data = open(sys.argv[1], 'rb').read()
doc = bson.BSON(bz2.decompress(data[12:])).decode()
print(doc['paused'], len(doc['partsPos']) > 0)
)PY",
                                         {"Saves/current.cgs"}, &output),
              0)
        << output;
    EXPECT_EQ(output, "True True\n");

    // A folder that is a regular file cannot take the save: the box says so and its bytes stay.
    testing_support::WriteFile("Blocked", std::string("old bytes"));
    SaveFile blocked("Blocked/current.cgs");
    Model().SetSaveFile(&blocked);
    // Clears the success text of the first save, which would otherwise hide whether the failed one
    // sets the banner.
    Model().SetStatusBanner("");
    controller->OpenLocalSaveWindow(true);
    EXPECT_EQ(TakeErrorBox(), (std::vector<std::string>{"Error", "Unable to write save file."}));
    EXPECT_EQ(Model().GetStatusBanner(), "");
    EXPECT_EQ(testing_support::ReadFile("Blocked"),
              std::vector<unsigned char>({'o', 'l', 'd', ' ', 'b', 'y', 't', 'e', 's'}));
    EXPECT_EQ(Model().GetSaveFile()->GetPath(), "Blocked/current.cgs");
}

// Passing true without a current file still opens the dialog, since there is nothing to write
// over; passing false opens it even when a file is current.
TEST_F(GameControllerSavesTest, TheLocalSaveWindowOpensOnTheCurrentFileAndItsFileBecomesCurrent)
{
    Put(PT_DMND, 120, 130);
    controller->OpenLocalSaveWindow(true);
    SaveFile current("Saves/current.cgs");
    current.SetTitle("current");
    Model().SetSaveFile(&current);
    controller->OpenLocalSaveWindow(false);
    EXPECT_EQ(opener.opened,
              (std::vector<std::string>{"local save  as  with the field",
                                        "local save Saves/current.cgs as current with the field"}));

    SaveFile written("Saves/renamed.cgs");
    written.SetTitle("renamed");
    written.SetGameSave(Sim().ExportSave().release());
    ASSERT_NE(opener.localSaveCallback, nullptr);
    opener.localSaveCallback->SaveFileWritten(&written);
    ASSERT_NE(Model().GetSaveFile(), nullptr);
    EXPECT_EQ(Model().GetSaveFile()->GetPath(), "Saves/renamed.cgs");
    EXPECT_EQ(Model().GetSaveFile()->GetTitle(), "renamed");
    EXPECT_EQ(TakeErrorBox(), std::vector<std::string>{});
}

// Each way into a damaged save must end in an error box and not in an exception that leaves the
// controller.
TEST_F(GameControllerSavesTest, DamagedSavesAreReportedInsteadOfEscaping)
{
    auto damaged = []
    {
        auto packed = std::make_unique<GameSave>(GameSave(4, 4).ToByteVector());
        // The bytes are cut only after the object has been built from them, so construction
        // succeeds and the damage is met later, when the controller needs the contents.
        packed->sourceBytes.resize(packed->sourceBytes.size() - 10);
        return packed;
    };
    Model().SetClipboard(damaged().release());
    EXPECT_FALSE(controller->PasteClipboard());
    EXPECT_EQ(Model().GetPlacedSave(), nullptr);
    ASSERT_EQ(TakeErrorBox().at(0), "Error loading stamp");

    SaveFile file("Saves/damaged.cgs");
    file.SetGameSave(damaged().release());
    controller->OpenSaveFile(&file);
    EXPECT_EQ(TakeErrorBox().at(0), "Cannot open save");
    SaveRecord record(5, 0, 0, 0, "someone", "damaged");
    record.SetGameSave(damaged().release());
    controller->OpenOnlineSave(&record);
    EXPECT_EQ(TakeErrorBox().at(0), "Cannot open save");
    EXPECT_EQ(Model().GetOnlineSave()->GetId(), 5);
    // The damaged save stays current, so reloading it (F5 or Ctrl+'r') meets the same damage again.
    harness->PressKey(ui::Key::F5);
    EXPECT_EQ(TakeErrorBox().at(0), "Cannot open save");
    harness->PressKey('r', 'r', false, true);
    EXPECT_EQ(TakeErrorBox().at(0), "Cannot open save");

    controller->OpenSaveFile(&file);
    EXPECT_EQ(TakeErrorBox().at(0), "Cannot open save");
    controller->ReloadSimulation();
    EXPECT_EQ(TakeErrorBox().at(0), "Cannot open save");
}

// The upload form records the player's own up-vote on the uploaded save; the immediate upload of the
// player's own save keeps the votes as they are.
TEST_F(GameControllerSavesTest, UploadsNeedASignedInPlayerAndTheUploadedSaveBecomesCurrent)
{
    // SaveAsCurrent uploads at once only when the online save belongs to the signed-in player;
    // another author's save goes through the form.
    const struct
    {
        const char* name;
        int userId;
        const char* author; // null: no online save
        bool viaSaveAsCurrent;
        std::vector<std::string> message;
        const char* window;
        int ownVoteAfter;
    } cases[] = {
        {"save as current, signed out",
         0,
         "alice",
         true,
         {"Error", "You need to login to upload saves."},
         nullptr,
         0},
        {"upload form, signed out",
         0,
         "alice",
         false,
         {"Error", "You need to login to upload saves."},
         nullptr,
         0},
        {"save as current, own save", 9, "alice", true, {}, "upload 42 at once", 0},
        {"save as current, other author", 9, "bob", true, {}, "upload 42", 1},
        {"upload form, signed in", 9, "alice", false, {}, "upload 42", 1},
        {"upload form, no online save", 9, nullptr, false, {}, "upload 0", 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SignIn(c.userId, c.userId ? "alice" : "");
        // Starts with 3 up-votes and no vote of the player's own. Afterwards 3 means that the
        // votes were kept, and 1 that only the player's own is counted.
        SaveRecord save(42, 0, 3, 1, 0, c.author ? c.author : "", "Bridge", "", true, {});
        Model().SetOnlineSave(c.author ? &save : nullptr);
        Sim().Clear();
        Put(PT_DMND, 20, 20);
        opener.opened.clear();
        opener.uploadRecord.reset();
        if (c.viaSaveAsCurrent)
            controller->SaveAsCurrent();
        else
            controller->OpenSaveWindow();
        EXPECT_EQ(TakeErrorBox(), c.message);
        if (!c.window)
        {
            EXPECT_TRUE(opener.opened.empty());
            EXPECT_EQ(Model().GetOnlineSave()->GetId(), 42);
            continue;
        }
        EXPECT_EQ(opener.opened, std::vector<std::string>{c.window});
        ASSERT_NE(opener.uploadRecord, nullptr);
        ASSERT_NE(opener.uploadRecord->GetGameSave(), nullptr);
        EXPECT_EQ(opener.uploadRecord->GetGameSave()->particleCount, 1);
        // Without an online save a new record is started, with id 0, no name and the signed-in
        // player as author. Otherwise the author is kept, even when it is bob.
        EXPECT_EQ(opener.uploadRecord->GetUserName(), c.author ? c.author : "alice");
        EXPECT_EQ(opener.uploadRecord->GetName(), c.author ? "Bridge" : "");

        // Plays the end of an upload: a copy of the record gets a new id and goes to the callback.
        // Id 77 in the model then shows that this copy replaced save 42.
        SaveRecord uploaded(*opener.uploadRecord);
        uploaded.SetId(77);
        opener.uploadDone(uploaded);
        ASSERT_NE(Model().GetOnlineSave(), nullptr);
        EXPECT_EQ(Model().GetOnlineSave()->GetId(), 77);
        EXPECT_EQ(Model().GetOnlineSave()->GetOwnVote(), c.ownVoteAfter);
        EXPECT_EQ(Model().GetOnlineSave()->GetVotesUp(), c.ownVoteAfter ? 1 : 3);
        EXPECT_EQ(Field().size(), 1u);
    }
}
} // namespace
