#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "ScriptedHttpServer.h"
#include "support/BackgroundProgram.h"
#include "support/TestSupport.h"

extern "C" const char* __lsan_default_suppressions();

namespace
{
using testing_support::BackgroundProgram;
using testing_support::XvfbServer;

constexpr int kBoundMs = 15000;
constexpr int kCloseRetryMs = 250;
constexpr char kTitle[] = "The Gritbox";

// Windows come and go while the test looks for the program's: a window gone between two requests is
// not a failure, so Xlib's errors are ignored (each call's result says whether it worked).
int IgnoreXError(Display*, XErrorEvent*)
{
    return 0;
}

// A loopback port that refuses every connection: bound, so that nothing else takes it, but never
// listening. The program's servers point here, so that it asks no one outside the machine.
class RefusingPort
{
public:
    RefusingPort()
    {
        socketFd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (socketFd >= 0 && bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port = ntohs(address.sin_port);
    }
    ~RefusingPort()
    {
        if (socketFd >= 0)
            close(socketFd);
    }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;

    std::string HostAndPort() const { return "127.0.0.1:" + std::to_string(port); }

private:
    int socketFd = -1;
    int port = 0;
};

// A preferences file whose servers all refuse, with more members of the JSON object after them.
std::string PreferencesWith(const RefusingPort& servers, const std::string& members = "")
{
    const std::string host = "\"" + servers.HostAndPort() + "\"";
    return "{\"Servers\": {\"Main\": " + host + ", \"Static\": " + host + ", \"Mod\": " + host + "}" +
           (members.empty() ? "" : ", " + members) + "}";
}

// The program started on a private X server with SDL's X11 driver, in a data folder of its own, and a
// connection of the test's own to find and close its window.
class ProgramWindowTest : public ::testing::Test
{
protected:
    std::unique_ptr<XvfbServer> server;
    std::unique_ptr<BackgroundProgram> program;
    Display* display = nullptr;
    RefusingPort servers;
    std::string dataFolder = testing_support::MakeScratchDir("program");

    void StartOn(const std::string& screen, std::vector<std::string> arguments = {},
                 const std::string& executable = GRITBOX_PROGRAM)
    {
        server = std::make_unique<XvfbServer>(screen);
        ASSERT_TRUE(server->Running()) << "Xvfb did not start";
        XSetErrorHandler(IgnoreXError);
        display = XOpenDisplay(server->Display().c_str());
        ASSERT_NE(display, nullptr);
        // The sanitizer build checks the program's leaks too; those of outside libraries are known.
        const std::string suppressions = dataFolder + "/../leaks-" + std::to_string(getpid()) + ".supp";
        testing_support::WriteFile(suppressions, std::string(__lsan_default_suppressions()));
        arguments.insert(arguments.begin(), {executable, "ddir", dataFolder});
        program = std::make_unique<BackgroundProgram>(
            arguments, BackgroundProgram::Environment{{"DISPLAY", server->Display()},
                                                      {"SDL_VIDEODRIVER", "x11"},
                                                      {"LSAN_OPTIONS", "suppressions=" + suppressions}});
    }

    void TearDown() override
    {
        if (display)
            XCloseDisplay(display);
    }

    static Window FindNamed(Display* display, Window window)
    {
        char* name = nullptr;
        if (XFetchName(display, window, &name) && name)
        {
            const bool found = std::strcmp(name, kTitle) == 0;
            XFree(name);
            if (found)
                return window;
        }
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        Window found = 0;
        if (XQueryTree(display, window, &root, &parent, &children, &count))
        {
            for (unsigned i = 0; i < count && !found; i++)
                found = FindNamed(display, children[i]);
            if (children)
                XFree(children);
        }
        return found;
    }

    // The program's window once it is shown; 0 when it does not appear in time.
    Window WaitForWindow()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBoundMs);
        while (std::chrono::steady_clock::now() < deadline && !program->Finished())
        {
            XWindowAttributes attributes{};
            const Window window = FindNamed(display, DefaultRootWindow(display));
            if (window && XGetWindowAttributes(display, window, &attributes) &&
                attributes.map_state == IsViewable)
                return window;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return 0;
    }

    std::pair<int, int> SizeOf(Window window)
    {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display, window, &attributes))
            return {0, 0};
        return {attributes.width, attributes.height};
    }

    // Whether anything but black is shown in the window.
    bool ShowsAPicture(Window window)
    {
        const auto [width, height] = SizeOf(window);
        XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
        if (!image)
            return false;
        bool drawn = false;
        for (int y = 0; y < height && !drawn; y += 2)
            for (int x = 0; x < width && !drawn; x += 2)
                drawn = (XGetPixel(image, x, y) & 0xFFFFFF) != 0;
        XDestroyImage(image);
        return drawn;
    }

    // Waits until the window shows a picture (shown true) or is all black again; false after the bound.
    bool WaitUntilShown(Window window, bool shown)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBoundMs);
        while (ShowsAPicture(window) != shown)
        {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    // The pixels of a rectangle in the middle of the window.
    std::vector<unsigned long> MiddleOf(Window window)
    {
        const auto [width, height] = SizeOf(window);
        std::vector<unsigned long> pixels;
        XImage* image =
            XGetImage(display, window, width / 2 - 100, height / 2 - 40, 200, 80, AllPlanes, ZPixmap);
        if (!image)
            return pixels;
        for (int y = 0; y < 80; y++)
            for (int x = 0; x < 200; x++)
                pixels.push_back(XGetPixel(image, x, y));
        XDestroyImage(image);
        return pixels;
    }

    // Waits until the middle of the window shows the same picture twice in a row, 100 ms apart, and keeps
    // it in middle; false after the bound.
    bool WaitUntilSteady(Window window, std::vector<unsigned long>& middle)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBoundMs);
        middle = MiddleOf(window);
        while (std::chrono::steady_clock::now() < deadline)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            std::vector<unsigned long> again = MiddleOf(window);
            if (!again.empty() && again == middle)
                return true;
            middle = std::move(again);
        }
        return false;
    }

    // Waits until the middle of the window shows something else than before; false after the bound.
    bool WaitUntilMiddleDiffers(Window window, const std::vector<unsigned long>& before)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBoundMs);
        while (MiddleOf(window) == before)
        {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    // How many pixels of the field (the window's top-left 612 x 384 at scale 1) are clearly blue.
    int BlueFieldPixels(Window window)
    {
        XImage* image = XGetImage(display, window, 0, 0, 612, 384, AllPlanes, ZPixmap);
        if (!image)
            return 0;
        int count = 0;
        for (int y = 0; y < 384; y++)
        {
            for (int x = 0; x < 612; x++)
            {
                const unsigned long pixel = XGetPixel(image, x, y);
                const int red = static_cast<int>((pixel >> 16) & 0xFF);
                const int green = static_cast<int>((pixel >> 8) & 0xFF);
                const int blue = static_cast<int>(pixel & 0xFF);
                count += blue > 120 && blue > red + 60 && blue > green + 60;
            }
        }
        XDestroyImage(image);
        return count;
    }

    // How many pixels of the field show the crash screen's blue blended over the black of an empty field.
    int PanelOverBlackPixels(Window window)
    {
        XImage* image = XGetImage(display, window, 0, 0, 612, 384, AllPlanes, ZPixmap);
        if (!image)
            return 0;
        const int expected[] = {17 * 210 / 255, 114 * 210 / 255, 169 * 210 / 255};
        int count = 0;
        for (int y = 0; y < 384; y++)
        {
            for (int x = 0; x < 612; x++)
            {
                const unsigned long pixel = XGetPixel(image, x, y);
                const int shown[] = {static_cast<int>((pixel >> 16) & 0xFF),
                                     static_cast<int>((pixel >> 8) & 0xFF), static_cast<int>(pixel & 0xFF)};
                bool matches = true;
                for (int channel = 0; channel < 3; channel++)
                    matches = matches && std::abs(shown[channel] - expected[channel]) <= 2;
                count += matches;
            }
        }
        XDestroyImage(image);
        return count;
    }

    // Closes the window as a player does, again while the program is still opening its video mode (SDL
    // drops the events that arrive then), and returns the exit status.
    int CloseAndWait(Window window)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBoundMs);
        while (std::chrono::steady_clock::now() < deadline)
        {
            RequestClose(window);
            if (const int status = program->Wait(kCloseRetryMs); status >= 0)
                return status;
        }
        return -1;
    }

    // What a window manager sends when the player clicks the window's close button.
    void RequestClose(Window window)
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
        XFlush(display);
    }

    // The stored preference, read by Python's own JSON reader.
    std::string StoredPreference(const std::string& key)
    {
        std::string output;
        testing_support::RunPython("import json, sys\nprint(json.load(open(sys.argv[1]))[sys.argv[2]])",
                                   {dataFolder + "/gritbox.pref", key}, &output);
        return output;
    }
};

TEST_F(ProgramWindowTest, ShowsItsWindowAndQuitsWhenClosedWritingThePreferences)
{
    testing_support::WriteFile(dataFolder + "/gritbox.pref", PreferencesWith(servers, "\"Scale\": 1"));
    StartOn("1920x1080x24");
    const Window window = WaitForWindow();
    ASSERT_NE(window, 0u) << program->Errors();
    EXPECT_EQ(SizeOf(window), std::make_pair(629, 424));
    EXPECT_EQ(CloseAndWait(window), 0) << program->Errors();
    EXPECT_EQ(StoredPreference("Scale"), "1\n");
}

TEST_F(ProgramWindowTest, AScaleArgumentOfThreeIsStoredButTheWindowOpensAtOne)
{
    testing_support::WriteFile(dataFolder + "/gritbox.pref", PreferencesWith(servers));
    StartOn("1280x1024x24", {"scale:3"});
    const Window window = WaitForWindow();
    ASSERT_NE(window, 0u) << program->Errors();
    EXPECT_EQ(SizeOf(window), std::make_pair(629, 424));
    EXPECT_EQ(CloseAndWait(window), 0) << program->Errors();
    // At exit the scale in force is stored over the one asked for.
    EXPECT_EQ(StoredPreference("Scale"), "1\n");
}

TEST_F(ProgramWindowTest, AFirstRunOnALargeDesktopOpensAtScaleTwoAndAsksWhetherToKeepIt)
{
    // A first run has no preferences file to name the servers: the client reaches them through a proxy
    // that refuses.
    StartOn("1920x1080x24", {"proxy:" + servers.HostAndPort()});
    const Window window = WaitForWindow();
    ASSERT_NE(window, 0u) << program->Errors();
    EXPECT_EQ(SizeOf(window), std::make_pair(1258, 848));
    // The question comes after the first frame, in the middle of the window; the game under it stands
    // still while it is shown.
    ASSERT_TRUE(WaitUntilShown(window, true));
    std::vector<unsigned long> asked;
    ASSERT_TRUE(WaitUntilSteady(window, asked));
    testing_support::RunCommand("DISPLAY=" + server->Display() + " import -window root " +
                                testing_support::ArtifactPath("large-screen-prompt.png"));
    // Without a window manager the keyboard follows the pointer.
    testing_support::RunCommand("DISPLAY=" + server->Display() + " xdotool mousemove 600 400 key Return");
    ASSERT_TRUE(WaitUntilMiddleDiffers(window, asked));
    EXPECT_EQ(CloseAndWait(window), 0) << program->Errors();
    EXPECT_EQ(StoredPreference("Scale"), "2\n");
}

TEST_F(ProgramWindowTest, ASaveFileThatCannotBeOpenedIsReportedInABoxAndTheProgramGoesOn)
{
    testing_support::WriteFile(dataFolder + "/gritbox.pref", PreferencesWith(servers, "\"Scale\": 1"));
    testing_support::WriteFile(dataFolder + "/damaged.gbs", "OGS2 certainly not a field");
    StartOn("1280x1024x24", {"open", "damaged.gbs"});
    const Window window = WaitForWindow();
    ASSERT_NE(window, 0u) << program->Errors();
    // Until the game window is drawn, the error box is all the picture there is.
    ASSERT_TRUE(WaitUntilShown(window, true));
    testing_support::RunCommand("DISPLAY=" + server->Display() + " import -window root " +
                                testing_support::ArtifactPath("damaged-save-error.png"));
    EXPECT_EQ(CloseAndWait(window), 0) << program->Errors();
}

TEST(ProgramStartTest, VideoThatCannotStartEndsTheProgramWithAClearMessage)
{
    const std::string dataFolder = testing_support::MakeScratchDir("novideo");
    const RefusingPort servers;
    testing_support::WriteFile(dataFolder + "/gritbox.pref", PreferencesWith(servers));
    BackgroundProgram program({GRITBOX_PROGRAM, "ddir", dataFolder},
                              {{"SDL_VIDEODRIVER", "no-such-driver"}, {"DISPLAY", ""}});
    EXPECT_EQ(program.Wait(kBoundMs), 1);
    EXPECT_NE(program.Errors().find("Initializing SDL: "), std::string::npos) << program.Errors();
}

TEST_F(ProgramWindowTest, AFaultOnAWorkerThreadShowsTheCrashScreenUntilTheWindowIsClosedWithStatus255)
{
    testing_support::WriteFile(dataFolder + "/gritbox.pref", PreferencesWith(servers, "\"Scale\": 1"));
    const std::string trigger = dataFolder + "/../fault-" + std::to_string(getpid());
    StartOn("1280x1024x24", {trigger}, FAULTING_PROGRAM);
    const Window window = WaitForWindow();
    ASSERT_NE(window, 0u) << program->Errors();
    ASSERT_TRUE(WaitUntilShown(window, true));
    testing_support::WriteFile(trigger, std::string());
    // Most of the empty field turns blue; the HUD and the panel's texts take the rest.
    constexpr int kMostOfTheField = 612 * 384 * 3 / 4;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBoundMs);
    while (PanelOverBlackPixels(window) < kMostOfTheField && std::chrono::steady_clock::now() < deadline &&
           !program->Finished())
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    testing_support::RunCommand("DISPLAY=" + server->Display() + " import -window root " +
                                testing_support::ArtifactPath("worker-fault-crash-screen.png"));
    EXPECT_GE(PanelOverBlackPixels(window), kMostOfTheField) << program->Errors();
    EXPECT_EQ(CloseAndWait(window), 255) << program->Errors();
    EXPECT_NE(program->Errors().find("ERROR: Memory read/write error"), std::string::npos)
        << program->Errors();
}

// Writes killed midway in an earlier run left their temporary files; one whose writer still runs is
// another copy of the program writing at this moment.
TEST(ProgramStartTest, TemporaryFilesOfKilledWritesAreRemovedAtStart)
{
    const std::string dataFolder = testing_support::MakeScratchDir("leftovers");
    const RefusingPort servers;
    testing_support::WriteFile(dataFolder + "/gritbox.pref", PreferencesWith(servers));
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    const std::string ended = std::to_string(child);
    ASSERT_EQ(mkdir((dataFolder + "/Saves").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((dataFolder + "/stamps").c_str(), 0755), 0);
    const std::string leftovers[] = {"/.tmp-" + ended + "-0", "/Saves/.tmp-" + ended + "-1",
                                     "/stamps/.tmp-" + ended + "-2"};
    for (const std::string& name : leftovers)
        testing_support::WriteFile(dataFolder + name, "half written");
    const std::string running = dataFolder + "/Saves/.tmp-1-0";
    testing_support::WriteFile(running, "being written");
    BackgroundProgram program({GRITBOX_PROGRAM, "ddir", dataFolder},
                              {{"SDL_VIDEODRIVER", "no-such-driver"}, {"DISPLAY", ""}});
    EXPECT_EQ(program.Wait(kBoundMs), 1) << program.Errors();
    for (const std::string& name : leftovers)
        EXPECT_FALSE(std::filesystem::exists(dataFolder + name)) << name;
    EXPECT_TRUE(std::filesystem::exists(running));
    EXPECT_TRUE(std::filesystem::exists(dataFolder + "/gritbox.pref"));
}
// A symbolic link loop cannot be read even by root. The player is told in a box over the game, and the
// settings in the file survive the exit.
TEST_F(ProgramWindowTest, APreferencesFileThatCannotBeReadIsReportedAndNotWrittenOver)
{
    const std::string preferences = dataFolder + "/gritbox.pref";
    ASSERT_EQ(symlink("gritbox.pref", preferences.c_str()), 0);
    // Without readable preferences the servers are not known: the client reaches them through a proxy
    // that refuses.
    StartOn("1280x1024x24", {"proxy:" + servers.HostAndPort()});
    const Window window = WaitForWindow();
    ASSERT_NE(window, 0u) << program->Errors();
    ASSERT_TRUE(WaitUntilShown(window, true));
    testing_support::RunCommand("DISPLAY=" + server->Display() + " import -window root " +
                                testing_support::ArtifactPath("unreadable-preferences.png"));
    EXPECT_EQ(CloseAndWait(window), 0) << program->Errors();
    char target[64] = {};
    EXPECT_GT(readlink(preferences.c_str(), target, sizeof target - 1), 0) << "the link is left";
    EXPECT_STREQ(target, "gritbox.pref");
    EXPECT_NE(program->Errors().find("leaving the file as it is"), std::string::npos) << program->Errors();
}

TEST_F(ProgramWindowTest, APlayerPaintsWaterOntoTheFieldWithTheMouse)
{
    testing_support::WriteFile(dataFolder + "/gritbox.pref", PreferencesWith(servers, "\"Scale\": 1"));
    StartOn("1280x1024x24");
    const Window window = WaitForWindow();
    ASSERT_NE(window, 0u) << program->Errors();
    ASSERT_TRUE(WaitUntilShown(window, true));
    const int before = BlueFieldPixels(window);
    // Water is the left button's tool on a new field: a stroke across the middle of the field.
    testing_support::RunCommand("DISPLAY=" + server->Display() +
                                " xdotool mousemove 250 150 mousedown 1 mousemove 280 160 mousemove 310 170"
                                " mousemove 340 180 mousemove 370 190 mouseup 1");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBoundMs);
    while (BlueFieldPixels(window) < before + 200 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    testing_support::RunCommand("DISPLAY=" + server->Display() + " import -window root " +
                                testing_support::ArtifactPath("player-paints-water.png"));
    EXPECT_GE(BlueFieldPixels(window), before + 200) << "no water appeared where the stroke went";
    EXPECT_EQ(CloseAndWait(window), 0) << program->Errors();
}

TEST_F(ProgramWindowTest, ASignInToAServerThatDripsItsReplyLeavesTheWindowDrawingAndSigtermEndsTheProgram)
{
    // A byte a second, for minutes: neither the idle time-out nor the reply's end comes soon.
    ScriptedExchange drip = ScriptedExchange::ForPath(
        "/Login.json", "HTTP/1.1 200 OK\r\nContent-Length: 300\r\n\r\n" + std::string(300, ' '));
    drip.drip = 1.0;
    ScriptedHttpServer mainServer({drip});
    const std::string refusing = "\"" + servers.HostAndPort() + "\"";
    testing_support::WriteFile(dataFolder + "/gritbox.pref",
                               "{\"Scale\": 1, \"Servers\": {\"Main\": \"" + mainServer.HostAndPort() +
                                   "\", \"Static\": " + refusing + ", \"Mod\": " + refusing + "}}");
    StartOn("1280x1024x24");
    const Window window = WaitForWindow();
    ASSERT_NE(window, 0u) << program->Errors();
    ASSERT_TRUE(WaitUntilShown(window, true));
    // The sign-in button in the bottom bar, then the name, the password and Return in its window.
    testing_support::RunCommand("DISPLAY=" + server->Display() +
                                " xdotool mousemove 520 415 click 1 sleep 0.5 type alice");
    testing_support::RunCommand("DISPLAY=" + server->Display() + " xdotool key Tab type wonderland");
    testing_support::RunCommand("DISPLAY=" + server->Display() + " xdotool key Return");
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBoundMs);
    while (mainServer.RequestPaths().empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(mainServer.RequestPaths(), std::vector<std::string>{"/Login.json"}) << program->Errors();

    // The window grows to show "Logging in...": it draws while the server drips.
    std::vector<unsigned long> middle;
    ASSERT_TRUE(WaitUntilSteady(window, middle));
    testing_support::RunCommand("DISPLAY=" + server->Display() + " import -window root " +
                                testing_support::ArtifactPath("sign-in-while-server-drips.png"));
    const auto signalled = std::chrono::steady_clock::now();
    ASSERT_EQ(kill(program->Pid(), SIGTERM), 0);
    EXPECT_EQ(program->Wait(kBoundMs), 0) << program->Errors();
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - signalled).count(), 10.0);
}

// What the player does to open one screen over the game, as xdotool commands at scale 1.
struct OpenScreen
{
    const char* name;
    const char* input;
};

// Every screen the game leads to, and the boxes that show themselves, open when SIGTERM ends the game.
constexpr OpenScreen kOpenScreens[] = {
    {"SimulationOptions", "mousemove 588 415 click 1"},
    {"RenderOptions", "mousemove 604 415 click 1"},
    {"OnlineSearch", "mousemove 9 415 click 1"},
    {"LocalSaves", "mousemove 9 415 keydown ctrl click 1 keyup ctrl"},
    {"StampBrowser", "mousemove 300 200 key k"},
    {"ElementSearch", "mousemove 300 200 key e"},
    {"Console", "mousemove 300 200 key grave"},
    {"SignIn", "mousemove 520 415 click 1"},
    {"LocalSaveWindow", "mousemove 80 415 click 1"},
    {"QuitPrompt", "mousemove 300 200 key Escape"},
    {"OptionsUnderAnError", "mousemove 588 415 click 1 sleep 0.5 mousemove 180 256 click 1"},
};

void PrintTo(const OpenScreen& screen, std::ostream* out)
{
    *out << screen.name;
}

class ProgramQuitTest : public ProgramWindowTest, public ::testing::WithParamInterface<OpenScreen>
{
};

// SIGTERM asks the game to quit as closing its window does; whatever is open, shutdown deletes every
// window once, and the program ends with status 0 (in the sanitizer build, also with no report).
TEST_P(ProgramQuitTest, QuitsCleanlyOnSigtermWithTheScreenOpen)
{
    // A small desktop: the large-screen switch of the options gives an error box instead.
    testing_support::WriteFile(dataFolder + "/gritbox.pref", PreferencesWith(servers, "\"Scale\": 1"));
    StartOn("1024x768x24");
    const Window window = WaitForWindow();
    ASSERT_NE(window, 0u) << program->Errors();
    ASSERT_TRUE(WaitUntilShown(window, true));
    std::vector<unsigned long> before;
    ASSERT_TRUE(WaitUntilSteady(window, before));
    testing_support::RunCommand("DISPLAY=" + server->Display() + " xdotool " + GetParam().input);
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    kill(program->Pid(), SIGTERM);
    EXPECT_EQ(program->Wait(kBoundMs), 0) << program->Errors();
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ProgramQuitTest, ::testing::ValuesIn(kOpenScreens),
                         [](const ::testing::TestParamInfo<OpenScreen>& info) { return info.param.name; });

} // namespace
