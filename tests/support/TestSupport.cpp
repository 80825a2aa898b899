/*
 * Gives the tests scratch folders, whole-file reading and writing, command and Python runs,
 * temporary environment variables and forked children. RunPython builds on the others: it writes
 * the script into a new scratch folder, quotes the path and arguments and hands the line to
 * RunCommand. A file that cannot be opened is thrown as std::runtime_error, while a process that
 * cannot be started is reported as -1.
 */
#include "support/TestSupport.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <iterator>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testing_support
{
namespace
{
// Between single quotes the shell takes everything literally except the quote itself, which has to
// close the string, stand escaped and open it again: it's becomes 'it'\''s'.
std::string ShellQuote(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
    {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}
} // namespace

std::string MakeScratchDir(const std::string& name)
{
    // The process id keeps test programs running side by side apart, the counter the calls within
    // one: the first call with "python" in process 812 gives "python-812-0".
    static std::atomic<int> counter{0};
    std::filesystem::path path = std::filesystem::path(GRITBOX_TEST_ARTIFACTS) / "scratch" /
                                 (name + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    // Process ids come round again, so a folder of that name may be left from an earlier run.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path.string();
}

std::string ArtifactPath(const std::string& fileName)
{
    return (std::filesystem::path(GRITBOX_TEST_ARTIFACTS) / fileName).string();
}

void WriteFile(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

void WriteFile(const std::string& path, const std::string& text)
{
    WriteFile(path, std::vector<unsigned char>(text.begin(), text.end()));
}

std::vector<unsigned char> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int RunCommand(const std::string& command, std::string* output)
{
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    char buffer[4096];
    size_t read;
    // Reads to the end even when no output is wanted, since closing the pipe early could kill the
    // command while it writes.
    while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0)
    {
        if (output)
            output->append(buffer, read);
    }
    int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool PythonHasModules(const std::vector<std::string>& modules)
{
    // The first import that fails ends the script with a non-zero status. A missing interpreter
    // gives -1, so that counts as false too.
    std::string imports;
    for (const std::string& module : modules)
        imports += "import " + module + "\n";
    return RunPython(imports, {}) == 0;
}

int RunPython(const std::string& script, const std::vector<std::string>& arguments, std::string* output)
{
    if (access(GRITBOX_PYTHON, X_OK) != 0)
        return -1;
    std::string scriptPath = MakeScratchDir("python") + "/script.py";
    WriteFile(scriptPath, script);
    std::string command = std::string(GRITBOX_PYTHON) + " " + ShellQuote(scriptPath);
    for (const std::string& argument : arguments)
        command += " " + ShellQuote(argument);
    return RunCommand(command, output);
}

ScopedEnvironment::ScopedEnvironment(const std::string& name, const std::string& value) : name(name)
{
    const char* old = getenv(name.c_str());
    // Kept apart from the text because a variable set to "" must come back as empty, not as unset.
    hadValue = old != nullptr;
    oldValue = old ? old : "";
    setenv(name.c_str(), value.c_str(), 1);
}

ScopedEnvironment::~ScopedEnvironment()
{
    if (hadValue)
        setenv(name.c_str(), oldValue.c_str(), 1);
    else
        unsetenv(name.c_str());
}

int RunInChildProcess(const std::function<int()>& body, bool unprivileged)
{
    const uid_t kNobody = 65534;
    fflush(nullptr);
    pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0)
    {
        // The user id changes last: once it is given up, the child may no longer change its
        // groups.
        if (unprivileged && geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
            _exit(125);
        // Leaves without returning into the test run copied from the parent. Only the low eight
        // bits reach the parent, so a result of 256 arrives as 0.
        _exit(body());
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const char kProcessRecorder[] = GRITBOX_PROCESS_RECORDER;

RecordedStart ReadRecordedStart(const std::string& record)
{
    RecordedStart start;
    if (!std::filesystem::exists(record))
        return start;
    start.ran = true;
    std::vector<unsigned char> bytes = ReadFile(record);
    std::string word;
    // A zero byte ends a word, even an empty one: "a", 0, 0, "b", 0 gives "a", "" and "b".
    for (unsigned char byte : bytes)
    {
        if (byte == 0)
        {
            start.arguments.push_back(word);
            word.clear();
        }
        else
            word += static_cast<char>(byte);
    }
    std::vector<unsigned char> folder = ReadFile(record + ".cwd");
    start.workingFolder.assign(folder.begin(), folder.end());
    return start;
}
std::string Hex(const std::string& bytes)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    // The unsigned type keeps the index within 0 to 15: byte 0xE9 gives 14 and 9, so "e9".
    for (unsigned char c : bytes)
    {
        hex += kDigits[c >> 4];
        hex += kDigits[c & 15];
    }
    return hex;
}

bool StepUntil(const std::function<bool()>& condition, const std::function<void()>& step)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The condition is checked before the first step, so no step runs when it already holds.
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
} // namespace testing_support
