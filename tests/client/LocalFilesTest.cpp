/*
 * Checks the client's local file calls against a real disk: reading, writing, making folders and
 * listing them. The tests use relative paths and compare whole folder listings, so each needs a
 * working folder that starts out empty. Expected contents are set up and read back with the helper
 * functions or system calls, not with the client call under test, so an error in the client cannot
 * hide itself.
 */
#include "ScratchWorkingFolder.h"
#include "client/Client.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using testing_support::ReadFile;
using testing_support::RunCommand;
using testing_support::WriteFile;

namespace
{
// GoogleTest builds a new fixture for each test, so no client state passes from one test to the
// next.
class LocalFilesTest : public ScratchWorkingFolder
{
protected:
    Client client;
};

// Directory order is unspecified, so listings are sorted before comparing. The order is by byte,
// which puts capitals first: "Volcano" comes before "dir".
std::vector<std::string> Sorted(std::vector<std::string> paths)
{
    std::sort(paths.begin(), paths.end());
    return paths;
}

TEST_F(LocalFilesTest, ReadWholeFileGivesEveryByteOrNothing)
{
    std::vector<unsigned char> bytes;
    for (int i = 0; i < 200000; i++)
    {
        // The shift adds one every 512 bytes, so neighbouring blocks differ: index 0 gives 0 and
        // index 512 gives 1. A block read twice or skipped would show.
        bytes.push_back(static_cast<unsigned char>(i * 7 + (i >> 9)));
    }
    WriteFile("big.bin", bytes);
    WriteFile("empty.bin", std::vector<unsigned char>{});
    ASSERT_EQ(mkdir("folder", 0755), 0);

    EXPECT_EQ(client.ReadWholeFile("big.bin"), bytes);
    EXPECT_TRUE(client.ReadWholeFile("empty.bin").empty());
    EXPECT_TRUE(client.ReadWholeFile("missing.bin").empty());
    // On Linux a folder can be opened for reading and fails only at the read itself, so it is a
    // separate case from a missing file.
    EXPECT_TRUE(client.ReadWholeFile("folder").empty());

    EXPECT_TRUE(client.FileIsReadable("big.bin"));
    // An empty file and a missing one both read as no bytes; only this call tells them apart.
    EXPECT_TRUE(client.FileIsReadable("empty.bin"));
    EXPECT_FALSE(client.FileIsReadable("missing.bin"));
    EXPECT_FALSE(client.FileIsReadable("folder"));
}

TEST_F(LocalFilesTest, WriteWholeFileWritesBothByteFormsExactly)
{
    // Zero bytes, a line feed and a carriage return would expose writing that stops at a zero or
    // translates line ends.
    std::vector<unsigned char> unsignedBytes = {0, 1, 0xFF, 0x80, '\n', '\r', 0};
    std::vector<char> signedBytes = {'O', 'G', 'S', '1', static_cast<char>(0xE9), 0};
    EXPECT_EQ(client.WriteWholeFile(unsignedBytes, "a.bin"), 0);
    EXPECT_EQ(client.WriteWholeFile(signedBytes, "b.bin"), 0);
    EXPECT_EQ(ReadFile("a.bin"), unsignedBytes);
    EXPECT_EQ(ReadFile("b.bin"), std::vector<unsigned char>(signedBytes.begin(), signedBytes.end()));

    // md5sum as an independent reader of what reached the disk.
    std::string sums;
    ASSERT_EQ(RunCommand("md5sum b.bin", &sums), 0);
    // The first 32 characters are the digest; the file name follows it.
    EXPECT_EQ(sums.substr(0, 32), "6f3a014d7a59ce14c3b875d900778dba");

    // Overwriting replaces the whole content, also with fewer bytes.
    EXPECT_EQ(client.WriteWholeFile(std::vector<unsigned char>{'x'}, "a.bin"), 0);
    EXPECT_EQ(ReadFile("a.bin"), std::vector<unsigned char>{'x'});
    EXPECT_EQ(NamesIn("."), (std::vector<std::string>{"a.bin", "b.bin"}));
}

TEST_F(LocalFilesTest, AFailedWriteReportsOneAndKeepsWhatWasThere)
{
    ASSERT_EQ(mkdir("Saves", 0755), 0);
    // A folder that holds a file cannot be replaced by opening or renaming over its name, so this
    // write must fail at its target, while the other fails for want of a parent folder.
    ASSERT_EQ(mkdir("Saves/taken.cgs", 0755), 0);
    WriteFile("Saves/taken.cgs/inside", "keep");

    testing::internal::CaptureStderr();
    EXPECT_EQ(client.WriteWholeFile(std::vector<unsigned char>{1, 2}, "Missing/save.cgs"), 1);
    EXPECT_EQ(client.WriteWholeFile(std::vector<char>{1, 2}, "Saves/taken.cgs"), 1);
    std::string messages = testing::internal::GetCapturedStderr();
    // The capture spans both writes, so this proves at least one message, not one for each.
    EXPECT_NE(messages.find("WriteFile:"), std::string::npos) << messages;

    EXPECT_EQ(ReadFile("Saves/taken.cgs/inside"), (std::vector<unsigned char>{'k', 'e', 'e', 'p'}));
    EXPECT_EQ(NamesIn("Saves"), std::vector<std::string>{"taken.cgs"}) << "no temporary file is left behind";
}

TEST_F(LocalFilesTest, CreateDirectoryMakesOneFolderOnce)
{
    // The mask is fixed because it limits the mode of new folders: 0777 without 022 is 0755. It
    // belongs to the whole process, so it is put back before an ASSERT can leave the test.
    mode_t mask = umask(022);
    EXPECT_EQ(client.CreateDirectory("Saves"), 0);
    EXPECT_EQ(client.CreateDirectory("Saves"), -1);
    EXPECT_EQ(client.CreateDirectory("Deep/Inside"), -1);
    umask(mask);
    struct stat info;
    ASSERT_EQ(stat("Saves", &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0755u);
}

TEST_F(LocalFilesTest, ListDirectoryFiltersByExtensionAndSearchText)
{
    ASSERT_EQ(mkdir("Saves", 0755), 0);
    for (const char* name : {"Volcano.cgs", "my volcano.cgs", "LOUD.CGS", "v.cgs", ".cgs", "ocean.cgs",
                             "notes.txt", "volcano.cgs.tmp"})
    {
        WriteFile(std::string("Saves/") + name, "x");
    }
    ASSERT_EQ(mkdir("Saves/dir.cgs", 0755), 0);

    // Here the search ignores case and matches anywhere in the name, but the extension must end
    // it, which keeps volcano.cgs.tmp out.
    EXPECT_EQ(Sorted(client.ListDirectory("Saves", "volc", ".cgs")),
              (std::vector<std::string>{"Saves/Volcano.cgs", "Saves/my volcano.cgs"}));
    // The closing slash is not doubled in the results. A folder with the right ending is listed,
    // while LOUD.CGS and the bare .cgs are not.
    EXPECT_EQ(Sorted(client.ListDirectory("Saves/", "", ".cgs")),
              (std::vector<std::string>{"Saves/Volcano.cgs", "Saves/dir.cgs", "Saves/my volcano.cgs",
                                        "Saves/ocean.cgs", "Saves/v.cgs"}));
    // The search also meets the folder's part of the path.
    EXPECT_EQ(client.ListDirectory("Saves", "saves/oc", ".cgs"), std::vector<std::string>{"Saves/ocean.cgs"});
    EXPECT_TRUE(client.ListDirectory("Missing", "", ".cgs").empty());

    // The list form: the first extension that matches counts, and the search is used as given.
    EXPECT_EQ(Sorted(client.ListDirectory("Saves", "LOUD", std::vector<std::string>{".CGS", ".txt"})),
              std::vector<std::string>{"Saves/LOUD.CGS"});
    EXPECT_TRUE(client.ListDirectory("Saves", "loud", std::vector<std::string>{".CGS"}).empty());
    // Without extensions no ending is required, yet of the nine entries made above eight come
    // back; the count does not show which is left out.
    EXPECT_EQ(Sorted(client.ListDirectory("Saves", "", std::vector<std::string>{})).size(), 8u);
}
} // namespace
