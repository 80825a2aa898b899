/*
 * Runs X11Clipboard against a real X server, with xclip processes and plain Xlib connections
 * playing the other programs. Requests from outside are answered only while this program handles
 * its events, so a test that expects an answer must keep polling SDL and passing the events to
 * DispatchEvent. The server is shared by the suite, while SDL, its window and the clipboard are
 * set up anew for each test.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <X11/Xlib.h>
#include <chrono>
#include <memory>
#include <string>

#include "EventLog.h"
#include "RecordingWindow.h"
#include "UiHarness.h"
#include "app/frame/InputDispatch.h"
#include "app/frame/PlatformState.h"
#include "app/frame/X11Clipboard.h"
#include "support/BackgroundProgram.h"
#include "support/TestSupport.h"

namespace
{
using testing_support::BackgroundProgram;
using testing_support::ScopedEnvironment;
using testing_support::XvfbServer;

// Bounds the waits for xclip, both for it to finish and for it to take the selection, so that a
// stuck process fails a test instead of hanging it.
constexpr int kProgramBoundMs = 5000;

// A real X server, SDL's X11 driver with the program's window open on it, and the clipboard prepared
// and installed as the program does at start-up.
class X11ClipboardTest : public ::testing::Test
{
protected:
    static std::unique_ptr<XvfbServer> server;

    static void SetUpTestSuite() { server = std::make_unique<XvfbServer>(); }
    static void TearDownTestSuite() { server.reset(); }

    // Kept as members so that both settings outlast SDL_Quit in TearDown; they are destroyed with
    // the fixture, after it.
    std::unique_ptr<ScopedEnvironment> display;
    std::unique_ptr<ScopedEnvironment> driver;
    X11Clipboard clipboard;

    void SetUp() override
    {
        ASSERT_TRUE(server->Running()) << "Xvfb did not start";
        // SDL reads both variables in SDL_Init, so they are set first. A failed assertion here
        // makes gtest skip the test body but still run TearDown.
        display = std::make_unique<ScopedEnvironment>("DISPLAY", server->Display());
        driver = std::make_unique<ScopedEnvironment>("SDL_VIDEODRIVER", "x11");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_NE(SDL_SetVideoMode(629, 424, 32, 0), nullptr) << SDL_GetError();
        ASSERT_TRUE(clipboard.Prepare());
        Platform().clipboard = &clipboard;
    }

    void TearDown() override
    {
        // The clipboard is a member and ends with the fixture, while the platform state lives on
        // and would keep a dangling pointer.
        Platform().clipboard = nullptr;
        SDL_Quit();
    }

    // Keeps the program's events flowing, as the frame loop does, until the other program has ended.
    static int ServeUntilDone(BackgroundProgram& program)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kProgramBoundMs);
        while (!program.Finished() && std::chrono::steady_clock::now() < deadline)
        {
            SDL_Event event;
            while (SDL_PollEvent(&event))
                DispatchEvent(event);
            // Gives the other program time to run instead of spinning on an empty queue.
            SDL_Delay(1);
        }
        // The loop above has done the waiting, so Wait is given no time of its own.
        return program.Wait(0);
    }

    // The process blocks until the selection's owner answers, so when that owner is this program
    // the caller must go on with ServeUntilDone.
    BackgroundProgram PasteElsewhere(const std::string& target)
    {
        return BackgroundProgram({"xclip", "-selection", "clipboard", "-o", "-t", target},
                                 {{"DISPLAY", server->Display()}});
    }

    // Another program takes the selection with the text and serves one request.
    void CopyElsewhere(const std::string& text, std::unique_ptr<BackgroundProgram>& program)
    {
        // A connection of its own watches the selection, apart from the one SDL uses.
        Display* observer = XOpenDisplay(server->Display().c_str());
        ASSERT_NE(observer, nullptr);
        const Atom clipboardAtom = XInternAtom(observer, "CLIPBOARD", False);
        // Read before xclip starts, because a changed owner is the sign that it has taken over.
        const Window before = XGetSelectionOwner(observer, clipboardAtom);
        // With -quiet xclip stays in the foreground, so its exit can be waited for, and with
        // -loops 1 it exits after one request. A test can therefore paste this text once.
        program = std::make_unique<BackgroundProgram>(
            std::vector<std::string>{"xclip", "-selection", "clipboard", "-i", "-quiet", "-loops", "1"},
            BackgroundProgram::Environment{{"DISPLAY", server->Display()}}, text);
        // A started process does not own the selection yet; a paste made too early would still
        // find the former owner.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kProgramBoundMs);
        while (XGetSelectionOwner(observer, clipboardAtom) == before &&
               std::chrono::steady_clock::now() < deadline)
            SDL_Delay(1);
        EXPECT_NE(XGetSelectionOwner(observer, clipboardAtom), before) << "xclip never took the clipboard";
        XCloseDisplay(observer);
    }
};

std::unique_ptr<XvfbServer> X11ClipboardTest::server;

// STRING gives the same bytes as UTF8_STRING, the two-byte \xc3\xa9 included. TARGETS comes out as
// one name per line.
TEST_F(X11ClipboardTest, CopiedTextReachesOtherProgramsForEveryTextTargetAndTargetsListsThem)
{
    const std::string text = "Grit \xc3\xa9 box";
    clipboard.SetClipboardText(text);
    // The text is offered with its terminating zero byte, which xclip passes on as it is.
    const struct
    {
        const char* target;
        std::string output;
    } cases[] = {
        {"UTF8_STRING", text + '\0'},
        {"STRING", text + '\0'},
        {"TARGETS", "TARGETS\nSTRING\nUTF8_STRING\n"},
    };
    for (const auto& row : cases)
    {
        BackgroundProgram paste = PasteElsewhere(row.target);
        EXPECT_EQ(ServeUntilDone(paste), 0) << row.target << ": " << paste.Errors();
        EXPECT_EQ(paste.Output(), row.output) << row.target;
    }
}

// The refusal shows as a failing exit status and no output from xclip.
TEST_F(X11ClipboardTest, ARequestForAnotherTargetIsRefused)
{
    clipboard.SetClipboardText("plain");
    BackgroundProgram paste = PasteElsewhere("image/png");
    EXPECT_NE(ServeUntilDone(paste), 0);
    EXPECT_EQ(paste.Output(), "");
}

TEST_F(X11ClipboardTest, OwnTextComesBackUnchangedAndCutAtAZeroByte)
{
    clipboard.SetClipboardText("copied [here]");
    EXPECT_EQ(clipboard.GetClipboardText(), "copied [here]");
    // The length of 12 is 6 + 1 + 5. Without it the string would be built only up to the zero byte
    // and the cut would go untested.
    clipboard.SetClipboardText(std::string("before\0after", 12));
    EXPECT_EQ(clipboard.GetClipboardText(), "before");
}

// X reports an error for an answer that cannot be stored: a requestor window gone before the answer, or
// an old-style request that names no property. Neither may end the program, and the clipboard goes on.
TEST_F(X11ClipboardTest, RequestsThatCannotBeAnsweredAreDroppedAndTheClipboardGoesOn)
{
    clipboard.SetClipboardText("still offered");
    Display* requestor = XOpenDisplay(server->Display().c_str());
    ASSERT_NE(requestor, nullptr);
    const Atom clipboardAtom = XInternAtom(requestor, "CLIPBOARD", False);
    const Atom utf8StringAtom = XInternAtom(requestor, "UTF8_STRING", False);
    const Atom property = XInternAtom(requestor, "PASTED", False);
    const struct
    {
        const char* request;
        Atom property;
        bool windowGone;
    } cases[] = {
        {"from a window destroyed at once", property, true},
        {"naming no property", None, false},
    };
    for (const auto& row : cases)
    {
        const Window window =
            XCreateSimpleWindow(requestor, DefaultRootWindow(requestor), 0, 0, 1, 1, 0, 0, 0);
        XConvertSelection(requestor, clipboardAtom, utf8StringAtom, row.property, window, CurrentTime);
        // Destroyed straight after the request, so the window is gone by the time the clipboard
        // gets to answer it.
        if (row.windowGone)
            XDestroyWindow(requestor, window);
        // Sends the buffered requests and waits until the server has handled them, before the
        // clipboard's side starts polling.
        XSync(requestor, False);
        // X errors arrive later than the call that caused them, so the events are served for a
        // while before the check.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        while (std::chrono::steady_clock::now() < until)
        {
            SDL_Event event;
            while (SDL_PollEvent(&event))
                DispatchEvent(event);
            SDL_Delay(1);
        }
        EXPECT_EQ(clipboard.GetClipboardText(), "still offered") << row.request;
        if (!row.windowGone)
            XDestroyWindow(requestor, window);
    }
    XCloseDisplay(requestor);
}

TEST_F(X11ClipboardTest, TextCopiedElsewhereIsPastedAndOurOfferIsForgotten)
{
    clipboard.SetClipboardText("ours");
    std::unique_ptr<BackgroundProgram> copier;
    CopyElsewhere("theirs\nand more", copier);
    EXPECT_EQ(clipboard.GetClipboardText(), "theirs\nand more");
    EXPECT_EQ(clipboard.OfferedText(), "");
    // The paste above was the single request xclip serves, so it now ends by itself with status 0.
    EXPECT_EQ(copier->Wait(kProgramBoundMs), 0);
}

TEST_F(X11ClipboardTest, NoOwnerGivesTheEmptyTextAtOnce)
{
    clipboard.SetClipboardText("dropped");
    Display* other = XOpenDisplay(server->Display().c_str());
    ASSERT_NE(other, nullptr);
    // Setting the owner to None takes the selection away from the clipboard without giving it to
    // another window.
    XSetSelectionOwner(other, XInternAtom(other, "CLIPBOARD", False), None, CurrentTime);
    XSync(other, False);
    XCloseDisplay(other);
    EXPECT_EQ(clipboard.GetClipboardText(), "");
}

TEST_F(X11ClipboardTest, AnOwnerThatNeverAnswersEndsThePasteAtTheBound)
{
    Display* silent = XOpenDisplay(server->Display().c_str());
    ASSERT_NE(silent, nullptr);
    // The window owns the selection, but nothing reads this connection's events, so a request to
    // it stays unanswered. The connection is closed only after the paste, because closing it would
    // destroy the window and end the ownership.
    const Window silentWindow = XCreateSimpleWindow(silent, DefaultRootWindow(silent), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(silent, XInternAtom(silent, "CLIPBOARD", False), silentWindow, CurrentTime);
    XSync(silent, False);

    // A second clipboard with a bound of 50 ms, so the test need not sit through the fixture's
    // own.
    X11Clipboard shortWait(50);
    ASSERT_TRUE(shortWait.Prepare());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(shortWait.GetClipboardText(), "");
    const auto waited = std::chrono::steady_clock::now() - start;
    // The clock counts whole milliseconds, so the bound may end up to one short of them.
    EXPECT_GE(waited, std::chrono::milliseconds(48));
    EXPECT_LT(waited, std::chrono::milliseconds(1500));
    XCloseDisplay(silent);
}

// The key is queued before the outer paste and handled while that paste waits. Its handler pastes
// again and gets the empty text, yet the outer paste still returns its own.
TEST_F(X11ClipboardTest, KeysDuringTheWaitReachTheWindowAndAPasteThereGivesNothing)
{
    ui_test::EventLog log;
    ui_test::UiHarness harness;
    harness.Push(new ui_test::RecordingWindow("game", ui::Vec2i(0, 0), ui::Vec2i(629, 424), log));
    ui::Clipboard::Install(&clipboard);
    // A start value other than the empty text tells a handler that never ran from a paste that
    // gave nothing.
    std::string innerPaste = "not run";
    // 118 is both SDLK_v and the character 'v', and the 1 is the control flag.
    log.When("game.KeyDown(118,118,0,1,0)", [&] { innerPaste = ui::GetClipboardText(); });

    clipboard.SetClipboardText("outer paste");
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_v;
    key.key.keysym.unicode = 'v';
    key.key.keysym.mod = KMOD_LCTRL;
    ASSERT_EQ(SDL_PushEvent(&key), 0);
    EXPECT_EQ(ui::GetClipboardText(), "outer paste");
    EXPECT_EQ(innerPaste, "");
    // The installed clipboard belongs to the fixture and must not stay reachable after it.
    ui::Clipboard::Install(nullptr);
}
} // namespace
