#include "client/FileHelpers.h"
#include "ScratchWorkingFolder.h"

#include <climits>
#include <gtest/gtest.h>
#include <regex>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using testing_support::ReadFile;
using testing_support::RunCommand;
using testing_support::WriteFile;

namespace
{
class FileHelpersTest : public ScratchWorkingFolder
{
};

// The id of a process that has ended and been reaped.
pid_t EndedProcess()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}

TEST_F(FileHelpersTest, TemporaryFilesOfEndedWritersAreRemovedAndNothingElse)
{
    const std::string ended = std::to_string(EndedProcess());
    // Process 1 runs as long as the system does.
    const std::string running = "1";
    const std::string own = std::to_string(getpid());
    ASSERT_EQ(mkdir("Saves", 0755), 0);
    const std::string removed[] = {
        "Saves/.tmp-" + ended + "-0",
        // Earlier versions put the written file's name first.
        "Saves/castle.cgs.tmp-" + ended + "-12",
        // Left by an earlier process of this id: nothing is written before the clean-up.
        "Saves/.tmp-" + own + "-3",
    };
    const std::string kept[] = {
        "Saves/.tmp-" + running + "-0",
        "Saves/castle.cgs",
        "Saves/.tmp-" + ended,
        "Saves/.tmp-" + ended + "-",
        "Saves/.tmp--" + ended,
        "Saves/.tmp-" + ended + "-1x",
        "Saves/.tmp-0-1",
        "Saves/.tmp-99999999999999999999-1",
        "Saves/notes.tmp",
    };
    for (const std::string& path : removed)
        WriteFile(path, "half a save");
    for (const std::string& path : kept)
        WriteFile(path, "keep");
    ASSERT_EQ(mkdir(("Saves/.tmp-" + ended + "-7").c_str(), 0755), 0);
    ASSERT_EQ(symlink("castle.cgs", ("Saves/.tmp-" + ended + "-8").c_str()), 0);

    EXPECT_EQ(RemoveAbandonedTemporaryFiles("Saves"), 3);
    std::vector<std::string> left = {".tmp-" + ended + "-7", ".tmp-" + ended + "-8"};
    for (const std::string& path : kept)
        left.push_back(path.substr(strlen("Saves/")));
    std::sort(left.begin(), left.end());
    EXPECT_EQ(NamesIn("Saves"), left);
    EXPECT_EQ(RemoveAbandonedTemporaryFiles("missing"), 0);
}

TEST_F(FileHelpersTest, AFileInAFolderIsWrittenWhole)
{
    ASSERT_EQ(mkdir("Saves", 0755), 0);
    std::string error;
    ASSERT_TRUE(WriteFileAtomically("Saves/castle.cgs", "OGSave", 6, FileAccess::Shared, error)) << error;
    EXPECT_EQ(ReadFile("Saves/castle.cgs"), (std::vector<unsigned char>{'O', 'G', 'S', 'a', 'v', 'e'}));
    EXPECT_EQ(NamesIn("Saves"), std::vector<std::string>{"castle.cgs"});
}

// strace, an outside witness, watches the test above: after the rename, the folder itself is flushed,
// or a power cut can lose the new name.
TEST_F(FileHelpersTest, TheFolderIsFlushedAfterTheRename)
{
    if (RunCommand("command -v strace > /dev/null") != 0)
        GTEST_SKIP() << "strace is not installed";
    char program[PATH_MAX] = {};
    ASSERT_GT(readlink("/proc/self/exe", program, sizeof program - 1), 0);
    // The leak checker cannot stop a process that is traced already.
    const std::string command = "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" strace -f -qq -y "
                                "-e trace=rename,renameat,renameat2,fsync -o trace.log " +
                                std::string(program) +
                                " --gtest_filter=FileHelpersTest.AFileInAFolderIsWrittenWhole > /dev/null";
    ASSERT_EQ(RunCommand(command), 0);
    const std::vector<unsigned char> bytes = ReadFile("trace.log");
    const std::string trace(bytes.begin(), bytes.end());
    const size_t rename = trace.find("\"Saves/castle.cgs\"");
    ASSERT_NE(rename, std::string::npos) << trace;
    EXPECT_TRUE(std::regex_search(trace.substr(rename), std::regex(R"(fsync\(\d+</[^>]*/Saves>\) = 0)")))
        << trace;
}
} // namespace
