/*
 * Starts programs for the tests by fork and exec and collects their exit. The child's half of both
 * constructors never returns: it sets up its descriptors and ends in ExecArguments, which becomes
 * the program or exits with 127. BackgroundProgram passes input, output and errors through files
 * in its own scratch folder, and Finished, on which Wait and the destructor build, reaps the
 * child. XvfbServer learns its display number through a pipe instead.
 */
#include "support/BackgroundProgram.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "support/TestSupport.h"

namespace testing_support
{
namespace
{
constexpr int kPollStepMs = 5;
constexpr int kServerStartMs = 10000;

std::string ReadText(const std::string& path)
{
    std::vector<unsigned char> bytes = ReadFile(path);
    return std::string(bytes.begin(), bytes.end());
}

// Runs in the forked child, so a failure must end that process: _exit skips the exit handlers
// copied from the parent.
void RedirectFile(const std::string& path, int flags, int targetDescriptor)
{
    const int descriptor = open(path.c_str(), flags, 0600);
    if (descriptor < 0 || dup2(descriptor, targetDescriptor) < 0)
        _exit(126);
    close(descriptor);
}

// A test that dies (a failed assertion in a child, Xlib's exit on an error) takes its programs with it.
[[noreturn]] void ExecArguments(const std::vector<std::string>& arguments)
{
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

int DecodeStatus(int waitStatus)
{
    if (WIFEXITED(waitStatus))
        return WEXITSTATUS(waitStatus);
    // A program killed by SIGKILL (9) gives 137.
    return 128 + WTERMSIG(waitStatus);
}

void KillAndReap(pid_t pid, int signal)
{
    kill(pid, signal);
    int ignored = 0;
    waitpid(pid, &ignored, 0);
}
} // namespace

BackgroundProgram::BackgroundProgram(const std::vector<std::string>& arguments,
                                     const Environment& environment, const std::string& input,
                                     const std::string& workingFolder)
    : folder(MakeScratchDir("program"))
{
    WriteFile(folder + "/input", input);
    // Writes out pending stdio text first, so that the child does not start with a copy of it.
    fflush(nullptr);
    pid = fork();
    // A failed fork returns here too: pid is then -1, Finished is true at once and Wait gives -1.
    if (pid != 0)
        return;
    RedirectFile(folder + "/input", O_RDONLY, STDIN_FILENO);
    RedirectFile(folder + "/output", O_WRONLY | O_CREAT | O_TRUNC, STDOUT_FILENO);
    RedirectFile(folder + "/errors", O_WRONLY | O_CREAT | O_TRUNC, STDERR_FILENO);
    for (const auto& [name, value] : environment)
        setenv(name.c_str(), value.c_str(), 1);
    // Comes after the redirections, which a relative scratch path would otherwise miss.
    if (!workingFolder.empty() && chdir(workingFolder.c_str()) != 0)
        _exit(126);
    ExecArguments(arguments);
}

BackgroundProgram::~BackgroundProgram()
{
    if (!Finished())
        KillAndReap(pid, SIGKILL);
}

bool BackgroundProgram::Finished()
{
    // A child can be reaped only once, so a status already stored must keep waitpid from running
    // again.
    if (pid <= 0 || status >= 0)
        return true;
    int waitStatus = 0;
    if (waitpid(pid, &waitStatus, WNOHANG) != pid)
        return false;
    status = DecodeStatus(waitStatus);
    return true;
}

int BackgroundProgram::Wait(int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!Finished())
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollStepMs));
    }
    return status;
}

std::string BackgroundProgram::Output() const
{
    return ReadText(folder + "/output");
}

std::string BackgroundProgram::Errors() const
{
    return ReadText(folder + "/errors");
}

XvfbServer::XvfbServer(const std::string& screen)
{
    int numberPipe[2];
    if (pipe(numberPipe) != 0)
        return;
    fflush(nullptr);
    pid = fork();
    if (pid == 0)
    {
        close(numberPipe[0]);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        ExecArguments({"Xvfb", "-displayfd", std::to_string(numberPipe[1]), "-screen", "0", screen,
                       "-nolisten", "tcp", "-noreset"});
    }
    // While the parent holds a write end, a server that dies early causes no end of file, and the
    // loop below would wait out its time limit.
    close(numberPipe[1]);
    // Xvfb writes the number of the display it found free once it accepts connections.
    std::string number;
    pollfd waiting{numberPipe[0], POLLIN, 0};
    char c = 0;
    // The limit holds for each byte, not for the whole number. The bytes "57\n" give the display
    // ":57"; a timeout or end of file before the first digit leaves it empty, so Running is false.
    while (poll(&waiting, 1, kServerStartMs) == 1 && read(numberPipe[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(numberPipe[0]);
    if (!number.empty())
        display = ":" + number;
}

XvfbServer::~XvfbServer()
{
    // A terminated server removes its lock file, so the display number is free again.
    if (pid > 0)
        KillAndReap(pid, SIGTERM);
}
} // namespace testing_support
