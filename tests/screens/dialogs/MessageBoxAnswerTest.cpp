/*
 * Drives the message boxes with keys, typed text and clicks, then checks what their callbacks
 * heard and which window is left on top. The fixture keeps a recording window underneath, and a
 * box puts itself above it on construction. Recorders handed to the boxes append to one list,
 * first the answer and then "deleted" when the callback is destroyed, so the list shows both the
 * result and the order. The two table-driven tests cover keys, outside clicks and buttons; the
 * others cover repeated answers, deletion during an event, callbacks that open a box, and copying
 * the ID.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DialogRecorders.h"
#include "EventLog.h"
#include "RecordingWindow.h"
#include "UiHarness.h"
#include "screens/dialogs/ConfirmPrompt.h"
#include "screens/dialogs/ErrorMessage.h"
#include "screens/dialogs/InformationMessage.h"
#include "screens/dialogs/SaveIDMessage.h"
#include "screens/dialogs/TextPrompt.h"
#include "toolkit/Button.h"
#include "toolkit/Clipboard.h"
#include "toolkit/KeyCodes.h"
#include "toolkit/Label.h"

namespace
{
using dialogs_test::RecordingConfirm;
using dialogs_test::RecordingDismiss;
using dialogs_test::RecordingText;
using ui::Vec2i;
using ui_test::EventLog;
using ui_test::RecordingWindow;
using ui_test::UiHarness;
using Lines = std::vector<std::string>;

// A harness with a full-screen window under the boxes, which records what reaches it.
class MessageBoxAnswerTest : public ::testing::Test
{
public:
    // Members are initialised in declaration order, and base needs both the log and the harness,
    // so it has to stay below them.
    EventLog log;
    UiHarness harness;
    RecordingWindow* base = harness.Push(new RecordingWindow("base", Vec2i(0, 0), Vec2i(629, 424), log));
    Lines heard;

    // Empties the log of whatever setting up the base window recorded, so that a test reads only
    // events it caused itself.
    void SetUp() override { log.Take(); }

    // The box makes itself the current window, so callers must not push the result again. A kind
    // that matches no branch opens the save ID box, so a misspelt name in a table does not fail
    // here.
    ui::Window* OpenBox(const std::string& kind)
    {
        if (kind == "confirm")
            return new ConfirmPrompt("Title", "Short", new RecordingConfirm(heard));
        if (kind == "error")
            return new ErrorMessage("Error", "Short", new RecordingDismiss(heard));
        if (kind == "text")
            return new TextPrompt("Name", "Short", "abc", "", false, new RecordingText(heard));
        if (kind == "information")
            return new InformationMessage("Info", "Short", false);
        return new SaveIDMessage(1234);
    }

    // The point (5, 5) is on the full-screen base but clear of these boxes, which open near the
    // middle of the screen.
    void ClickOutside() { harness.Click(5, 5); }
};

TEST_F(MessageBoxAnswerTest, EachKeyAnswersWithItsButtonAndAClickOutsideOnlyClosesTheSaveId)
{
    struct Case
    {
        const char* box;
        std::function<void(MessageBoxAnswerTest&)> act;
        const char* action;
        // What the callback hears, then its deletion; empty when the box stays open.
        Lines heard;
        // Kept apart from heard, because the information and save ID boxes get no callback here
        // and leave heard empty even when they close.
        bool closes;
    };
    // The code is captured by value, since the returned function runs long after the parameter is
    // gone.
    auto key = [](int code) { return [code](MessageBoxAnswerTest& t) { t.harness.PressKey(code); }; };
    auto outside = [](MessageBoxAnswerTest& t) { t.ClickOutside(); };
    // The save ID box is the odd one out: Return leaves it open, while Escape and a click outside
    // close it. Escape in the text prompt still hands over the text, with result 0.
    const Case cases[] = {
        {"confirm", key(ui::Key::Return), "Return", {"closed 1", "deleted"}, true},
        {"confirm", key(ui::Key::KeypadEnter), "keypad Enter", {"closed 1", "deleted"}, true},
        {"confirm", key(ui::Key::Escape), "Escape", {"closed 0", "deleted"}, true},
        {"confirm", outside, "click outside", {}, false},
        {"error", key(ui::Key::Return), "Return", {"dismissed", "deleted"}, true},
        {"error", key(ui::Key::Escape), "Escape", {"dismissed", "deleted"}, true},
        {"error", outside, "click outside", {}, false},
        {"text", key(ui::Key::Return), "Return", {"text 1 abc", "deleted"}, true},
        {"text", key(ui::Key::Escape), "Escape", {"text 0 abc", "deleted"}, true},
        {"text", outside, "click outside", {}, false},
        {"information", key(ui::Key::Return), "Return", {}, true},
        {"information", key(ui::Key::Escape), "Escape", {}, true},
        {"information", outside, "click outside", {}, false},
        {"save id", key(ui::Key::Return), "Return", {}, false},
        {"save id", key(ui::Key::Escape), "Escape", {}, true},
        {"save id", outside, "click outside", {}, true},
    };
    for (const Case& c : cases)
    {
        heard.clear();
        ui::Window* box = OpenBox(c.box);
        c.act(*this);
        EXPECT_EQ(heard, c.heard) << c.box << ", " << c.action;
        EXPECT_EQ(harness.Current(), c.closes ? static_cast<ui::Window*>(base) : box)
            << c.box << ", " << c.action;
        // A box that stayed open is taken off the stack and deleted by hand, or the next case
        // would run above it and never find base on top.
        if (!c.closes)
        {
            harness.Pop();
            delete box;
        }
    }
}

TEST_F(MessageBoxAnswerTest, EachButtonAnswersWithItsResult)
{
    struct Case
    {
        const char* box;
        const char* button;
        Lines heard;
    };
    const Case cases[] = {
        {"confirm", "Cancel", {"closed 0", "deleted"}},
        {"confirm", "Continue", {"closed 1", "deleted"}},
        {"error", "Dismiss", {"dismissed", "deleted"}},
        {"text", "Cancel", {"text 0 abcd", "deleted"}},
        {"text", "Okay", {"text 1 abcd", "deleted"}},
        {"information", "Dismiss", {}},
        {"save id", "OK", {}},
    };
    for (const Case& c : cases)
    {
        heard.clear();
        ui::Window* box = OpenBox(c.box);
        // Only the text prompt shows an effect: its textbox has the focus, so "abc" becomes "abcd"
        // and both of its buttons must report the edited text.
        harness.Type("d");
        auto* button = UiHarness::FindOne<ui::Button>(*box, [&](const ui::Button& b)
                                                      { return b.GetText() == c.button; });
        ASSERT_NE(button, nullptr) << c.box << " " << c.button;
        // Copied before the click, because the click closes the box and the button must not be
        // read afterwards.
        const Vec2i centre = UiHarness::CentreOf(*button);
        harness.Click(centre.X, centre.Y);
        EXPECT_EQ(heard, c.heard) << c.box << ", " << c.button;
        EXPECT_EQ(harness.Current(), base) << c.box << ", " << c.button;
    }
}

TEST_F(MessageBoxAnswerTest, AnAnswerAndAButtonInOneFrameAnswerOnceAndTheRestReachesTheWindowBelow)
{
    auto* box = new ConfirmPrompt("Title", "Short", new RecordingConfirm(heard));
    // Read while the box still exists; Return closes it before the click is sent to the same spot.
    const Vec2i cancel = UiHarness::CentreOf(*box->CancelButton);
    harness.PressKey(ui::Key::Return);
    harness.Click(cancel.X, cancel.Y);
    EXPECT_EQ(heard, (Lines{"closed 1", "deleted"}));
    // The click lands where Cancel used to be. The box has already answered, so it must not add
    // "closed 0", and base has to receive the press at exactly those coordinates.
    const Lines reached = log.Take();
    EXPECT_NE(std::find(reached.begin(), reached.end(),
                        "base.Down(" + std::to_string(cancel.X) + "," + std::to_string(cancel.Y) + ",1)"),
              reached.end());
}

TEST_F(MessageBoxAnswerTest, ABoxAnswersOnceAndIsDeletedOnlyWhenItsEventHasBeenDispatched)
{
    auto* box = new ConfirmPrompt("Title", "Short", new RecordingConfirm(heard));
    {
        // While this scope lives, the box counts as handling an event. The first trigger closes it
        // and brings base to the top at once, but deletion waits for the closing brace, which
        // keeps the button pointers valid for the two further triggers.
        ui::Window::DispatchScope event(*box);
        box->ConfirmButton->TriggerAction();
        box->CancelButton->TriggerAction();
        box->ConfirmButton->TriggerAction();
        EXPECT_EQ(heard, (Lines{"closed 1"}));
        EXPECT_EQ(harness.Current(), base);
    }
    EXPECT_EQ(heard, (Lines{"closed 1", "deleted"}));
}

// The prompt has to be off the stack before its callback runs, and its closing must not disturb
// the box the callback opened. "opened" before "deleted" shows that the callback outlives its own
// call.
TEST_F(MessageBoxAnswerTest, ACallbackThatOpensAnotherBoxSeesItOnTopOfTheWindowBelow)
{
    class OpensError : public ConfirmDialogueCallback
    {
    public:
        explicit OpensError(Lines& heard) : heard(heard) {}
        ~OpensError() override { heard.push_back("deleted"); }
        void DialogueClosed(PromptResult) override
        {
            shown = new ErrorMessage("Error", "Next", nullptr);
            heard.push_back("opened");
        }
        ErrorMessage* shown = nullptr;

    private:
        Lines& heard;
    };
    auto* callback = new OpensError(heard);
    new ConfirmPrompt("Title", "Short", callback);
    harness.PressKey(ui::Key::Return);
    ui::Window* error = harness.Current();
    EXPECT_NE(error, base);
    EXPECT_NE(dynamic_cast<ErrorMessage*>(error), nullptr);
    EXPECT_EQ(heard, (Lines{"opened", "deleted"}));
    // Closing the error box must uncover base directly, which proves that the answered prompt is
    // not still lying between them. The error box was given a null callback, so this also covers
    // closing without one.
    harness.PressKey(ui::Key::Escape);
    EXPECT_EQ(harness.Current(), base);
}

TEST_F(MessageBoxAnswerTest, TheSaveIdBoxCopiesTheIdAndSaysSo)
{
    // Holds the copied text in memory, so the test does not touch the system clipboard.
    class MemoryClipboard : public ui::Clipboard
    {
    public:
        std::string text;
        void SetClipboardText(const std::string& newText) override { text = newText; }
        std::string GetClipboardText() override { return text; }
    } clipboard;
    ui::Clipboard::Install(&clipboard);
    auto* box = new SaveIDMessage(1234);
    auto* copy =
        UiHarness::FindOne<ui::Button>(*box, [](const ui::Button& b) { return b.GetText() == "1234"; });
    ASSERT_NE(copy, nullptr);
    const Vec2i centre = UiHarness::CentreOf(*copy);
    harness.Click(centre.X, centre.Y);
    EXPECT_EQ(clipboard.text, "1234");
    // Each comparison adds 0 or 1, so the sum counts matching labels; exactly one must say
    // "Copied!". Unlike OK, the copy button leaves the box open.
    int copiedLabels = 0;
    for (ui::Label* label : UiHarness::FindAll<ui::Label>(*box))
        copiedLabels += label->GetText() == "Copied!";
    EXPECT_EQ(copiedLabels, 1);
    EXPECT_EQ(harness.Current(), box);
    ui::Clipboard::Install(nullptr);
}
} // namespace
