/*
 * Feeds keys, mouse actions and clipboard contents to a text box and checks its text, cursor,
 * change notices and pixels. The scene puts a focused box into a window, counts its notices and
 * draws one frame, so mouse positions meet text that is already laid out. Play turns a short
 * script into key presses, which lets the editing and paste rules be written as tables. The pixel
 * and mouse checks depend on the scene's fixed positions and on letters 5 pixels wide.
 */
#include <gtest/gtest.h>

#include "UiHarness.h"
#include "WidgetRecorders.h"
#include "toolkit/ContextMenu.h"
#include "toolkit/KeyCodes.h"
#include "toolkit/Textbox.h"
#include "toolkit/TextboxAction.h"

namespace
{
using ui::Textbox;
using ui::Vec2i;
using ui_test::RecordingClipboard;
using ui_test::UiHarness;

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kIdleBorder = 0xA0A0A0;
// White drawn at alpha 170 over black.
constexpr uint32_t kPlaceholderWhite = 0xA9A9A9;

class CountingAction : public ui::TextboxAction
{
public:
    explicit CountingAction(int& count) : count(count) {}
    // Counts calls and not changes: several cases expect a notice although the text stayed the
    // same.
    void OnTextChanged(Textbox*) override { ++count; }

private:
    int& count;
};

// A window at (50, 50) with one text box at (10, 10), its text left-aligned: a 16-pixel-high box has its
// text origin at (64, 64) on screen.
struct TextboxScene
{
    UiHarness harness;
    RecordingClipboard clipboard;
    ui::Window* window = harness.Push(new ui::Window(Vec2i(50, 50), Vec2i(300, 200)));
    Textbox* box;
    int notices = 0;

    explicit TextboxScene(const std::string& text = "", int width = 200, int kind = Textbox::InputAnyText)
    {
        box = Add(Vec2i(10, 10), width, text);
        box->SetInputKind(kind);
        box->SetAction(new CountingAction(notices));
        // Keys go to the focused box, so the focus is set before a script is played. The cursor
        // starts at the end of the text given to the box.
        window->SetFocus(box);
        // The first draw lays the text out with the style set above.
        harness.Frame();
    }
    Textbox* Add(Vec2i position, int width, const std::string& text)
    {
        auto* added = new Textbox(position, Vec2i(width, 16), text, "");
        added->Look.HorizontalPlacement = ui::Style::HLeft;
        window->AddComponent(added);
        return added;
    }
    // Plays a key script: plain characters are typed; <L>eft, <H>ome, <E>nd, <B>ackspace, <D>elete,
    // <R>eturn are keys, and a '^' in front makes them Ctrl keys (<^A> is Ctrl+A).
    void Play(const std::string& script)
    {
        static const std::pair<char, int> named[] = {{'L', 276}, {'H', 278}, {'E', 279}, {'B', 8},
                                                     {'D', 127}, {'R', 13},  {'A', 'a'}, {'C', 'c'},
                                                     {'X', 'x'}, {'V', 'v'}};
        for (size_t i = 0; i < script.size(); ++i)
        {
            if (script[i] != '<')
            {
                // Key and character are the same value here, while the named keys below send
                // character 0 and so type nothing themselves.
                harness.PressKey(static_cast<unsigned char>(script[i]),
                                 static_cast<unsigned char>(script[i]));
                continue;
            }
            // In <^A>x the '<' is at 0, the '^' at 1 and the letter at 2; i then moves to the '>'
            // at 3, and the loop goes on to x. A letter that is not in the table presses nothing.
            const bool ctrl = script[i + 1] == '^';
            const char name = script[i + (ctrl ? 2 : 1)];
            for (const auto& [letter, key] : named)
                if (letter == name)
                    harness.PressKey(key, 0, false, ctrl);
            // A '<' needs its '>': find would otherwise return npos, the loop's increment would
            // wrap i to 0, and the script would replay without end.
            i = script.find('>', i);
        }
    }
};

// The notice counts tell kinds of refusal apart. A misplaced '-' or a letter in a digit box is
// ignored without a notice, while all three characters of 007 are told though only 7 remains. On
// 12, <H>-<H>- inserts the first minus, goes home and has the second refused: cursor 0, one
// notice. With a limit of 3, x replaces the selection, y and z follow and w is refused, which
// makes four.
TEST(Textbox, KeyTableForEachInputKind)
{
    struct Case
    {
        int kind;
        // The longest text in characters; -1 sets no limit.
        int64_t limit;
        // Eight of these pixels are not usable for text, so 28 leaves 20.
        int width;
        bool wrap;
        const char* text;
        const char* script;
        const char* expected;
        int cursor;
        int notices;
    } cases[] = {
        {Textbox::InputAnyText, -1, 200, false, "", "ab<L>x", "axb", 2, 3},
        {Textbox::InputAnyText, -1, 200, false, "abcdef", "<L><L><L><^B>", "def", 0, 1},
        {Textbox::InputAnyText, -1, 200, false, "abcdef", "<L><L><L><^D>", "abc", 3, 1},
        // Nothing to delete: no change and no notice.
        {Textbox::InputAnyText, -1, 200, false, "abc", "<H><B><E><D>", "abc", 3, 0},
        {Textbox::InputAnyText, -1, 200, false, "abc", "<H>z<E><B>", "zab", 3, 2},
        {Textbox::InputAnyText, -1, 200, false, "abc", "<R>\t", "abc", 3, 0},
        {Textbox::InputAnyText, -1, 200, false, "abc", "<^A>x", "x", 1, 1},
        {Textbox::InputAnyText, -1, 200, false, "abc", "<^A><B>", "", 0, 1},
        {Textbox::InputMultiLine, -1, 200, false, "ab", "<R>c", "ab\nc", 4, 2},
        {Textbox::InputSignedNumber, -1, 200, false, "", "-12", "-12", 3, 3},
        {Textbox::InputSignedNumber, -1, 200, false, "", "1-2", "12", 2, 2},
        {Textbox::InputSignedNumber, -1, 200, false, "12", "<H>-<H>-", "-12", 0, 1},
        {Textbox::InputDigits, -1, 200, false, "", "007", "7", 1, 3},
        {Textbox::InputDigits, -1, 200, false, "", "0", "0", 1, 1},
        {Textbox::InputDigits, -1, 200, false, "", "a1", "1", 1, 1},
        // A character refused by the limit still ends the selection and is told.
        {Textbox::InputAnyText, 3, 200, false, "abc", "d", "abc", 3, 1},
        {Textbox::InputAnyText, 3, 200, false, "ab", "<^A>xyzw", "xyz", 3, 4},
        // 20 usable pixels hold four 5-pixel letters on one line; a wrapping box takes more.
        {Textbox::InputAnyText, -1, 28, false, "", "aaaaa", "aaaa", 4, 5},
        {Textbox::InputAnyText, -1, 28, true, "", "aaaaa", "aaaaa", 5, 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.text) + " + " + c.script);
        TextboxScene s(c.text, c.width, c.kind);
        s.box->SetMaxLength(c.limit);
        s.box->SetWordWrap(c.wrap);
        s.Play(c.script);
        EXPECT_EQ(s.box->GetText(), c.expected);
        EXPECT_EQ(s.box->GetCursor(), c.cursor);
        EXPECT_EQ(s.notices, c.notices);
    }
}

TEST(Textbox, HeldKeyRepeatsAfter300MsThenEvery30MsWhileFocused)
{
    TextboxScene s("abcdefgh");
    // The clock reads this variable by reference, so each assignment moves the box's time. The
    // press at 1000 deletes once; repeats fall due at 1300, 1330 and 1360, and the ticks at 1299
    // and 1329 come one millisecond too early.
    int64_t now = 1000;
    s.box->SetClock([&now] { return now; });
    s.harness.KeyDown(ui::Key::Backspace, 8);
    EXPECT_EQ(s.box->GetText(), "abcdefg");
    const std::pair<int64_t, const char*> ticks[] = {
        {1299, "abcdefg"}, {1300, "abcdef"}, {1329, "abcdef"}, {1330, "abcde"}, {1360, "abcd"}};
    for (const auto& [time, expected] : ticks)
    {
        now = time;
        s.harness.Tick();
        EXPECT_EQ(s.box->GetText(), expected) << "at " << time;
    }
    s.harness.KeyUp(ui::Key::Backspace, 8);
    now = 2000;
    s.harness.Tick();
    EXPECT_EQ(s.box->GetText(), "abcd");

    // Losing the focus ends the repeat too.
    s.harness.KeyDown(ui::Key::Backspace, 8);
    EXPECT_EQ(s.box->GetText(), "abc");
    // This point is inside the window but beside the box, so the click takes the focus away while
    // the key is still down. At 3000 a repeat would be long overdue.
    s.harness.Click(300, 200);
    now = 3000;
    s.harness.Tick();
    s.harness.Tick();
    EXPECT_EQ(s.box->GetText(), "abc");
}

TEST(Textbox, CutAndCopyGoThroughTheClipboard)
{
    TextboxScene s("hello");
    s.window->SetFocus(nullptr);
    // The focus was dropped first, so this call has to bring it back as well as select the text.
    s.box->FocusAndSelectAll();
    EXPECT_TRUE(s.box->IsFocused());
    s.Play("<^C>");
    EXPECT_EQ(s.clipboard.GetClipboardText(), "hello");
    EXPECT_EQ(s.box->GetText(), "hello");
    EXPECT_EQ(s.notices, 0);

    // Without a selection a cut takes the whole text.
    s.Play("<E><^X>");
    EXPECT_EQ(s.clipboard.GetClipboardText(), "hello");
    EXPECT_EQ(s.box->GetText(), "");
    EXPECT_EQ(s.box->GetCursor(), 0);
    EXPECT_EQ(s.notices, 1);

    // An empty box cuts nothing and tells nothing.
    s.clipboard.copies.clear();
    s.Play("<^X>");
    EXPECT_TRUE(s.clipboard.copies.empty());
    EXPECT_EQ(s.notices, 1);
}

TEST(Textbox, DragSelectsAndCutTakesOnlyTheSelection)
{
    TextboxScene s("abcdef");
    // Letters are 5 pixels wide: x 7 is over b, x 17 over d's right half, so the selection is b to d.
    s.harness.MoveMouse(64 + 7, 66);
    s.harness.MouseDown(64 + 7, 66);
    s.harness.MoveMouse(64 + 18, 66);
    s.harness.MouseUp(64 + 18, 66);
    EXPECT_EQ(s.box->GetCursor(), 4);
    // The press put the cursor between a and b, index 1, and the release put it after d, index 4.
    // The cut removes indexes 1 to 3 and leaves the cursor where they began.
    s.Play("<^X>");
    EXPECT_EQ(s.clipboard.GetClipboardText(), "bcd");
    EXPECT_EQ(s.box->GetText(), "aef");
    EXPECT_EQ(s.box->GetCursor(), 1);
    EXPECT_EQ(s.notices, 1);
}

// A paste is filtered for the kind, cut to the room left and told once, however many characters it
// brings. Any-text turns line breaks into spaces, multi-line keeps them, and a number box drops
// the '-' it would accept when typed first. In the row with control bytes, 08 goes together with
// the one character after it and 0F with the three after it, leaving Z!. At a limit of 5, abc has
// room for two letters of defgh.
TEST(Textbox, PasteIsCleanedForTheKindAndCutToTheLimits)
{
    struct Case
    {
        int kind;
        int64_t limit;
        int width;
        const char* text;
        bool selectAll;
        const char* clipboard;
        const char* expected;
    } cases[] = {
        {Textbox::InputAnyText, -1, 200, "ab", false, "x\ny\rz", "abx y z"},
        {Textbox::InputMultiLine, -1, 200, "ab", false, "x\ny", "abx\ny"},
        {Textbox::InputSignedNumber, -1, 200, "", false, "-12", "12"},
        {Textbox::InputDigits, -1, 200, "", false, "1 2\n3a", "123"},
        {Textbox::InputAnyText, -1, 200, "abc", true, "\x08rZ\x0F\x01\x02\x03!", "Z!"},
        {Textbox::InputAnyText, 5, 200, "abc", false, "defgh", "abcde"},
        // A limit set below the text already there takes nothing more.
        {Textbox::InputAnyText, 2, 200, "abcd", false, "x", "abcd"},
        // 20 usable pixels: "aa" and two more letters fit.
        {Textbox::InputAnyText, -1, 28, "aa", false, "bbbb", "aabb"},
        {Textbox::InputAnyText, -1, 200, "abc", false, "", "abc"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.text) + " + " + c.clipboard);
        TextboxScene s(c.text, c.width, c.kind);
        s.box->SetMaxLength(c.limit);
        s.clipboard.copies = {c.clipboard};
        if (c.selectAll)
            s.Play("<^A>");
        s.Play("<^V>");
        EXPECT_EQ(s.box->GetText(), c.expected);
        // Each row pastes at the end of the text or over the whole of it, so the cursor belongs at
        // the end of the result.
        EXPECT_EQ(s.box->GetCursor(), static_cast<int>(std::string(c.expected).size()));
        // Told even when nothing was inserted.
        EXPECT_EQ(s.notices, 1);
    }
}

TEST(Textbox, MaskedBoxNeverDrawsOrCopiesItsText)
{
    TextboxScene s;
    Textbox* masked = s.Add(Vec2i(10, 40), 200, "secret");
    masked->SetMasked(true);
    Textbox* maskGlyphs = s.Add(Vec2i(10, 70), 200, std::string(6, '\x8D'));
    Textbox* plain = s.Add(Vec2i(10, 100), 200, "secret");
    s.harness.Frame();
    // Compares the full 200 × 16 area of two boxes. With the window at y 50, the boxes at 40, 70
    // and 100 start at screen rows 90, 120 and 150. Neither box compared may have the focus,
    // because a focused one has a white border and a cursor.
    auto sameRows = [&](int firstY, int secondY)
    {
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 200; ++x)
                if (s.harness.Pixel(60 + x, firstY + y) != s.harness.Pixel(60 + x, secondY + y))
                    return false;
        return true;
    };
    // The box masked after it was given its text looks like a box of six mask glyphs.
    EXPECT_TRUE(sameRows(90, 120));
    EXPECT_FALSE(sameRows(90, 150));
    EXPECT_EQ(masked->GetText(), "secret");

    s.window->SetFocus(masked);
    s.Play("<^A><^C><^X>");
    EXPECT_TRUE(s.clipboard.copies.empty());
    EXPECT_EQ(masked->GetText(), "secret");
    // <E> ends the selection left by Ctrl+A, so x is appended and does not replace the text.
    s.Play("<E>x");
    EXPECT_EQ(masked->GetText(), "secretx");

    masked->SetMasked(false);
    s.window->SetFocus(nullptr);
    plain->SetText("secretx");
    s.harness.Frame();
    EXPECT_TRUE(sameRows(90, 150));
    (void)maskGlyphs;
}

TEST(Textbox, PlaceholderWhileEmptyAndUnfocusedCursorWhileFocused)
{
    TextboxScene s;
    s.box->SetPlaceholder("find");
    s.window->SetFocus(nullptr);
    s.harness.Frame();
    EXPECT_GT(s.harness.CountPixels(64, 64, 30, 10, kPlaceholderWhite), 0);
    // No pure white in the text area shows that the placeholder is drawn in its fainter colour
    // alone and that no cursor is there.
    EXPECT_EQ(s.harness.CountPixels(64, 64, 30, 10, kWhite), 0);
    EXPECT_EQ(s.harness.Pixel(60, 60), kIdleBorder);

    s.window->SetFocus(s.box);
    s.harness.Frame();
    EXPECT_EQ(s.harness.CountPixels(64, 64, 30, 10, kPlaceholderWhite), 0);
    EXPECT_EQ(s.harness.Pixel(60, 60), kWhite);
    // The cursor: a white line at the text origin from 2 above to 9 below the text's top.
    EXPECT_EQ(s.harness.CountPixels(64, 60, 1, 16, kWhite), 12 + 2);
    // The column counted above holds the 12 cursor rows, 62 to 73, and one border pixel at each
    // end, in rows 60 and 75.
    EXPECT_EQ(s.harness.Pixel(64, 62), kWhite);
    EXPECT_EQ(s.harness.Pixel(64, 73), kWhite);
    EXPECT_EQ(s.harness.Pixel(65, 66), 0u);
}

TEST(Textbox, MenuOffersCutCopyPasteAndMaskingDisablesTheFirstTwo)
{
    TextboxScene s("abc");
    // The press at x 70 is 6 pixels into the text, over b, so a cursor that followed the right
    // button would leave index 3. The cast gives null when the window on top is not a context
    // menu, which the callers assert against.
    auto openMenu = [&]
    {
        s.harness.MoveMouse(70, 66);
        s.harness.MouseDown(70, 66, 3);
        s.harness.MouseUp(70, 66, 3);
        return dynamic_cast<ui::ContextMenu*>(s.harness.Current());
    };
    using Items = std::vector<std::pair<std::string, bool>>;
    auto itemsOf = [](const ui::ContextMenu& menu)
    {
        Items items;
        for (const ui::ContextMenu::Item& item : menu.GetItems())
            items.emplace_back(item.Text, item.Enabled);
        return items;
    };

    ui::ContextMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(itemsOf(*menu), (Items{{"Cut", true}, {"Copy", true}, {"Paste", true}}));
    // The right button leaves the cursor where it was.
    EXPECT_EQ(s.box->GetCursor(), 3);
    s.clipboard.copies = {"xy"};
    // The offsets fit rows 15 high below a one-pixel edge: 30 skips Cut and Copy, and 8 lands
    // about the middle of Paste.
    s.harness.Click(menu->Position.X + 50, menu->Position.Y + 1 + 30 + 8);
    EXPECT_EQ(s.box->GetText(), "abcxy");
    EXPECT_EQ(s.notices, 1);

    s.box->SetMasked(true);
    menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(itemsOf(*menu), (Items{{"Cut", false}, {"Copy", false}, {"Paste", true}}));
    // This click lands on the disabled Cut, which must change neither the text nor the clipboard.
    s.harness.Click(menu->Position.X + 50, menu->Position.Y + 1 + 8);
    EXPECT_EQ(s.box->GetText(), "abcxy");
    EXPECT_EQ(s.clipboard.copies, std::vector<std::string>{"xy"});
}
} // namespace
