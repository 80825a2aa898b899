#include "ScratchWorkingFolder.h"
#include "client/Client.h"
#include "client/GameSave.h"
#include "client/SaveFile.h"

#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <sys/stat.h>

using testing_support::ReadFile;
using testing_support::WriteFile;

namespace
{
const time_t kSecond = 0x5f3a1b00;
const char kIndex[] = "stamps/stamps.def";

std::vector<unsigned char> Bytes(const std::string& text)
{
    return std::vector<unsigned char>(text.begin(), text.end());
}

std::vector<unsigned char> IndexOf(const std::vector<std::string>& ids)
{
    std::string bytes;
    for (const std::string& id : ids)
    {
        bytes += id;
    }
    return Bytes(bytes + '\0');
}

class StampsTest : public ScratchWorkingFolder
{
protected:
    void SetUp() override
    {
        ScratchWorkingFolder::SetUp();
        save = std::make_unique<GameSave>(3, 2);
        saveBytes = save->ToByteVector();
        ASSERT_FALSE(saveBytes.empty());
    }

    std::vector<std::string> AllIds(Client& someClient)
    {
        return someClient.StampIds(0, someClient.StampCount());
    }

    Client client;
    std::unique_ptr<GameSave> save;
    std::vector<unsigned char> saveBytes;
};

TEST_F(StampsTest, IdsCountStampsWithinOneSecond)
{
    EXPECT_EQ(client.StoreStamp(save.get(), kSecond), "5f3a1b0000");
    EXPECT_EQ(client.StoreStamp(save.get(), kSecond), "5f3a1b0001");
    EXPECT_EQ(client.StoreStamp(save.get(), kSecond), "5f3a1b0002");
    EXPECT_EQ(client.StoreStamp(save.get(), kSecond + 1), "5f3a1b0100");
    EXPECT_EQ(AllIds(client),
              (std::vector<std::string>{"5f3a1b0100", "5f3a1b0002", "5f3a1b0001", "5f3a1b0000"}));
    EXPECT_EQ(ReadFile("stamps/5f3a1b0001.stm"),
              std::vector<unsigned char>(saveBytes.begin(), saveBytes.end()));

    // The clock's own time gives an id of the same form.
    EXPECT_TRUE(Client::IsStampId(client.StoreStamp(save.get())));
}

TEST_F(StampsTest, TheIndexHoldsTheIdsMostRecentFirstAndAZeroByte)
{
    std::string first = client.StoreStamp(save.get(), kSecond);
    std::string second = client.StoreStamp(save.get(), kSecond + 5);
    EXPECT_EQ(ReadFile(kIndex), IndexOf({second, first}));
    EXPECT_EQ(ReadFile(kIndex).size(), 21u);

    Client nextRun;
    nextRun.LoadStampIndex();
    EXPECT_EQ(AllIds(nextRun), (std::vector<std::string>{second, first}));

    nextRun.PromoteStamp(first);
    EXPECT_EQ(ReadFile(kIndex), IndexOf({first, second}));
    nextRun.PromoteStamp("0000000000");
    EXPECT_EQ(ReadFile(kIndex), IndexOf({"0000000000", first, second}));
    EXPECT_EQ(NamesIn("stamps"), (std::vector<std::string>{first + ".stm", second + ".stm", "stamps.def"}));
}

TEST_F(StampsTest, RemovingDeletesTheFileAndLeavesTheIndexToTheCaller)
{
    std::string first = client.StoreStamp(save.get(), kSecond);
    std::string second = client.StoreStamp(save.get(), kSecond + 1);
    EXPECT_TRUE(client.RemoveStamp(first));
    EXPECT_EQ(AllIds(client), std::vector<std::string>{second});
    EXPECT_EQ(NamesIn("stamps"), (std::vector<std::string>{second + ".stm", "stamps.def"}));
    EXPECT_EQ(ReadFile(kIndex), IndexOf({second, first})) << "the index is rewritten once, by the caller";
    ASSERT_TRUE(client.WriteStampIndex());
    EXPECT_EQ(ReadFile(kIndex), IndexOf({second}));

    // An id that is not listed deletes nothing and writes nothing; its file is not gone.
    WriteFile("stamps/aaaaaaaaaa.stm", "x");
    EXPECT_FALSE(client.RemoveStamp("aaaaaaaaaa"));
    EXPECT_EQ(NamesIn("stamps"), (std::vector<std::string>{second + ".stm", "aaaaaaaaaa.stm", "stamps.def"}));
    EXPECT_EQ(ReadFile(kIndex), IndexOf({second}));
}

// A listed stamp whose file is already missing is gone; one whose file cannot be removed (a folder with
// something in it, which even root cannot remove as a file) stays listed and is reported.
TEST_F(StampsTest, RemovingAnswersWhetherTheStampsFileIsGone)
{
    std::string kept = client.StoreStamp(save.get(), kSecond);
    std::string missing = client.StoreStamp(save.get(), kSecond + 1);
    ASSERT_EQ(remove(("stamps/" + missing + ".stm").c_str()), 0);
    client.PromoteStamp("bbbbbbbbbb");
    ASSERT_EQ(mkdir("stamps/bbbbbbbbbb.stm", 0755), 0);
    WriteFile("stamps/bbbbbbbbbb.stm/inside", "x");

    EXPECT_TRUE(client.RemoveStamp(missing));
    EXPECT_FALSE(client.RemoveStamp("bbbbbbbbbb"));
    EXPECT_EQ(AllIds(client), (std::vector<std::string>{"bbbbbbbbbb", kept}));
    EXPECT_EQ(ReadFile("stamps/bbbbbbbbbb.stm/inside"), Bytes("x"));
}

TEST_F(StampsTest, StampIdsPagesThroughTheList)
{
    for (int i = 0; i < 25; i++)
    {
        client.PromoteStamp(std::string("stamp") + static_cast<char>('a' + i) + "0000");
    }
    ASSERT_EQ(client.StampCount(), 25);
    std::vector<std::string> lastPage = client.StampIds(20, 20);
    EXPECT_EQ(lastPage, (std::vector<std::string>{"stampe0000", "stampd0000", "stampc0000", "stampb0000",
                                                  "stampa0000"}));
    EXPECT_TRUE(client.StampIds(25, 20).empty());
    EXPECT_EQ(client.StampIds(0, 1), std::vector<std::string>{"stampy0000"});
    EXPECT_EQ(client.StampIds(-1, 2), std::vector<std::string>{"stampy0000"});
    EXPECT_EQ(client.StampIds(24, 2147483647).size(), 1u);
}

TEST_F(StampsTest, ADamagedIndexKeepsOnlyWellFormedIds)
{
    ASSERT_EQ(mkdir("stamps", 0755), 0);
    WriteFile("outside.stm", "the player's file");
    std::string index = std::string("5f3a1b0000") + "../outside" + "..\\outside" +
                        std::string("short\0\0\0\0\0", 10) + "tab\there00" + "5f3a1b0101" +
                        std::string("\xff\xfe\xfd\xfc\xfb\xfa\xf9\xf8\xf7\xf6") + "abc";
    WriteFile(kIndex, Bytes(index));
    client.LoadStampIndex();
    EXPECT_EQ(AllIds(client), (std::vector<std::string>{"5f3a1b0000", "5f3a1b0101"}));

    EXPECT_FALSE(client.RemoveStamp("../outside"));
    EXPECT_EQ(ReadFile("outside.stm"), Bytes("the player's file"));
    EXPECT_EQ(ReadFile(kIndex), Bytes(index));
}

TEST_F(StampsTest, AMissingOrEmptyIndexGivesNoStamps)
{
    client.LoadStampIndex();
    EXPECT_EQ(client.StampCount(), 0);
    ASSERT_EQ(mkdir("stamps", 0755), 0);
    WriteFile(kIndex, Bytes(std::string(1, '\0') + "5f3a1b0000"));
    client.LoadStampIndex();
    EXPECT_EQ(client.StampCount(), 0);
}

TEST_F(StampsTest, RescanListsTheStampFilesOfTheFolder)
{
    ASSERT_EQ(mkdir("stamps", 0755), 0);
    for (const char* name :
         {"0123456789.stm", "notes.txt", "a.stm", "abc.stmdefghij", "5f3a1b0000.stm.tmp-1-0"})
    {
        WriteFile(std::string("stamps/") + name, "x");
    }
    ASSERT_EQ(mkdir("stamps/aaaaaaaaaa.stm", 0755), 0);
    client.PromoteStamp("ffffffffff");
    client.ScanStampDirectory();
    std::vector<std::string> ids = AllIds(client);
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()),
              (std::set<std::string>{"0123456789", "abc.stmdef", "aaaaaaaaaa"}));
    EXPECT_EQ(ReadFile(kIndex), IndexOf(ids));
}

TEST_F(StampsTest, RescanWithoutAFolderChangesNothing)
{
    client.PromoteStamp("ffffffffff");
    ASSERT_EQ(remove(kIndex), 0);
    ASSERT_EQ(rmdir("stamps"), 0);
    client.ScanStampDirectory();
    EXPECT_EQ(AllIds(client), std::vector<std::string>{"ffffffffff"});
    EXPECT_FALSE(client.FileIsReadable(kIndex));
}

TEST_F(StampsTest, ANewStampNeverOverwritesAnEarlierOne)
{
    ASSERT_EQ(mkdir("stamps", 0755), 0);
    WriteFile("stamps/5f3a1b0000.stm", "made by an earlier run in the same second");
    EXPECT_EQ(client.StoreStamp(save.get(), kSecond), "5f3a1b0001");
    EXPECT_EQ(ReadFile("stamps/5f3a1b0000.stm"), Bytes("made by an earlier run in the same second"));

    // The clock going back to a second already used by listed stamps.
    EXPECT_EQ(client.StoreStamp(save.get(), kSecond + 1), "5f3a1b0100");
    EXPECT_EQ(client.StoreStamp(save.get(), kSecond), "5f3a1b0002");
}

TEST_F(StampsTest, MoreStampsThanOneSecondCanNumberBorrowTheNextSecond)
{
    std::set<std::string> ids;
    for (int i = 0; i < 258; i++)
    {
        ids.insert(client.StoreStamp(save.get(), kSecond));
    }
    EXPECT_EQ(ids.size(), 258u);
    EXPECT_EQ(*ids.rbegin(), "5f3a1b0101");
    for (const std::string& id : ids)
    {
        EXPECT_TRUE(Client::IsStampId(id)) << id;
    }
    EXPECT_EQ(client.StoreStamp(save.get(), kSecond + 1), "5f3a1b0102");
}

TEST_F(StampsTest, AStampThatCannotBeWrittenIsNotListed)
{
    WriteFile("stamps", "a file where the folder should be");
    testing::internal::CaptureStderr();
    EXPECT_EQ(client.StoreStamp(save.get(), kSecond), "");
    std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("could not store the stamp"), std::string::npos) << messages;
    EXPECT_EQ(client.StampCount(), 0);
    EXPECT_EQ(ReadFile("stamps"), Bytes("a file where the folder should be"));
}

TEST_F(StampsTest, LoadingAStampGivesItsSaveOrItsLoadError)
{
    std::string id = client.StoreStamp(save.get(), kSecond);
    std::unique_ptr<SaveFile> loaded(client.LoadStamp(id));
    EXPECT_EQ(loaded->GetPath(), id);
    EXPECT_EQ(loaded->GetTitle(), id);
    ASSERT_NE(loaded->GetGameSave(), nullptr);
    EXPECT_EQ(loaded->GetGameSave()->widthCells, 3);
    EXPECT_EQ(loaded->GetGameSave()->heightCells, 2);
    EXPECT_EQ(loaded->GetLoadError(), "");

    WriteFile("stamps/dddddddddd.stm", "not a save file at all");
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    std::unique_ptr<SaveFile> damaged(client.LoadStamp("dddddddddd"));
    testing::internal::GetCapturedStdout();
    std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_EQ(damaged->GetGameSave(), nullptr);
    EXPECT_NE(damaged->GetLoadError(), "");
    EXPECT_NE(messages.find("Client: Invalid stamp file, dddddddddd " + damaged->GetLoadError() + "\n"),
              std::string::npos)
        << messages;

    std::unique_ptr<SaveFile> missing(client.LoadStamp("eeeeeeeeee"));
    EXPECT_EQ(missing->GetTitle(), "eeeeeeeeee");
    EXPECT_EQ(missing->GetGameSave(), nullptr);
    EXPECT_EQ(missing->GetLoadError(), "");

    // Without a stamp file of that name, the id is read as a path of its own.
    WriteFile("plain.save", saveBytes);
    std::unique_ptr<SaveFile> byPath(client.LoadStamp("plain.save"));
    EXPECT_NE(byPath->GetGameSave(), nullptr);
}
} // namespace
