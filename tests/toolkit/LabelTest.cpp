#include <gtest/gtest.h>

#include <functional>

#include "UiHarness.h"
#include "WidgetRecorders.h"
#include "toolkit/ContextMenu.h"
#include "toolkit/Label.h"

namespace
{
using ui::Vec2i;
using ui_test::RecordingClipboard;
using ui_test::UiHarness;

constexpr uint32_t kWhite = 0xFFFFFF;

// Shows the wrapped text the label draws and hit-tests.
class WrappedLabel : public ui::Label
{
public:
    using Label::Label;
    const std::string& DisplayText() const { return displayText; }
};

// A window at (50, 50) holding one label at (10, 10) with its text at the top left: the text origin is
// then (64, 63) on screen. A wrapping label takes its height from its text.
struct LabelScene
{
    UiHarness harness;
    RecordingClipboard clipboard;
    ui::Window* window = harness.Push(new ui::Window(Vec2i(50, 50), Vec2i(300, 200)));
    WrappedLabel* label;

    LabelScene(const std::string& text, int width, bool wrap)
    {
        clipboard.copies = {"before"};
        label = new WrappedLabel(Vec2i(10, 10), Vec2i(width, wrap ? -1 : 15), text);
        label->Look.HorizontalPlacement = ui::Style::HLeft;
        label->Look.VerticalPlacement = ui::Style::VTop;
        window->AddComponent(label);
        label->SetWordWrap(wrap);
        harness.Frame();
    }
    // A screen point over the text, in text coordinates.
    Vec2i AtText(int x, int y) const { return Vec2i(64 + x, 63 + y); }
    void Drag(Vec2i from, Vec2i to)
    {
        harness.MoveMouse(from.X, from.Y);
        harness.MouseDown(from.X, from.Y);
        harness.MoveMouse((from.X + to.X) / 2, (from.Y + to.Y) / 2);
        harness.MoveMouse(to.X, to.Y);
        harness.MouseUp(to.X, to.Y);
    }
};

// Letters and the space are 5 pixels wide; the usable width is the label's width less 8 of insets.
TEST(Label, WrapsIntoTheUsableWidthByReplacingCharacters)
{
    struct Case
    {
        const char* text;
        int usableWidth;
        const char* lines;
        int height;
    } cases[] = {
        {"aaaaa bbbbb", 56, "aaaaa bbbbb", 15},
        // The whole text reaching the width breaks it at the space.
        {"aaaaa bbbbb", 55, "aaaaa\nbbbbb", 27},
        // The first word, the space and one letter reach it.
        {"aaaaa bbbbb", 35, "aaaaa\nbbbbb", 27},
        {"aa bb cc", 30, "aa bb\ncc", 27},
        {"aaaaa bbbbb ccccc", 35, "aaaaa\nbbbbb\nccccc", 39},
        // A word wider than the line loses the character at the edge to the break, each time.
        {"aaaaaaaaaaaaaaaaaaaa", 40, "aaaaaaa\naaaaaaa\naaaa", 39},
        {"ab\ncd", 100, "ab\ncd", 27},
        {"", 100, "", 15},
    };
    for (const Case& c : cases)
    {
        LabelScene s(c.text, c.usableWidth + 8, true);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(s.label->DisplayText(), c.lines);
        EXPECT_EQ(s.label->GetText(), c.text);
        EXPECT_EQ(s.label->Size.Y, c.height);
    }
}

// "aaaaa bbbbb ccccc" wrapped into three lines; index 2 is the third a, index 15 the fourth c.
TEST(Label, DragSelectsAcrossWrappedLinesInEitherDirection)
{
    for (bool backwards : {false, true})
    {
        SCOPED_TRACE(backwards ? "right to left" : "left to right");
        LabelScene s("aaaaa bbbbb ccccc", 43, true);
        Vec2i first = s.AtText(10, 5);
        Vec2i last = s.AtText(15, 29);
        if (backwards)
            std::swap(first, last);
        s.Drag(first, last);
        EXPECT_TRUE(s.label->HasSelection());
        EXPECT_EQ(s.label->SelectionLow(), 2);
        EXPECT_EQ(s.label->SelectionHigh(), 15);

        s.harness.PressKey('c', 'c', false, true);
        EXPECT_EQ(s.clipboard.GetClipboardText(), "aaa bbbbb ccc");

        // Three highlight bars, in the blank row above each line: from the anchor to the text's right
        // edge, the whole middle line, and from the left edge to the end point.
        s.harness.Frame();
        EXPECT_EQ(s.harness.CountPixels(50, 62, 100, 1, kWhite), 15);
        EXPECT_EQ(s.harness.Pixel(74, 62), kWhite);
        EXPECT_EQ(s.harness.CountPixels(50, 74, 100, 1, kWhite), 25);
        EXPECT_EQ(s.harness.Pixel(64, 74), kWhite);
        EXPECT_EQ(s.harness.CountPixels(50, 86, 100, 1, kWhite), 15);
        EXPECT_EQ(s.harness.Pixel(64, 86), kWhite);
        // The selected letters are drawn inverted, black on the white bar.
        EXPECT_LT(s.harness.CountPixels(74, 63, 15, 10, kWhite), 15 * 10);
        EXPECT_GT(s.harness.CountPixels(74, 63, 15, 10, 0), 0);

        // Another click in the window takes the focus, and the next tick drops the selection.
        s.harness.Click(300, 200);
        s.harness.Frame();
        EXPECT_FALSE(s.label->HasSelection());
        EXPECT_EQ(s.harness.CountPixels(50, 62, 100, 1, kWhite), 0);
    }
}

TEST(Label, CopiesTheWholeTextWithoutColourEscapesWhenNothingIsSelected)
{
    LabelScene s("\x08rred\x0F\x01\x02\x03 and\nplain", 200, false);
    s.harness.Click(65, 65);
    s.harness.PressKey('c', 'c', false, true);
    EXPECT_EQ(s.clipboard.GetClipboardText(), "red and\nplain");

    LabelScene empty("", 200, false);
    empty.harness.Click(65, 65);
    empty.harness.PressKey('c', 'c', false, true);
    EXPECT_EQ(empty.clipboard.copies.size(), 1u);
    EXPECT_EQ(empty.clipboard.GetClipboardText(), "before");
}

TEST(Label, SelectAllAndClearSelection)
{
    LabelScene s("hello", 200, false);
    s.harness.Click(65, 65);
    s.harness.PressKey('a', 'a', false, true);
    EXPECT_TRUE(s.label->HasSelection());
    EXPECT_EQ(s.label->SelectionHigh(), 5);
    s.harness.Frame();
    // Without word wrap the highlight is one bar over the whole text.
    EXPECT_EQ(s.harness.CountPixels(50, 62, 100, 1, kWhite), 23 /* h, e, o 5 wide, l 4 */);

    s.label->ClearSelection();
    EXPECT_FALSE(s.label->HasSelection());
    EXPECT_EQ(s.label->SelectionLow(), 0);
    EXPECT_EQ(s.label->SelectionHigh(), 0);
    s.harness.Frame();
    EXPECT_EQ(s.harness.CountPixels(50, 62, 100, 1, kWhite), 0);
}

TEST(Label, RightClickOpensTheCopyMenuAtThePointerAndKeepsTheSelection)
{
    LabelScene s("hello", 200, false);
    s.Drag(s.AtText(1, 5), s.AtText(12, 5));
    ASSERT_EQ(s.label->SelectionHigh(), 2);
    s.harness.MoveMouse(80, 66);
    s.harness.MouseDown(80, 66, 3);
    s.harness.MouseUp(80, 66, 3);
    auto* menu = dynamic_cast<ui::ContextMenu*>(s.harness.Current());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Position, Vec2i(80, 66));
    ASSERT_EQ(menu->GetItems().size(), 1u);
    EXPECT_EQ(menu->GetItems()[0].Text, "Copy");
    EXPECT_EQ(s.label->SelectionLow(), 0);
    EXPECT_EQ(s.label->SelectionHigh(), 2);

    s.harness.Click(80 + 50, 66 + 8);
    EXPECT_EQ(s.harness.Current(), s.window);
    EXPECT_EQ(s.clipboard.GetClipboardText(), "he");
}

// What a label draws, focused and with the selection the set-up leaves, as the pixels of its row.
std::vector<uint32_t> DrawnSelected(const std::string& text, const std::function<void(ui::Label&)>& setUp)
{
    LabelScene s(text, 200, false);
    s.window->SetFocus(s.label);
    setUp(*s.label);
    s.harness.Frame();
    std::vector<uint32_t> pixels;
    for (int y = 60; y < 75; ++y)
        for (int x = 60; x < 260; ++x)
            pixels.push_back(s.harness.Pixel(x, y));
    return pixels;
}

TEST(Label, DrawsTheShownTextAndTheNewTextWithTheSelectionCarriedOver)
{
    const auto selectAll = [](ui::Label& label) { label.SelectAll(); };
    const std::vector<uint32_t> reference = DrawnSelected("bbbb", selectAll);
    // The shown text is drawn in place of the text, the selection carried into it by its place.
    EXPECT_EQ(DrawnSelected("abcd",
                            [](ui::Label& label)
                            {
                                label.SetShownText("bbbb");
                                label.SelectAll();
                            }),
              reference);
    // A new text is drawn at once, also while a selection is shown; the selection shrinks to it.
    EXPECT_EQ(DrawnSelected("abcdef",
                            [](ui::Label& label)
                            {
                                label.SelectAll();
                                label.SetText("bbbb");
                            }),
              reference);
    EXPECT_NE(DrawnSelected("abcd", selectAll), reference);
}
} // namespace
