// A long scripted session of the game on a private X server: a few thousand random inputs (strokes,
// menus, keys, screens opened and closed, local saves, stamps; see RandomInput.h) against an online
// server on loopback, the program's resident memory read after start, after a warm-up and at the end,
// then SIGTERM, after which the program must quit cleanly with status 0.
//
//   gritbox_session [--seed N] [--inputs N] [--warm-up N] [--ceiling-mb MB] [--growth-bound-mb MB]
//                   [--peak-bound-mb MB] [--batch N] [--pictures-from N] [--program PATH] [--wrap COMMAND]...
//
// With a ceiling the run fails when the resident memory at any check after the warm-up (between batches,
// while saves, previews and thumbnails come and go, and at the end) exceeds it. With a growth bound it fails
// when the resident memory at the end (after the last inputs have settled) exceeds the one after the
// warm-up by more than the bound; with a peak bound, when it does so at any check after the warm-up. The
// resident memory climbs in steps of whole field copies until the most copies alive at once have been
// seen, which a warm-up of a few hundred inputs may or may not reach: the growth bounds suit comparing two
// builds over one long session, the ceiling a check over a short one. --program
// plays another build of the game; each --wrap word goes before it (for example --wrap heaptrack). The exit
// status is 0 for a clean session. When the program ends early, the last inputs played are left in the
// session's scratch folder ("input.xdo", every input numbered in "played.log"); --batch 1 narrows them to
// the one that ended it, and --pictures-from puts a picture of the screen after each batch from that input
// on beside them.
#include "RandomInput.h"
#include "ReferenceServer.h"
#include "client/GameSave.h"
#include "support/BackgroundProgram.h"
#include "support/TestSupport.h"

#include <json/json.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

extern "C" const char* __lsan_default_suppressions();

namespace
{
using testing_support::BackgroundProgram;
using testing_support::XvfbServer;

constexpr int kWindowWaitMs = 60000;
constexpr int kQuitWaitMs = 60000;
constexpr int kSettleMs = 1500;
constexpr int kOnlineSaves = 24;
constexpr int kCanvasWidth = 629;

struct Arguments
{
    unsigned seed = 1;
    int inputs = 3000;
    int warmUp = 600;
    long ceilingMb = 0;
    long growthBoundMb = 0;
    long peakBoundMb = 0;
    // Inputs played by one xdotool run; the memory is read between runs.
    int batch = 50;
    // From this input on, a picture of the screen after every batch; -1 for none.
    int picturesFrom = -1;
    std::vector<std::string> wrapper;
    std::string program = GRITBOX_PROGRAM;
};

bool ReadNumber(const char* text, long* number)
{
    char* end = nullptr;
    *number = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && *number >= 0;
}

bool ReadArguments(int argc, char** argv, Arguments* arguments)
{
    for (int i = 1; i + 1 < argc; i += 2)
    {
        const std::string name = argv[i];
        if (name == "--wrap")
        {
            arguments->wrapper.push_back(argv[i + 1]);
            continue;
        }
        if (name == "--program")
        {
            arguments->program = argv[i + 1];
            continue;
        }
        long number = 0;
        if (!ReadNumber(argv[i + 1], &number))
            return false;
        if (name == "--seed")
            arguments->seed = static_cast<unsigned>(number);
        else if (name == "--inputs")
            arguments->inputs = static_cast<int>(number);
        else if (name == "--warm-up")
            arguments->warmUp = static_cast<int>(number);
        else if (name == "--ceiling-mb")
            arguments->ceilingMb = number;
        else if (name == "--growth-bound-mb")
            arguments->growthBoundMb = number;
        else if (name == "--peak-bound-mb")
            arguments->peakBoundMb = number;
        else if (name == "--pictures-from")
            arguments->picturesFrom = static_cast<int>(number);
        else if (name == "--batch" && number > 0)
            arguments->batch = static_cast<int>(number);
        else
            return false;
    }
    return argc % 2 == 1;
}

// Saves of different sizes for the online browser, their previews and thumbnails.
Json::Value ServerSeed()
{
    Json::Value seed;
    Json::Value user;
    user["id"] = 7;
    user["name"] = "alice";
    user["password"] = "wonderland";
    user["elevation"] = "None";
    user["session_id"] = "sid-7";
    user["session_key"] = "key-7";
    seed["users"].append(user);
    for (int i = 0; i < kOnlineSaves; i++)
    {
        GameSave save(4 + i * 6, 4 + i * 4);
        Json::Value record;
        record["id"] = 100 + i;
        record["date"] = 1 + i;
        record["user"] = "alice";
        record["name"] = "Save " + std::to_string(i);
        record["description"] = "A save of the session";
        record["score_up"] = i;
        record["score_down"] = 1;
        record["published"] = true;
        record["version"] = 91;
        record["views"] = 10 * i;
        record["tags"].append("session");
        const std::vector<unsigned char> bytes = save.ToByteVector();
        record["data_hex"] = testing_support::Hex(std::string(bytes.begin(), bytes.end()));
        seed["saves"].append(record);
        Json::Value comment;
        comment["save"] = 100 + i;
        comment["user_id"] = 7;
        comment["user"] = "alice";
        comment["formatted"] = "alice";
        comment["text"] = "Comment on save " + std::to_string(i);
        seed["comments"].append(comment);
    }
    return seed;
}

long ResidentKilobytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

double Megabytes(long kilobytes)
{
    return static_cast<double>(kilobytes) / 1024.0;
}

void Sleep(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

class Session
{
public:
    explicit Session(const Arguments& arguments) : arguments(arguments), input(arguments.seed) {}

    int Run()
    {
        if (!Start())
            return 1;
        const long started = ResidentKilobytes(program->Pid());
        std::printf("resident after start: %.1f MB\n", Megabytes(started));
        // Halfway through the warm-up the player switches to the large screen, as in a long evening's play.
        const int halfWarmUp = arguments.warmUp / 2;
        for (int played = 0; played < arguments.warmUp;)
        {
            const int stop = played < halfWarmUp ? halfWarmUp : arguments.warmUp;
            const int count = std::min(arguments.batch, stop - played);
            played += count;
            if (!Play(count, played == halfWarmUp ? input.SwitchScale() : ""))
                return Failed("the program ended during the warm-up, in the inputs up to " +
                              std::to_string(played));
        }
        Sleep(kSettleMs);
        const long warmedUp = ResidentKilobytes(program->Pid());
        std::printf("resident after %d inputs of warm-up: %.1f MB\n", arguments.warmUp, Megabytes(warmedUp));
        long highest = warmedUp;
        for (int played = arguments.warmUp; played < arguments.inputs; played += arguments.batch)
        {
            if (!Play(std::min(arguments.batch, arguments.inputs - played)))
                return Failed("the program ended in the inputs after " + std::to_string(played));
            const long resident = ResidentKilobytes(program->Pid());
            highest = std::max(highest, resident);
            std::printf("resident after %d inputs: %.1f MB\n",
                        std::min(played + arguments.batch, arguments.inputs), Megabytes(resident));
        }
        Sleep(kSettleMs);
        const long ended = ResidentKilobytes(program->Pid());
        highest = std::max(highest, ended);
        std::printf("resident after %d inputs: %.1f MB (highest after the warm-up %.1f MB)\n",
                    arguments.inputs, Megabytes(ended), Megabytes(highest));
        kill(program->Pid(), SIGTERM);
        const int status = program->Wait(kQuitWaitMs);
        if (status != 0)
            return Failed("the program ended with status " + std::to_string(status) + " after SIGTERM");
        if (arguments.ceilingMb > 0 && highest > arguments.ceilingMb * 1024)
        {
            char why[120];
            std::snprintf(why, sizeof why,
                          "resident memory reached %.1f MB after the warm-up, above the ceiling of %ld MB",
                          Megabytes(highest), arguments.ceilingMb);
            return Failed(why);
        }
        if (const std::string excess = Excess(ended - warmedUp, arguments.growthBoundMb, "at the end");
            !excess.empty())
            return Failed(excess);
        if (const std::string excess = Excess(highest - warmedUp, arguments.peakBoundMb, "at its highest");
            !excess.empty())
            return Failed(excess);
        std::printf("session clean: seed %u, quit with status 0 on SIGTERM\n", arguments.seed);
        return 0;
    }

private:
    bool Start()
    {
        xServer = std::make_unique<XvfbServer>("1400x1000x24");
        if (!xServer->Running())
        {
            Failed("Xvfb did not start");
            return false;
        }
        onlineServer = std::make_unique<ReferenceServer>(ServerSeed());
        folder = testing_support::MakeScratchDir("session");
        played.open(folder + "/played.log");
        const std::string host = "\"" + onlineServer->HostAndPort() + "\"";
        testing_support::WriteFile(folder + "/gritbox.pref", "{\"Servers\": {\"Main\": " + host +
                                                                 ", \"Static\": " + host +
                                                                 ", \"Mod\": " + host + "}, \"Scale\": 1}");
        // The sanitizer build checks the program's leaks too; those of outside libraries are known.
        const std::string suppressions = folder + "/leaks.supp";
        testing_support::WriteFile(suppressions, std::string(__lsan_default_suppressions()));
        std::vector<std::string> command = arguments.wrapper;
        command.insert(command.end(), {arguments.program, "ddir", folder});
        program = std::make_unique<BackgroundProgram>(
            command, BackgroundProgram::Environment{{"DISPLAY", xServer->Display()},
                                                    {"SDL_VIDEODRIVER", "x11"},
                                                    {"SDL_AUDIODRIVER", "dummy"},
                                                    // A new video mode is centred otherwise, and the
                                                    // inputs are for a window at the screen's corner.
                                                    {"SDL_VIDEO_WINDOW_POS", "0,0"},
                                                    {"HOME", folder},
                                                    {"LSAN_OPTIONS", "suppressions=" + suppressions}});
        if (!WaitForWindow())
        {
            Failed("the window did not appear");
            return false;
        }
        Sleep(kSettleMs);
        return true;
    }

    bool WaitForWindow()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWindowWaitMs);
        while (std::chrono::steady_clock::now() < deadline && !program->Finished())
        {
            if (XdoTool("search --onlyvisible --name '^The Gritbox$'") == 0)
                return true;
            Sleep(100);
        }
        return false;
    }

    int XdoTool(const std::string& command)
    {
        return testing_support::RunCommand("DISPLAY=" + xServer->Display() + " xdotool " + command +
                                           " >/dev/null 2>&1");
    }

    // Plays count inputs; false when the program is no longer running afterwards.
    // Plays count inputs, then the extra script; false when the program is no longer running afterwards.
    // The next inputs are for the scale the window then has.
    bool Play(int count, const std::string& extra = "")
    {
        std::string script;
        for (int i = 0; i < count; i++)
        {
            const std::string next = input.Next();
            played << "# input " << inputsPlayed++ << "\n" << next;
            script += next;
        }
        played << extra;
        played.flush();
        const std::string path = folder + "/input.xdo";
        testing_support::WriteFile(path, script + extra);
        XdoTool(path);
        if (arguments.picturesFrom >= 0 && inputsPlayed > arguments.picturesFrom)
            testing_support::RunCommand("DISPLAY=" + xServer->Display() + " import -window root " + folder +
                                        "/after-input-" + std::to_string(inputsPlayed - 1) + ".png");
        input.SetScale(WindowScale());
        return !program->Finished();
    }

    // 2 while the window is twice the canvas wide, else 1.
    int WindowScale()
    {
        std::string geometry;
        testing_support::RunCommand(
            "DISPLAY=" + xServer->Display() +
                " xdotool search --onlyvisible --name '^The Gritbox$' getwindowgeometry",
            &geometry);
        const size_t size = geometry.find("Geometry: ");
        return size != std::string::npos && std::atoi(geometry.c_str() + size + 10) >= 2 * kCanvasWidth ? 2
                                                                                                        : 1;
    }

    // Why growth (kilobytes) over the warm-up's figure breaks the bound (megabytes, 0 for none); empty
    // when it does not.
    static std::string Excess(long growth, long boundMb, const char* when)
    {
        if (boundMb <= 0 || growth <= boundMb * 1024)
            return "";
        char text[160];
        std::snprintf(text, sizeof text,
                      "resident memory %s was %.1f MB above its figure after the warm-up, "
                      "more than the bound of %ld MB",
                      when, Megabytes(growth), boundMb);
        return text;
    }

    int Failed(const std::string& why)
    {
        std::fprintf(stderr, "session failed (seed %u): %s\n", arguments.seed, why.c_str());
        if (program && program->Finished())
            std::fprintf(stderr, "the program ended with status %d; its errors:\n%s\n", program->Wait(0),
                         program->Errors().c_str());
        return 1;
    }

    const Arguments arguments;
    RandomInput input;
    std::unique_ptr<XvfbServer> xServer;
    std::unique_ptr<ReferenceServer> onlineServer;
    std::unique_ptr<BackgroundProgram> program;
    std::string folder;
    // Every input of the session, numbered, for a person replaying a failure.
    std::ofstream played;
    int inputsPlayed = 0;
};
} // namespace

int main(int argc, char** argv)
{
    // The figures show as they come, also in a log.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Arguments arguments;
    if (!ReadArguments(argc, argv, &arguments))
    {
        std::fprintf(stderr,
                     "usage: %s [--seed N] [--inputs N] [--warm-up N] [--ceiling-mb MB] [--growth-bound-mb "
                     "MB] [--peak-bound-mb MB] "
                     "[--batch N] [--pictures-from N] [--program PATH] [--wrap COMMAND]...\n",
                     argv[0]);
        return 1;
    }
    return Session(arguments).Run();
}
