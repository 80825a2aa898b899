/*
 * Checks opening addresses and folders through an external opener, finding the running program's
 * own path, and the millisecond clock and sleep. The opener tests put a shell script first on
 * PATH, so a call into sys reaches that script, which writes its arguments to a file; the test
 * then compares the call's result with the script's exit status and the file with the expected
 * bytes. Two path tests work as a pair: one copies this program and runs the copy, filtered to the
 * other.
 */
#include "platform/SystemServices.h"

#include "support/TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Puts a stand-in "xdg-open" first on PATH that writes each argument it receives, NUL-terminated, to a
// record file, so the test sees exactly what the opener was handed.
class OpenerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = testing_support::MakeScratchDir("opener");
        record = folder + "/arguments";
        std::string opener = folder + "/xdg-open";
        // Exit status 3 is neither success nor the -1 of a refusal, so a result of 3 shows that
        // the script ran and that its status came back.
        testing_support::WriteFile(opener, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" +
                                               record + "'\nexit 3\n");
        chmod(opener.c_str(), 0755);
        // Copied into a string before setenv, which may invalidate the pointer that getenv
        // returned.
        savedPath = getenv("PATH");
        setenv("PATH", (folder + ":" + savedPath).c_str(), 1);
    }
    void TearDown() override { setenv("PATH", savedPath.c_str(), 1); }

    std::string RecordedArguments()
    {
        if (!std::filesystem::exists(record))
            return "<not run>";
        std::vector<unsigned char> bytes = testing_support::ReadFile(record);
        // Removed once read, so a later call that starts no opener reads as "<not run>" and not as
        // the previous call's arguments.
        std::filesystem::remove(record);
        return std::string(bytes.begin(), bytes.end());
    }

    std::string folder, record, savedPath;
};

TEST_F(OpenerTest, WebAddressReachesTheOpenerAsOneUnchangedArgument)
{
    const char* urls[] = {
        "https://example.org/a b?q=\"x\";$(touch pwned)`id`",
        "http://127.0.0.1/save?id=5&x='y'",
        "HTTPS://EXAMPLE.ORG/",
    };
    for (const char* url : urls)
    {
        EXPECT_EQ(sys::OpenUrl(url), 3) << url;
        // A single NUL at the very end proves a single argument: an address split at its space
        // would leave another NUL in the middle.
        EXPECT_EQ(RecordedArguments(), std::string(url) + '\0');
    }
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(OpenerTest, OtherSchemesAndOptionsAreRefused)
{
    const char* refused[] = {"file:///etc/passwd", "-x", "--help", "javascript:alert(1)", "", "ftp://host/",
                             " http://leading.space/", "httpx://host"};
    for (const char* url : refused)
    {
        EXPECT_EQ(sys::OpenUrl(url), -1) << url;
        EXPECT_EQ(RecordedArguments(), "<not run>") << url;
    }
}

TEST_F(OpenerTest, FoldersArePassedAsAbsolutePaths)
{
    // Passed on as the relative "-x", this folder would look like an option to the opener, so the
    // full path is expected.
    std::string dashFolder = folder + "/-x";
    std::filesystem::create_directory(dashFolder);
    char* cwd = getcwd(nullptr, 0);
    ASSERT_EQ(chdir(folder.c_str()), 0);
    EXPECT_EQ(sys::OpenFolder("-x"), 3);
    // The working folder belongs to the whole process, so it is put back before the remaining
    // checks and tests.
    EXPECT_EQ(chdir(cwd), 0);
    free(cwd);
    EXPECT_EQ(RecordedArguments(), std::filesystem::canonical(dashFolder).string() + '\0');
    EXPECT_EQ(sys::OpenFolder(folder + "/missing"), -1);
    EXPECT_EQ(sys::OpenFolder(record + "-not-a-folder"), -1);
}

TEST(OpenUrl, MissingOpenerGivesMinusOne)
{
    std::string savedPath = getenv("PATH");
    setenv("PATH", "/nonexistent", 1);
    EXPECT_EQ(sys::OpenUrl("https://example.org/"), -1);
    setenv("PATH", savedPath.c_str(), 1);
}

TEST(ExecutablePath, NamesThisTestProgramAndGrowsPastSixtyFourBytes)
{
    char* path = sys::ExecutablePath();
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(std::filesystem::canonical("/proc/self/exe").string(), path);
    free(path);

    // A copy of this program under a path of over 100 characters reports that path whole.
    std::string folder = testing_support::MakeScratchDir("long-path") + "/" + std::string(100, 'd');
    std::filesystem::create_directories(folder);
    ASSERT_GT(folder.size(), 100u);
    char* self = sys::ExecutablePath();
    ASSERT_NE(self, nullptr);
    std::string selfPath = self;
    free(self);
    std::string longCopy = folder + "/self";
    std::filesystem::copy_file(selfPath, longCopy);
    chmod(longCopy.c_str(), 0755);
    std::string output;
    // As the last command of the pipeline, grep gives its status, which is 0 only if a path line
    // was printed; it also drops the test framework's own output.
    EXPECT_EQ(testing_support::RunCommand("'" + longCopy +
                                              "' --gtest_filter=ExecutablePath.PrintsItself 2>/dev/null | grep '^path='",
                                          &output),
              0);
    EXPECT_EQ(output, "path=" + std::filesystem::canonical(longCopy).string() + "\n");
}

// Helper run by the test above in a copy of this program; prints nothing when run on its own.
TEST(ExecutablePath, PrintsItself)
{
    char* path = sys::ExecutablePath();
    ASSERT_NE(path, nullptr);
    if (std::string(path).find(std::string(100, 'd')) != std::string::npos)
        printf("path=%s\n", path);
    free(path);
}

TEST(Clock, MonotonicAndSleepMs)
{
    int64_t start = sys::MonotonicMs();
    sys::SleepMs(20);
    int64_t end = sys::MonotonicMs();
    EXPECT_GE(end - start, 19);
    EXPECT_GE(sys::MonotonicMs(), end);
}
} // namespace
