#pragma once

#include <string>
#include <vector>

// Helpers shared by the test programs: scratch folders, files, and the independent checkers (Python with
// Debian's modules) that read what the program writes.
namespace testing_support
{
// A new empty folder below the build's test-artifacts folder, unique to this call.
std::string MakeScratchDir(const std::string& name);
// Where a test puts a picture or file for a person to look at.
std::string ArtifactPath(const std::string& fileName);

void WriteFile(const std::string& path, const std::vector<unsigned char>& bytes);
void WriteFile(const std::string& path, const std::string& text);
std::vector<unsigned char> ReadFile(const std::string& path);

// True when /usr/bin/python3 can import every module named (for example "PIL", "bson").
bool PythonHasModules(const std::vector<std::string>& modules);
// Runs a Python script (text) with the arguments; returns its exit status, and its standard output
// through output when that is given.
int RunPython(const std::string& script, const std::vector<std::string>& arguments, std::string* output = nullptr);
// Runs a command line through /bin/sh; the tests build these lines themselves from fixed text.
int RunCommand(const std::string& command, std::string* output = nullptr);
} // namespace testing_support

// Skips the current test with a clear message when Python or one of its modules is missing.
#define GRITBOX_REQUIRE_PYTHON(...)                                                                          \
    do                                                                                                       \
    {                                                                                                        \
        if (!testing_support::PythonHasModules({__VA_ARGS__}))                                               \
            GTEST_SKIP() << "needs /usr/bin/python3 with modules: " #__VA_ARGS__                             \
                         << " (scripts/install-deps.sh installs them)";                                      \
    } while (0)
