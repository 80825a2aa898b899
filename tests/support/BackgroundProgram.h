#pragma once

#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace testing_support
{
// A program started in the background without a shell, with extra environment variables, its input
// from a text and its output and errors kept in files. It is killed and reaped when the object goes,
// if it still runs.
class BackgroundProgram
{
public:
    using Environment = std::vector<std::pair<std::string, std::string>>;

    BackgroundProgram(const std::vector<std::string>& arguments, const Environment& environment = {},
                      const std::string& input = "", const std::string& workingFolder = "");
    ~BackgroundProgram();
    BackgroundProgram(const BackgroundProgram&) = delete;
    BackgroundProgram& operator=(const BackgroundProgram&) = delete;

    pid_t Pid() const { return pid; }
    // True once the program has ended (reaped here).
    bool Finished();
    // Waits at most the bound: the exit status, 128 + the signal when killed by one, -1 when still
    // running afterwards.
    int Wait(int timeoutMs);
    std::string Output() const;
    std::string Errors() const;

private:
    pid_t pid = -1;
    int status = -1;
    std::string folder;
};

// A private X server (Xvfb) on a display number it picks itself, for tests that need a real X11
// display; stopped when the object goes.
class XvfbServer
{
public:
    // The screen size as Xvfb takes it, for example "1280x1024x24".
    explicit XvfbServer(const std::string& screen = "1280x1024x24");
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool Running() const { return !display.empty(); }
    // ":N"
    const std::string& Display() const { return display; }

private:
    pid_t pid = -1;
    std::string display;
};
} // namespace testing_support
