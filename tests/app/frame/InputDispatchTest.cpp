/*
 * Feeds hand-built SDL events through DispatchEvent and checks what reaches the window, the cursor
 * position kept in Platform() and whether the window manager goes on running. The recording window
 * writes its calls to the event log as lines such as "w.Down(50,25,1)", so a test compares one
 * list of strings in call order. Taking the log also empties it, so each comparison covers the
 * calls since the last one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventLog.h"
#include "RecordingWindow.h"
#include "ScriptedLoopServices.h"
#include "UiHarness.h"
#include "app/frame/InputDispatch.h"
#include "app/frame/PlatformState.h"

namespace
{
using frame_test::ButtonEvent;
using frame_test::KeyEvent;
using frame_test::MotionEvent;
using frame_test::QuitEvent;
using ui::Vec2i;
using ui_test::EventLog;
using ui_test::RecordingWindow;
using ui_test::UiHarness;
using Lines = std::vector<std::string>;

TEST(MapKeypadKey, KeypadKeysBecomeNavigationKeysOrNothing)
{
    struct Case
    {
        int key;
        int becomes;
    };
    // A result of 0 marks a keypad key with no navigation key here: 0, 3 and 9. The keypad's 5 and
    // Enter, and keys outside the keypad, come back as they went in.
    const Case cases[] = {
        {SDLK_KP0, 0},
        {SDLK_KP1, SDLK_END},
        {SDLK_KP2, SDLK_DOWN},
        {SDLK_KP3, 0},
        {SDLK_KP4, SDLK_LEFT},
        {SDLK_KP5, SDLK_KP5},
        {SDLK_KP6, SDLK_RIGHT},
        {SDLK_KP7, SDLK_HOME},
        {SDLK_KP8, SDLK_UP},
        {SDLK_KP9, 0},
        {SDLK_KP_PERIOD, SDLK_DELETE},
        {SDLK_KP_ENTER, SDLK_KP_ENTER},
        {SDLK_INSERT, SDLK_INSERT},
        {'a', 'a'},
        {0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapKeypadKey(c.key), c.becomes) << "key " << c.key;
}

// The window manager of a UI harness with one full-screen recording window, fed through DispatchEvent.
class DispatchEventTest : public ::testing::Test
{
protected:
    // The order of these members matters: services resets the platform state before the harness
    // and window exist and is destroyed after them, and the log must be there before the window
    // that writes to it.
    frame_test::ScriptedLoopServices services;
    EventLog log;
    UiHarness harness;
    RecordingWindow* window = harness.Push(new RecordingWindow("w", Vec2i(0, 0), Vec2i(629, 424), log));

    // Drops whatever pushing the window may have logged, so that a test sees its own calls alone.
    void SetUp() override { log.Take(); }
};

// The logged numbers are key, character, shift, control and alt. Without a character, keypad 9
// becomes key 0 but the call is still made, and keypad 8 becomes 273, the up arrow. With the
// character '9' (57) the key stays 265. Num Lock, Caps Lock and Meta leave the three flags at 0.
TEST_F(DispatchEventTest, KeysCarryTheirCharacterAndModifiersAndMapTheKeypadOnlyWithoutOne)
{
    DispatchEvent(KeyEvent(SDL_KEYDOWN, SDLK_KP9));
    DispatchEvent(KeyEvent(SDL_KEYUP, SDLK_KP8));
    DispatchEvent(KeyEvent(SDL_KEYDOWN, SDLK_KP9, '9'));
    DispatchEvent(KeyEvent(SDL_KEYDOWN, SDLK_a, 'A', KMOD_RSHIFT));
    DispatchEvent(KeyEvent(SDL_KEYDOWN, SDLK_c, 'c', static_cast<SDLMod>(KMOD_LCTRL | KMOD_RALT)));
    DispatchEvent(KeyEvent(SDL_KEYUP, SDLK_x, 'x', static_cast<SDLMod>(KMOD_NUM | KMOD_CAPS | KMOD_LMETA)));
    EXPECT_EQ(log.Take(),
              (Lines{"w.KeyDown(0,0,0,0,0)", "w.KeyUp(273,0,0,0,0)", "w.KeyDown(265,57,0,0,0)",
                     "w.KeyDown(97,65,1,0,0)", "w.KeyDown(99,99,0,1,1)", "w.KeyUp(120,120,0,0,0)"}));
}

// At a scale of 0.5 the coordinates are halved and the fraction is dropped: 1257 becomes 628 and
// 51 becomes 25. The last number of Down and Up is SDL's button, 1 for left and 3 for right.
TEST_F(DispatchEventTest, MouseCoordinatesAreDividedByTheScaleAndMoveTheCursor)
{
    Platform().inputScale = 0.5f;
    DispatchEvent(MotionEvent(1257, 847));
    EXPECT_EQ(Platform().cursorX, 628);
    EXPECT_EQ(Platform().cursorY, 423);
    DispatchEvent(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 101, 51));
    EXPECT_EQ(Platform().cursorX, 50);
    DispatchEvent(ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 201, 3));
    EXPECT_EQ(Platform().cursorX, 100);
    EXPECT_EQ(Platform().cursorY, 1);
    EXPECT_EQ(log.Take(), (Lines{"w.Move(628,423,628,423)", "w.Down(50,25,1)", "w.Up(100,1,3)"}));
}

// A wheel step arrives as 1 for up or -1 for down, at the place of the press. The release at
// (30,40) adds no line but still sets the cursor.
TEST_F(DispatchEventTest, WheelStepsAreOneCallOnThePressAndReleasesOnlyMoveTheCursor)
{
    DispatchEvent(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_WHEELUP, 10, 20));
    DispatchEvent(ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_WHEELUP, 30, 40));
    EXPECT_EQ(Platform().cursorX, 30);
    EXPECT_EQ(Platform().cursorY, 40);
    DispatchEvent(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_WHEELDOWN, 50, 60));
    DispatchEvent(ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_WHEELDOWN, 70, 80));
    EXPECT_EQ(Platform().cursorX, 70);
    DispatchEvent(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 5, 6));
    DispatchEvent(ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 5, 6));
    EXPECT_EQ(log.Take(), (Lines{"w.Wheel(10,20,1)", "w.Wheel(50,60,-1)", "w.Down(5,6,2)", "w.Up(5,6,2)"}));
}

TEST_F(DispatchEventTest, OtherEventsAreIgnored)
{
    SDL_Event event{};
    for (Uint8 type : {SDL_ACTIVEEVENT, SDL_VIDEORESIZE, SDL_VIDEOEXPOSE, SDL_JOYBUTTONDOWN, SDL_USEREVENT})
    {
        event.type = type;
        DispatchEvent(event);
    }
    EXPECT_TRUE(log.Take().empty());
    EXPECT_TRUE(harness.Manager().Running);
}

// FastQuit ends the run without closing anything, so the dialog is still the current window
// afterwards.
TEST_F(DispatchEventTest, QuitWithFastQuitEndsTheProgramWhateverIsOpen)
{
    RecordingWindow* dialog = harness.Push(new RecordingWindow("d", Vec2i(10, 10), Vec2i(50, 50), log));
    harness.Manager().FastQuit = true;
    DispatchEvent(QuitEvent());
    EXPECT_FALSE(harness.Manager().Running);
    EXPECT_EQ(harness.Current(), dialog);
}

TEST_F(DispatchEventTest, QuitWithoutFastQuitClosesTheTopWindowThenQuitsOnTheLast)
{
    RecordingWindow* dialog = harness.Push(new RecordingWindow("d", Vec2i(10, 10), Vec2i(50, 50), log));
    harness.Manager().FastQuit = false;
    DispatchEvent(QuitEvent());
    EXPECT_TRUE(harness.Manager().Running);
    EXPECT_EQ(harness.Current(), window);
    DispatchEvent(QuitEvent());
    EXPECT_FALSE(harness.Manager().Running);
    EXPECT_EQ(harness.Current(), nullptr);
    // Popped windows are not deleted by the window manager.
    delete dialog;
    delete window;
}
} // namespace
