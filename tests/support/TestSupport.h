#pragma once

#include <functional>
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
// The bytes as lower-case hexadecimal digits, two a byte.
std::string Hex(const std::string& bytes);
std::vector<unsigned char> ReadFile(const std::string& path);

// Runs the step (a frame, a poll) and pauses a millisecond until the condition holds, for five seconds
// at most; true when it held.
bool StepUntil(const std::function<bool()>& condition, const std::function<void()>& step);

// True when /usr/bin/python3 can import every module named (for example "PIL", "bson").
bool PythonHasModules(const std::vector<std::string>& modules);
// Runs a Python script (text) with the arguments; returns its exit status, and its standard output
// through output when that is given.
int RunPython(const std::string& script, const std::vector<std::string>& arguments,
              std::string* output = nullptr);
// Runs a command line through /bin/sh; the tests build these lines themselves from fixed text.
int RunCommand(const std::string& command, std::string* output = nullptr);

// Sets an environment variable for the life of the object and puts the old value back afterwards.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const std::string& name, const std::string& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string name;
    bool hadValue;
    std::string oldValue;
};

// Runs the body in a forked child and returns the child's exit status (the body's result, or the status of
// a program the body replaced itself with), or -1 when the child died by a signal. With unprivileged, a
// child of root first becomes the user nobody, so that folder permissions hold for it as for a player.
int RunInChildProcess(const std::function<int()>& body, bool unprivileged = false);

// The recorder program (tests/support/ProcessRecorder.cpp) writes down how it was started into the file
// named by its environment variable GRITBOX_RECORD.
extern const char kProcessRecorder[];
struct RecordedStart
{
    bool ran = false;
    std::vector<std::string> arguments; // argv[0] first
    std::string workingFolder;
};
RecordedStart ReadRecordedStart(const std::string& record);
} // namespace testing_support

// Skips the current test with a clear message when Python or one of its modules is missing.
#define GRITBOX_REQUIRE_PYTHON(...)                                                                          \
    do                                                                                                       \
    {                                                                                                        \
        if (!testing_support::PythonHasModules({__VA_ARGS__}))                                               \
            GTEST_SKIP() << "needs /usr/bin/python3 with modules: " #__VA_ARGS__                             \
                         << " (scripts/install-deps.sh installs them)";                                      \
    } while (0)
