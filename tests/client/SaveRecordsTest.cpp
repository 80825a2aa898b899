/*
 * Checks how the two records of a save, one for a file and one for a listed save, own the GameSave
 * and preview handed to them. The setters take raw pointers from new and the record deletes them,
 * while a copy must hold objects of its own. The tests therefore destroy a copy and then read the
 * original, or replace a held save and read the new one. The remaining checks cover titles, sorted
 * tags, votes and the fields a copy takes over.
 */
#include "client/GameSave.h"
#include "client/SaveFile.h"
#include "client/SaveRecord.h"
#include "client/ThumbnailImage.h"

#include <gtest/gtest.h>
#include <memory>

// Ownership faults here show as double frees, uses after free or leaks: the sanitizers of the test build
// turn each into a failure.
namespace
{
const std::list<std::string> kUnsortedTags = {"b", "a", "c", "B"};
// The order goes by character code, so the capital B (66) comes before a (97).
const std::list<std::string> kSortedTags = {"B", "a", "b", "c"};

TEST(SaveFileTest, ShowsItsPathUntilATitleIsSet)
{
    SaveFile file("Saves/volcano.cgs");
    EXPECT_EQ(file.GetTitle(), "Saves/volcano.cgs");
    EXPECT_EQ(file.GetGameSave(), nullptr);
    EXPECT_EQ(file.GetPreview(), nullptr);
    EXPECT_EQ(file.GetLoadError(), "");
    file.SetTitle("volcano");
    EXPECT_EQ(file.GetTitle(), "volcano");
    EXPECT_EQ(file.GetPath(), "Saves/volcano.cgs");
}

TEST(SaveFileTest, ACopyOwnsCopiesOfTheSaveAndThePreview)
{
    const uint32_t pixels[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0, 1};
    // Held by pointer, as is the copy, so that the copy can be destroyed in the middle of the
    // test.
    auto original = std::make_unique<SaveFile>("stamp");
    original->SetGameSave(new GameSave(5, 7));
    // The six pixels form an image of 3 by 2. The leading 3 and 4 are tags, of which the second is
    // read back below.
    original->SetPreview(new ThumbnailImage(3, 4, pixels, 3, 2));
    original->SetLoadError("old error");

    auto copy = std::make_unique<SaveFile>(*original);
    ASSERT_NE(copy->GetGameSave(), nullptr);
    ASSERT_NE(copy->GetPreview(), nullptr);
    EXPECT_NE(copy->GetGameSave(), original->GetGameSave());
    EXPECT_NE(copy->GetPreview(), original->GetPreview());
    // Two separate ThumbnailImage objects could still share one pixel array, so the arrays are
    // compared as well.
    EXPECT_NE(copy->GetPreview()->pixels, original->GetPreview()->pixels);
    EXPECT_EQ(copy->GetGameSave()->widthCells, 5);
    EXPECT_EQ(copy->GetPreview()->pixels[3], 0xFFFFFFu);
    EXPECT_EQ(copy->GetPreview()->secondTag, 4);
    EXPECT_EQ(copy->GetLoadError(), "old error");
    EXPECT_EQ(copy->GetTitle(), "stamp");

    // The copy goes first. Had it shared its save or pixels with the original, the two reads that
    // follow would touch freed memory.
    copy.reset();
    EXPECT_EQ(original->GetGameSave()->heightCells, 7);
    EXPECT_EQ(original->GetPreview()->pixels[0], 0xFF0000u);

    // A copy of a file holding nothing holds nothing.
    SaveFile empty("empty");
    SaveFile emptyCopy(empty);
    EXPECT_EQ(emptyCopy.GetGameSave(), nullptr);
    EXPECT_EQ(emptyCopy.GetPreview(), nullptr);
}

TEST(SaveFileTest, ReplacingTheSaveDeletesTheOldOne)
{
    SaveFile file("file");
    file.SetGameSave(new GameSave(1, 1));
    file.SetGameSave(new GameSave(2, 2));
    EXPECT_EQ(file.GetGameSave()->widthCells, 2);
    GameSave* held = file.GetGameSave();
    // Setting the pointer already held must leave the save alive. A setter that deleted it first
    // would keep a dangling pointer, and the file would delete it again at the end of the test.
    file.SetGameSave(held);
    EXPECT_EQ(file.GetGameSave(), held);
    file.SetPreview(new ThumbnailImage(0, 0, nullptr, 0, 0));
    file.SetPreview(nullptr);
    EXPECT_EQ(file.GetPreview(), nullptr);
}

TEST(SaveRecordTest, TagsAreAlwaysKeptSorted)
{
    SaveRecord full(12, 34, 5, 6, 1, "author", "name", "description", true, kUnsortedTags);
    EXPECT_EQ(full.GetTags(), kSortedTags);
    EXPECT_EQ(full.GetOwnVote(), 1);
    EXPECT_TRUE(full.GetPublished());
    EXPECT_EQ(full.GetDescription(), "description");
    EXPECT_EQ(full.date, 34);

    // This shorter constructor takes no vote, description, published flag or tags; the checks
    // below pin down what they start as.
    SaveRecord listed(12, 0, 5, 6, "author", "name");
    EXPECT_TRUE(listed.GetTags().empty());
    listed.SetTags(kUnsortedTags);
    EXPECT_EQ(listed.GetTags(), kSortedTags);
    // The copy is a temporary, destroyed at the end of this statement.
    EXPECT_EQ(SaveRecord(listed).GetTags(), kSortedTags);
    EXPECT_EQ(listed.GetOwnVote(), 0);
    EXPECT_FALSE(listed.GetPublished());
    EXPECT_EQ(listed.GetVersion(), 0);
}

TEST(SaveRecordTest, ACopyOwnsACopyOfTheSaveAndIsNoFavourite)
{
    auto original =
        std::make_unique<SaveRecord>(99, 1234, 10, 2, -1, "author", "Volcano", "hot", true, kUnsortedTags);
    // Set to true so that the false expected in the copy shows the flag was left behind, rather
    // than never set.
    original->favourite = true;
    original->comments = 8;
    original->views = 700;
    original->SetVersion(3);
    original->SetGameSave(new GameSave(8, 9));

    auto copy = std::make_unique<SaveRecord>(*original);
    EXPECT_FALSE(copy->favourite);
    EXPECT_EQ(copy->GetId(), 99);
    EXPECT_EQ(copy->date, 1234);
    EXPECT_EQ(copy->GetVotesUp(), 10);
    EXPECT_EQ(copy->GetVotesDown(), 2);
    EXPECT_EQ(copy->GetOwnVote(), -1);
    EXPECT_EQ(copy->comments, 8);
    EXPECT_EQ(copy->views, 700);
    EXPECT_EQ(copy->GetVersion(), 3);
    EXPECT_EQ(copy->GetUserName(), "author");
    EXPECT_EQ(copy->GetName(), "Volcano");
    EXPECT_EQ(copy->GetDescription(), "hot");
    EXPECT_TRUE(copy->GetPublished());
    ASSERT_NE(copy->GetGameSave(), nullptr);
    EXPECT_NE(copy->GetGameSave(), original->GetGameSave());
    EXPECT_EQ(copy->GetGameSave()->widthCells, 8);

    // Reading the original's save after the copy is gone shows that the copy deleted only its own.
    copy.reset();
    EXPECT_EQ(original->GetGameSave()->heightCells, 9);
    EXPECT_TRUE(original->favourite);
}

TEST(SaveRecordTest, SetGameSaveDeletesTheSaveHeldSoFar)
{
    SaveRecord record(1, 0, 0, 0, "author", "name");
    record.SetGameSave(new GameSave(1, 1));
    record.SetGameSave(new GameSave(2, 3));
    EXPECT_EQ(record.GetGameSave()->heightCells, 3);
    // Hands the record its own save again; the height read next would come from freed memory if
    // the setter had deleted it.
    record.SetGameSave(record.GetGameSave());
    EXPECT_EQ(record.GetGameSave()->heightCells, 3);
    // Null empties the record, and the held save is deleted along the way.
    record.SetGameSave(nullptr);
    EXPECT_EQ(record.GetGameSave(), nullptr);
}
} // namespace
