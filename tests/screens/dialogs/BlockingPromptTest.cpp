/*
 * Tests the blocking dialogs, which show a box, run the real frame loop until it is answered and
 * hand the answer back as a return value. Because the call does not return before that, a test
 * queues its input frames in services first, then calls Blocking, then checks that the base window
 * is current again and the queue is used up. The later tests cover a queue that runs dry and a
 * prompt opened from another box's callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventLog.h"
#include "RecordingWindow.h"
#include "ScriptedLoopServices.h"
#include "UiHarness.h"
#include "app/frame/FrameLoop.h"
#include "screens/dialogs/ConfirmDialogueCallback.h"
#include "screens/dialogs/ConfirmPrompt.h"
#include "screens/dialogs/ErrorMessage.h"
#include "screens/dialogs/TextPrompt.h"
#include "toolkit/Button.h"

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

std::vector<SDL_Event> PressKey(SDLKey key, Uint16 character = 0)
{
    return {KeyEvent(SDL_KEYDOWN, key, character), KeyEvent(SDL_KEYUP, key, character)};
}

std::vector<SDL_Event> Typing(const std::string& text)
{
    std::vector<SDL_Event> events;
    // In SDL 1.2 the key codes of lower-case letters equal their ASCII values, so the character
    // serves as both key and text: 'd' is 100 in each role.
    for (char c : text)
        for (const SDL_Event& event : PressKey(static_cast<SDLKey>(c), static_cast<Uint16>(c)))
            events.push_back(event);
    return events;
}

std::vector<SDL_Event> ClickAt(Vec2i point)
{
    return {MotionEvent(static_cast<Uint16>(point.X), static_cast<Uint16>(point.Y)),
            ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, static_cast<Uint16>(point.X),
                        static_cast<Uint16>(point.Y)),
            ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, static_cast<Uint16>(point.X),
                        static_cast<Uint16>(point.Y))};
}

// The blocking forms run the real frame loop over the UI harness, fed by a scripted SDL queue.
class BlockingPromptTest : public ::testing::Test
{
protected:
    frame_test::ScriptedLoopServices services;
    EventLog log;
    UiHarness harness;
    // The initialiser uses harness and log, so both must be declared above this member.
    RecordingWindow* base = harness.Push(new RecordingWindow("base", Vec2i(0, 0), Vec2i(629, 424), log));

    void ExpectBackAtTheBaseWithTheScriptUsed()
    {
        EXPECT_EQ(harness.Current(), base);
        EXPECT_EQ(services.FramesLeft(), 0);
        // ranOut would show that the loop asked for more frames than were queued, even with none
        // left over.
        EXPECT_FALSE(services.ranOut);
        EXPECT_FALSE(harness.Manager().LoopReturn);
    }
};

TEST_F(BlockingPromptTest, ConfirmationReturnsTheAnswerOfTheKeyOrButton)
{
    // The box with a button text is 250 × 81 at (189, 171); its buttons lie at y 65 in it.
    const Vec2i confirm(189 + 174 + 38, 171 + 65 + 8);
    const Vec2i cancel(189 + 80, 171 + 65 + 8);
    struct Case
    {
        const char* answer;
        std::vector<SDL_Event> events;
        bool confirmed;
    };
    const Case cases[] = {
        {"Return", PressKey(SDLK_RETURN), true},   {"keypad Enter", PressKey(SDLK_KP_ENTER), true},
        {"Escape", PressKey(SDLK_ESCAPE), false},  {"confirm button", ClickAt(confirm), true},
        {"cancel button", ClickAt(cancel), false},
    };
    for (const Case& c : cases)
    {
        // A frame without input comes first: the loop has to wait through it, not take it as an
        // answer.
        services.AddFrame();
        services.AddFrame(c.events);
        EXPECT_EQ(ConfirmPrompt::Blocking("Title", "Short", "Delete"), c.confirmed) << c.answer;
        ExpectBackAtTheBaseWithTheScriptUsed();
    }
}

TEST_F(BlockingPromptTest, TextPromptReturnsTheTypedTextOrNothingWhenCancelled)
{
    services.AddFrame(Typing("de"));
    services.AddFrame(PressKey(SDLK_RETURN));
    EXPECT_EQ(TextPrompt::Blocking("Name", "Short", "abc", "", false), "abcde");
    ExpectBackAtTheBaseWithTheScriptUsed();

    // Escape drops the typed letters and the starting text alike, so the result is empty and not
    // "abc".
    services.AddFrame(Typing("de"));
    services.AddFrame(PressKey(SDLK_ESCAPE));
    EXPECT_EQ(TextPrompt::Blocking("Name", "Short", "abc", "", true), "");
    ExpectBackAtTheBaseWithTheScriptUsed();
}

TEST_F(BlockingPromptTest, ErrorBoxReturnsOnceDismissed)
{
    services.AddFrames(2);
    services.AddFrame(PressKey(SDLK_ESCAPE));
    ErrorMessage::Blocking("Error", "Short");
    ExpectBackAtTheBaseWithTheScriptUsed();
}

TEST_F(BlockingPromptTest, APromptOpenWhenTheProgramStopsReturnsWithoutAnAnswer)
{
    // The script runs dry at once, which stops the window manager; the box stays until exit.
    EXPECT_FALSE(ConfirmPrompt::Blocking("Title", "Short", "Delete"));
    // The unanswered box is still on top, so the usual check for a return to the base does not
    // apply here.
    EXPECT_NE(harness.Current(), base);
    EXPECT_EQ(TextPrompt::Blocking("Name", "Short", "abc", "", false), "");
    EXPECT_TRUE(services.ranOut);
}

TEST_F(BlockingPromptTest, ABlockingPromptInsideACallbackReturnsToTheLoopThatWasRunning)
{
    class AsksForAName : public ConfirmDialogueCallback
    {
    public:
        explicit AsksForAName(std::string& name) : name(name) {}
        // Runs inside the outer loop's event handling and starts a second loop there, which must
        // end without ending the first.
        void DialogueClosed(PromptResult result) override
        {
            if (result == PromptResult::Okay)
                name = TextPrompt::Blocking("Name", "Short", "", "", false);
        }

    private:
        std::string& name;
    };
    // Differs from both a cancelled prompt's "" and the typed name, so a callback that never ran
    // would show.
    std::string name = "none";
    new ConfirmPrompt("Title", "Short", new AsksForAName(name));
    // The first Return answers the confirmation; its callback then opens the text prompt, whose
    // nested loop takes the next two frames.
    services.AddFrame(PressKey(SDLK_RETURN));
    services.AddFrame(Typing("sand"));
    services.AddFrame(PressKey(SDLK_RETURN));
    // The outer loop is still running after the nested one returned: it ends on the quit.
    services.AddFrame();
    services.AddFrame({QuitEvent()});

    RunMainLoop();

    EXPECT_EQ(name, "sand");
    EXPECT_EQ(harness.Current(), base);
    EXPECT_EQ(services.FramesLeft(), 0);
    EXPECT_FALSE(services.ranOut);
}
} // namespace
