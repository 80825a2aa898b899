#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "UiHarness.h"
#include "support/TestSupport.h"
#include "toolkit/RichLabel.h"

namespace ui
{
// Found by argument-dependent lookup when regions are compared and printed.
bool operator==(const RichLabel::Region& a, const RichLabel::Region& b)
{
    return a.Start == b.Start && a.End == b.End && a.Action == b.Action && a.Data == b.Data;
}

std::ostream& operator<<(std::ostream& out, const RichLabel::Region& region)
{
    // The cast prints the action as its letter, whatever integer type holds it, which keeps
    // failure messages readable.
    return out << "{" << region.Start << ", " << region.End << ", '" << static_cast<char>(region.Action)
               << "', " << region.Data << "}";
}
} // namespace ui

namespace
{
using ui::RichLabel;
using ui::Vec2i;
using ui_test::UiHarness;
using Region = RichLabel::Region;

// Builds regions with empty data, each enclosing the next, around a single letter: Nested(2) is
// "{a:|{a:|x}}".
std::string Nested(int depth)
{
    std::string markup;
    for (int i = 0; i < depth; ++i)
        markup += "{a:|";
    return markup + "x" + std::string(static_cast<size_t>(depth), '}');
}

TEST(RichLabel, ParsesRegionsOutOfTheMarkup)
{
    // Region positions count characters of the display text, with the end exclusive: in "see help
    // now" the word "help" takes 4 to 7, giving {4, 8}.
    struct Case
    {
        std::string markup;
        std::string display;
        std::vector<Region> regions;
    } cases[] = {
        {"", "", {}},
        {"plain text", "plain text", {}},
        {"see {a:http://x.org/|help} now", "see help now", {{4, 8, 'a', "http://x.org/"}}},
        {"{b:data|text}", "text", {{0, 4, 'b', "data"}}},
        // ':' and '|' outside a region's head are plain; braces inside the data are data.
        {"a:b|c", "a:b|c", {}},
        {"{a:x{y}z|t}", "t", {{0, 1, 'a', "x{y}z"}}},
        {"{a:|}", "", {{0, 0, 'a', ""}}},
        // An inner region comes first; the outer one keeps its own data and covers what it encloses.
        {"{a:out|x{a:in|y}z}", "xyz", {{1, 2, 'a', "in"}, {0, 3, 'a', "out"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.markup);
        RichLabel label(Vec2i(0, 0), Vec2i(200, 16), c.markup);
        EXPECT_EQ(label.GetPlainText(), c.display);
        EXPECT_EQ(label.GetText(), c.markup);
        EXPECT_EQ(label.GetRegions(), c.regions);
    }

    // 256 levels is the deepest nesting accepted; the next test shows 257 being refused.
    RichLabel deep(Vec2i(0, 0), Vec2i(200, 16), Nested(256));
    EXPECT_EQ(deep.GetPlainText(), "x");
    EXPECT_EQ(deep.GetRegions().size(), 256u);
}

TEST(RichLabel, MalformedMarkupShowsTheRedParseErrorAndHasNoLinks)
{
    const std::pair<std::string, std::string> cases[] = {
        {"}", "Unexpected '}'"},
        {"ok {a:x|y}}", "Unexpected '}'"},
        {"{ab|x}", "Expected ':'"},
        {"{a:x|abc", "Unclosed region"},
        {"{a:xyz", "Unclosed region"},
        {"{a", "Unclosed region"},
        {Nested(257), "Too many nested regions"},
    };
    for (const auto& [markup, message] : cases)
    {
        SCOPED_TRACE(markup);
        // Starts with a valid link, so the empty region list below also proves that SetText
        // discards the regions of the earlier text.
        RichLabel label(Vec2i(0, 0), Vec2i(200, 16), "{a:http://x/|fine}");
        label.SetText(markup);
        // The message starts with a colour escape, which GetPlainText returns along with the rest.
        EXPECT_EQ(label.GetPlainText(), "\x08r[Parse exception: " + message + "]");
        EXPECT_TRUE(label.GetRegions().empty());
    }

    UiHarness harness;
    ui::Window* window = harness.Push(new ui::Window(Vec2i(50, 50), Vec2i(300, 100)));
    window->AddComponent(new RichLabel(Vec2i(10, 10), Vec2i(280, 16), "}"));
    harness.Frame();
    int red = 0;
    int other = 0;
    for (int y = 60; y < 76; ++y)
        for (int x = 60; x < 340; ++x)
        {
            const ui::Colour pixel = harness.PixelColour(x, y);
            // A pixel counts as red when its other two channels are zero, so dimmer shades of red
            // count too; black background pixels fall into neither group.
            if (pixel.Red > 0 && pixel.Green == 0 && pixel.Blue == 0)
                ++red;
            else if (pixel.Red || pixel.Green || pixel.Blue)
                ++other;
        }
    EXPECT_GT(red, 100);
    EXPECT_EQ(other, 0);
}

// A rich label at (10, 10) in a window at (50, 50), text left-aligned: the text starts at (64, 64) on
// screen. Every letter used is 5 pixels wide.
struct LinkScene
{
    UiHarness harness;
    ui::Window* window = harness.Push(new ui::Window(Vec2i(50, 50), Vec2i(300, 100)));
    RichLabel* label = new RichLabel(Vec2i(10, 10), Vec2i(200, 16), "");
    std::vector<std::string> opened;

    explicit LinkScene(const std::string& markup)
    {
        label->Look.HorizontalPlacement = ui::Style::HLeft;
        label->SetText(markup);
        // The opener captures this scene's address, so the scene must not be copied or moved while
        // the label can still call it.
        label->SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
        window->AddComponent(label);
    }
    // Clicks at a text x and returns what was opened by it.
    std::vector<std::string> ClickAt(int textX, unsigned button = 1)
    {
        // Emptied first, so the result holds the addresses opened by this click alone and a link
        // opened twice would show up as two entries.
        opened.clear();
        harness.MoveMouse(64 + textX, 68);
        harness.MouseDown(64 + textX, 68, button);
        harness.MouseUp(64 + textX, 68, button);
        return opened;
    }
};

TEST(RichLabel, ClickOpensTheLinkUnderThePointerOnce)
{
    using Urls = std::vector<std::string>;
    // At 5 pixels a letter, the a's cover x 0 to 19, the b's 20 to 39, the c's 40 to 59 and the
    // d's 60 to 69.
    LinkScene s("{a:http://one/|aaaa}bbbb{a:https://two/|cccc}{b:http://not-a-link/|dd}");
    EXPECT_EQ(s.label->GetPlainText(), "aaaabbbbccccdd");
    EXPECT_EQ(s.ClickAt(2), Urls{"http://one/"});
    // Button 3 opens a link as well.
    EXPECT_EQ(s.ClickAt(17, 3), Urls{"http://one/"});
    // Just right of the last letter still counts.
    EXPECT_EQ(s.ClickAt(22), Urls{"http://one/"});
    EXPECT_EQ(s.ClickAt(30), Urls{});
    EXPECT_EQ(s.ClickAt(42), Urls{"https://two/"});
    EXPECT_EQ(s.ClickAt(62), Urls{"https://two/"});
    // Well inside the d's nothing opens, although their data looks like an address: a region with
    // action 'b' is not a link.
    EXPECT_EQ(s.ClickAt(67), Urls{});

    // Where one link ends and the next begins, the next one opens.
    LinkScene adjacent("{a:http://one/|aa}{a:http://two/|bb}");
    // The first link ends at x 10, so 12 is within the reach just past its end as well as on the
    // second link.
    EXPECT_EQ(adjacent.ClickAt(12), Urls{"http://two/"});
    // Far right of the text, which ends at x 20, a click still opens the link that the text ends
    // with.
    EXPECT_EQ(adjacent.ClickAt(100), Urls{"http://two/"});

    LinkScene nested("{a:http://out/|a{a:http://in/|b}c}");
    // Both regions cover the middle letter, x 5 to 9, and the inner one wins.
    EXPECT_EQ(nested.ClickAt(7), Urls{"http://in/"});
    EXPECT_EQ(nested.ClickAt(2), Urls{"http://out/"});
    // Just past the inner link's end the outer one opens, because it still covers the letter
    // there.
    EXPECT_EQ(nested.ClickAt(12), Urls{"http://out/"});
}

// Without a stand-in opener the link goes to the desktop's opener, which takes web addresses only.
TEST(RichLabel, LinksReachTheDesktopOpenerOnlyForWebAddresses)
{
    const std::string folder = testing_support::MakeScratchDir("rich_label_opener");
    const std::string record = folder + "/opened";
    const std::string opener = folder + "/xdg-open";
    // The script appends its first argument to the record as one line, so each call leaves a
    // trace.
    testing_support::WriteFile(opener, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + record + "'\n");
    // Without the execute permission the script could not be run through PATH.
    chmod(opener.c_str(), 0755);
    // Copied into a string, because the setenv below may invalidate the pointer getenv returned.
    const std::string savedPath = getenv("PATH");
    // The scratch folder goes first, so its script is found before an installed opener of the same
    // name.
    setenv("PATH", (folder + ":" + savedPath).c_str(), 1);

    UiHarness harness;
    ui::Window* window = harness.Push(new ui::Window(Vec2i(50, 50), Vec2i(300, 100)));
    auto* label = new RichLabel(Vec2i(10, 10), Vec2i(200, 16), "");
    label->Look.HorizontalPlacement = ui::Style::HLeft;
    label->SetText("{a:file:///etc/passwd|aa}{a:https://example.org/?q=1|bb}");
    window->AddComponent(label);
    // x 2 lies on the file link and x 17 on the web link, whose letters cover 10 to 19.
    harness.Click(64 + 2, 68);
    harness.Click(64 + 17, 68);
    // Restored before the assertion, since a failing ASSERT leaves the test at once and would keep
    // the changed PATH for later tests.
    setenv("PATH", savedPath.c_str(), 1);

    ASSERT_TRUE(std::filesystem::exists(record));
    const std::vector<unsigned char> bytes = testing_support::ReadFile(record);
    // Exactly one line means that the click on the file link never ran the script.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "https://example.org/?q=1\n");
}
} // namespace
