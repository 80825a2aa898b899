/*
 * Checks how the start-up turns text and sizes into settings, mostly with tables of inputs and
 * expected results: arguments, save links, the merge with stored settings, the window scale and
 * the first-run desktop. The settings tests that need arguments get them from the real
 * ParseArguments through Parse, so a change to the argument rules can fail them too.
 * ApplyFirstRunDesktop works on settings that are already resolved, which is why it can override
 * the command line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/entry/CommandLine.h"
#include "app/entry/LargeScreenPrompt.h"
#include "app/entry/SaveLink.h"
#include "app/entry/StartupSettings.h"

namespace
{
// Takes the arguments by value because argv needs writable strings that live until the parser
// returns. The pointers are collected only after the program name is inserted, as the insert moves
// the strings. No null pointer closes the array, so the parser has to go by the count.
ArgumentTable Parse(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), "gritbox");
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    return ParseArguments(static_cast<int>(argv.size()), argv.data());
}

ArgumentTable Defaults()
{
    return Parse({});
}

TEST(CommandLineTest, ArgumentsFillTheTableByTheFirstRuleThatMatches)
{
    const struct
    {
        std::vector<std::string> arguments;
        // Holds only the entries that differ from Defaults(), so {} means that the arguments leave
        // the table as it was.
        ArgumentTable changes;
    } cases[] = {
        {{"scale:2"}, {{"scale", "2"}}},
        {{"scale:"}, {}},
        {{"scale:1", "proxy:cache:3128", "scale:3"}, {{"scale", "3"}, {"proxy", "cache:3128"}}},
        {{"proxy:false"}, {{"proxy", "false"}}},
        {{"kiosk"}, {{"kiosk", "true"}}},
        {{"kioskmode"}, {{"kiosk", "true"}}},
        {{"kios"}, {}},
        {{"open", "field.cgs"}, {{"open", "field.cgs"}}},
        {{"openfield.cgs"}, {}},
        {{"open"}, {}},
        {{"ddir", "/data", "open"}, {{"ddir", "/data"}}},
        // The value of a separate option is taken as it is, even when it looks like an option.
        {{"open", "scale:2"}, {{"open", "scale:2"}}},
        {{"gbsave", "gbsave:1234#comments", "ddir", "/ignored", "scale:2"},
         {{"gbsave", "gbsave:1234#comments"}}},
        {{"gbsave"}, {}},
        {{"scale:2", "unknown", "ddir", "saves"}, {{"scale", "2"}, {"ddir", "saves"}}},
    };
    for (const auto& row : cases)
    {
        // Comparing whole tables also catches an entry that changed unasked: after "kioskmode"
        // nothing but kiosk may differ.
        ArgumentTable expected = Defaults();
        for (const auto& [key, value] : row.changes)
            expected[key] = value;
        EXPECT_EQ(Parse(row.arguments), expected) << ::testing::PrintToString(row.arguments);
    }
    // Defaults() comes from the parser itself, so the rows above would not notice a changed
    // default; this spells the values out.
    EXPECT_EQ(
        Defaults(),
        (ArgumentTable{
            {"scale", ""}, {"proxy", ""}, {"kiosk", "false"}, {"open", ""}, {"ddir", ""}, {"gbsave", ""}}));
}

TEST(SaveLinkTest, LinksGiveTheSaveIdOrThePlayersMessage)
{
    const struct
    {
        const char* link;
        // Zero means that no save was found, and each such row has an error, "gbsave:0" included.
        // Digits count up to the first other character, so "gbsave:12abc" gives 12, while
        // 99999999999 does not fit a 32-bit int and is refused.
        int id;
        const char* error;
    } cases[] = {
        {"gbsave:1234", 1234, ""},
        {"gbsave:1234#comments", 1234, ""},
        {"gbsave:12abc", 12, ""},
        {"gbsave: 77", 77, ""},
        {"gbsave:abc", 0, "Invalid Save ID"},
        {"gbsave:0", 0, "Invalid Save ID"},
        {"gbsave:99999999999", 0, "Invalid Save ID"},
        {"gbsave:#1234", 0, "No Save ID"},
        {"gbsave:", 0, "No Save ID"},
        {"http://example.org/1234", 0, "Invalid save link"},
        {"GBSAVE:1234", 0, "Invalid save link"},
        {"gbsav", 0, "Invalid save link"},
    };
    for (const auto& row : cases)
    {
        const SaveLink link = ParseSaveLink(row.link);
        EXPECT_EQ(link.id, row.id) << row.link;
        EXPECT_EQ(link.error, row.error) << row.link;
    }
}

TEST(StartupSettingsTest, TheCommandLineOverridesAndStoresTheStoredSettings)
{
    // The scale and proxy here differ from those the rows ask for, so a result shows which source
    // it came from.
    const StoredStartupSettings stored{2, false, "stored:8080"};
    const struct
    {
        std::vector<std::string> arguments;
        int scale;
        bool fullscreen;
        const char* proxy;
        // The order counts in the comparison: the last row passes proxy, kiosk, scale but expects
        // Fullscreen, Scale, Proxy. An option with an empty value writes nothing, whereas
        // "scale:x" counts as given and stores 0.
        std::vector<PreferenceWrite> writes;
    } cases[] = {
        {{}, 2, false, "stored:8080", {}},
        {{"kiosk"}, 2, true, "stored:8080", {{"Fullscreen", true}}},
        // The scale is stored as asked; only the window falls back to 1.
        {{"scale:3"}, 3, false, "stored:8080", {{"Scale", 3}}},
        {{"scale:x"}, 0, false, "stored:8080", {{"Scale", 0}}},
        {{"scale:"}, 2, false, "stored:8080", {}},
        {{"proxy:false"}, 2, false, "", {{"Proxy", ""}}},
        {{"proxy:other:3128"}, 2, false, "other:3128", {{"Proxy", "other:3128"}}},
        {{"proxy:"}, 2, false, "stored:8080", {}},
        {{"proxy:p:1", "kiosk", "scale:1"},
         1,
         true,
         "p:1",
         {{"Fullscreen", true}, {"Scale", 1}, {"Proxy", "p:1"}}},
    };
    for (const auto& row : cases)
    {
        const StartupSettings settings = ResolveStartupSettings(Parse(row.arguments), stored);
        const std::string name = ::testing::PrintToString(row.arguments);
        EXPECT_EQ(settings.scale, row.scale) << name;
        EXPECT_EQ(settings.fullscreen, row.fullscreen) << name;
        EXPECT_EQ(settings.proxy, row.proxy) << name;
        EXPECT_TRUE(settings.preferenceWrites == row.writes) << name;
        EXPECT_FALSE(settings.showLargeScreenPrompt) << name;
    }
}

TEST(StartupSettingsTest, OnlyScalesOneAndTwoOpenTheWindowAtThatScale)
{
    // Each pair is the scale asked for and the scale the window gets; 0 is also what "scale:x"
    // resolves to.
    const int cases[][2] = {{1, 1}, {2, 2}, {0, 1}, {-2, 1}, {3, 1}, {2147483647, 1}};
    for (const auto& row : cases)
        EXPECT_EQ(WindowScale(row[0]), row[1]) << row[0];
}

TEST(StartupSettingsTest, AFirstRunOnADesktopLargerThan1308By898SwitchesToScaleTwo)
{
    const struct
    {
        bool firstRun;
        int width;
        int height;
        // Both sides must exceed the limit: 1309x899 switches, but 1308x900 fails on the width and
        // 1400x898 on the height.
        bool switches;
    } cases[] = {
        {true, 1920, 1080, true}, {true, 1309, 899, true},    {true, 1308, 900, false},
        {true, 1400, 898, false}, {false, 1920, 1080, false}, {true, 0, 0, false},
    };
    for (const auto& row : cases)
    {
        StartupSettings settings;
        settings.scale = 1;
        ApplyFirstRunDesktop(settings, row.firstRun, row.width, row.height);
        const std::string name = std::to_string(row.width) + "x" + std::to_string(row.height);
        EXPECT_EQ(settings.showLargeScreenPrompt, row.switches) << name;
        EXPECT_EQ(settings.scale, row.switches ? 2 : 1) << name;
        EXPECT_EQ(settings.preferenceWrites.size(), row.switches ? 1u : 0u) << name;
    }
    // It overrides a scale asked for on the command line.
    StartupSettings asked = ResolveStartupSettings(Parse({"scale:1"}), StoredStartupSettings{});
    ApplyFirstRunDesktop(asked, true, 1920, 1080);
    EXPECT_EQ(asked.scale, 2);
    // The last write is the one to check, since resolving "scale:1" may already have put a Scale
    // write before it.
    EXPECT_TRUE(asked.preferenceWrites.back() == (PreferenceWrite{"Scale", 2}));
}

TEST(LargeScreenMessageTest, TheMessageQuotesTheDesktopAndTheRequiredSize)
{
    EXPECT_EQ(LargeScreenMessage(1920, 1080),
              "Switching to double size mode since your screen was determined to be large enough: 1920x1080 "
              "detected, 1258x848 required\nTo undo this, hit Cancel. You can toggle double size mode in "
              "settings at any time.");
}
} // namespace
