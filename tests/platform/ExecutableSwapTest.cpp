/*
 * Runs the program's self-update on a scratch installation and checks what it leaves on disk and
 * starts. The new image notes its own start in the record file, so the tests learn from that file
 * whether and how it ran. Failing cases expect status 1, the old program unchanged, no "-update"
 * file beside it and no recorded start.
 */
#include "platform/ExecutableSwap.h"

#include "support/TestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::RecordedStart;
using testing_support::RunInChildProcess;

// An installed "program" (a file of old bytes in a folder of its own) and the recorder program as the
// downloaded image; the swap runs in a child process, which it replaces with the new image.
class ExecutableSwapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = testing_support::MakeScratchDir("swap");
        programFolder = folder + "/install";
        fs::create_directory(programFolder);
        program = programFolder + "/gritbox";
        testing_support::WriteFile(program, oldProgram);
        chmod(program.c_str(), 0755);
        std::vector<unsigned char> recorder = ReadFile(testing_support::kProcessRecorder);
        image.assign(recorder.begin(), recorder.end());
        record = folder + "/record";
    }

    int SwapInChild(const std::string& newImage, bool unprivileged = false)
    {
        // Set before the child starts, so that the recorder inherits the path to write to.
        testing_support::ScopedEnvironment recordTo("GRITBOX_RECORD", record);
        return RunInChildProcess(
            [&]
            { return sys::InstallUpdate(program, newImage.data(), static_cast<unsigned>(newImage.size())); },
            unprivileged);
    }

    void ExpectProgramUntouched()
    {
        EXPECT_EQ(ReadFile(program), std::vector<unsigned char>(oldProgram.begin(), oldProgram.end()));
        // symlink_status looks at the link itself, so a dangling "-update" link counts as left
        // over too.
        EXPECT_FALSE(fs::exists(fs::symlink_status(program + "-update")));
        EXPECT_FALSE(testing_support::ReadRecordedStart(record).ran);
    }

    void ExpectSwappedAndStarted()
    {
        RecordedStart start = testing_support::ReadRecordedStart(record);
        EXPECT_EQ(start.arguments, std::vector<std::string>{"gritbox-update"});
        std::vector<unsigned char> installed = ReadFile(program);
        EXPECT_EQ(std::string(installed.begin(), installed.end()), image);
        struct stat info;
        ASSERT_EQ(stat(program.c_str(), &info), 0);
        // The mask covers the setuid, setgid and sticky bits too, so extra bits fail as well as
        // missing ones.
        EXPECT_EQ(info.st_mode & 07777, 0755u);
        EXPECT_FALSE(fs::exists(fs::symlink_status(program + "-update")));
    }

    // The literal is split because E is a hexadecimal digit and would otherwise become part of the
    // \x escape.
    const std::string oldProgram = "\x7f"
                                   "ELF the old program";
    std::string folder, programFolder, program, record, image;
};

TEST_F(ExecutableSwapTest, ReplacesTheProgramAndStartsItAsTheUpdater)
{
    ASSERT_EQ(SwapInChild(image), 0);
    ExpectSwappedAndStarted();
}

TEST_F(ExecutableSwapTest, StaleUpdateFileIsReplacedAndAPlantedLinkIsNotFollowed)
{
    std::string victim = folder + "/victim";
    testing_support::WriteFile(victim, "keep me");
    // A write through this link would land in the victim, which is why its text is checked after
    // the swap.
    fs::create_symlink(victim, program + "-update");
    ASSERT_EQ(SwapInChild(image), 0);
    ExpectSwappedAndStarted();
    std::vector<unsigned char> kept = ReadFile(victim);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "keep me");

    testing_support::WriteFile(program + "-update", "left by a failed attempt");
    ASSERT_EQ(SwapInChild(image), 0);
    ExpectSwappedAndStarted();
}

TEST_F(ExecutableSwapTest, ReadOnlyProgramFolderFailsAndLeavesTheProgram)
{
    chmod(programFolder.c_str(), 0555);
    // Runs unprivileged because root ignores the folder's permission bits and the swap would
    // succeed.
    EXPECT_EQ(SwapInChild(image, true), 1);
    chmod(programFolder.c_str(), 0755);
    ExpectProgramUntouched();
}

TEST_F(ExecutableSwapTest, ImagesThatAreNoProgramAreRefusedBeforeWriting)
{
    // The second image has just three of the four bytes of the ELF mark, so its length matters
    // before its contents.
    const std::string images[] = {"",
                                  std::string("\x7f"
                                              "EL"),
                                  "#!/bin/sh\nexit 0\n", "MZ\x90\x00"};
    for (const std::string& bad : images)
    {
        SCOPED_TRACE(bad);
        EXPECT_EQ(SwapInChild(bad), 1);
        ExpectProgramUntouched();
    }
}

TEST_F(ExecutableSwapTest, ProgramPathMustNameARegularFile)
{
    std::string linked = folder + "/linked";
    fs::create_symlink(program, linked);
    // In turn: empty, two relative paths, a folder, a file that does not exist, and a link. The "
    // (deleted)" ending is what Linux adds to /proc/self/exe once the running program's file is
    // removed.
    const std::string paths[] = {"",    "gritbox", "install/gritbox", programFolder, program + " (deleted)",
                                 linked};
    for (const std::string& path : paths)
    {
        SCOPED_TRACE(path);
        testing_support::ScopedEnvironment recordTo("GRITBOX_RECORD", record);
        EXPECT_EQ(
            RunInChildProcess(
                [&] { return sys::InstallUpdate(path, image.data(), static_cast<unsigned>(image.size())); }),
            1);
        ExpectProgramUntouched();
        EXPECT_FALSE(fs::exists(fs::symlink_status(path + "-update")));
    }
}
} // namespace
