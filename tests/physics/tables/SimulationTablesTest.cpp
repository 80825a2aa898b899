/*
 * Checks the fixed tables for walls, menu sections, life rules, old element numbers and latent
 * heat. Each test builds its own copy of a table, confirms the size where it goes on to index
 * freely, and then compares the contents with rules or literal values. The life rules are checked
 * against themselves: the text of each menu entry is parsed and must produce the same row that the
 * rule table holds.
 */
#include "physics/tables/SimulationTables.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

TEST(WallTypes, EveryWallTypeIsSound)
{
    const std::vector<WallType> walls = BuildWallTypes();
    ASSERT_EQ(walls.size(), static_cast<size_t>(kWallTypeCount));
    std::set<std::string> identifiers;
    for (const WallType& wall : walls)
    {
        SCOPED_TRACE(wall.internalName);
        EXPECT_EQ(std::string(wall.internalName).rfind("DEFAULT_WL_", 0), 0u);
        EXPECT_TRUE(identifiers.insert(wall.internalName).second);
        EXPECT_GE(wall.drawStyle, 0);
        EXPECT_LE(wall.drawStyle, 4);
        // Colours are plain 24-bit values, so anything set in the top byte is an error.
        EXPECT_LE(wall.colour, 0xFFFFFFu);
        EXPECT_LE(wall.glowColour, 0xFFFFFFu);
        EXPECT_FALSE(std::string(wall.name).empty());
        EXPECT_FALSE(std::string(wall.description).empty());
    }
}

TEST(WallTypes, WallNumbersMatchTheirIdentifiers)
{
    struct Row
    {
        int number;
        const char* internalName;
        uint32_t colour;
        int drawStyle;
    };
    // The WL_ constants serve as indices into the wall table, so these rows catch a wall inserted
    // or moved without its constant following.
    const Row rows[] = {
        {WL_ERASE, "DEFAULT_WL_ERASE", 0x808080, 0},   {WL_EWALL, "DEFAULT_WL_EWALL", 0x808080, 0},
        {WL_DTECT, "DEFAULT_WL_DTECT", 0xFF8080, 1},   {WL_FAN, "DEFAULT_WL_FAN", 0x8080FF, 1},
        {WL_WALL, "DEFAULT_WL_WALL", 0x808080, 3},     {WL_CNDTR, "DEFAULT_WL_CNDTR", 0xFFFF22, 2},
        {WL_GRVTY, "DEFAULT_WL_GRVTY", 0xFFEE00, 4},   {WL_NOAIR, "DEFAULT_WL_NOAIR", 0xDCDCDC, 1},
        {WL_ERASEA, "DEFAULT_WL_ERASEA", 0x808080, 0},
    };
    const std::vector<WallType> walls = BuildWallTypes();
    for (const Row& row : rows)
    {
        EXPECT_STREQ(walls[row.number].internalName, row.internalName);
        EXPECT_EQ(walls[row.number].colour, row.colour) << row.internalName;
        EXPECT_EQ(walls[row.number].drawStyle, row.drawStyle) << row.internalName;
    }
    EXPECT_EQ(walls[WL_GRVTY].glowColour, 0xAA9900u);
    EXPECT_STREQ(walls[WL_ERASEA].description, "Erases walls, particles, and signs.");
}

TEST(MenuSections, SixteenVisibleEmptySections)
{
    const std::vector<MenuSectionEntry> sections = BuildMenuSections();
    ASSERT_EQ(sections.size(), 16u);
    for (const MenuSectionEntry& section : sections)
    {
        EXPECT_EQ(section.itemCount, 0);
        EXPECT_EQ(section.visible, 1);
        EXPECT_EQ(std::string(section.icon).size(), 1u) << section.name;
    }
    EXPECT_STREQ(sections[0].name, "Walls");
    EXPECT_STREQ(sections[8].name, "Powders");
    EXPECT_STREQ(sections[15].name, "Favorites");
    // Plain char may be signed, in which case 0x99 would read as -103 and never equal 153; the
    // cast removes that dependence on the platform.
    EXPECT_EQ(static_cast<unsigned char>(sections[3].icon[0]), 0x99);
    EXPECT_EQ(static_cast<unsigned char>(sections[11].icon[0]), 0xCC);
}

// Each rule's description spells it out as B<born counts>/S<survive counts>[/<states>]; the rule table
// must say the same thing cell by cell.
TEST(LifeRules, TableAgreesWithTheRuleDescriptions)
{
    const std::vector<LifeRuleEntry> menu = BuildLifeRuleMenu();
    const std::vector<LifeRuleRow> rules = BuildLifeRules();
    ASSERT_EQ(menu.size(), static_cast<size_t>(kLifeRuleCount));
    ASSERT_EQ(rules.size(), static_cast<size_t>(kLifeRuleRows));
    // The groups are the born counts, the survive counts and an optional number of states. The
    // pattern is tied to the end of the text alone, so other words may come before the rule.
    const std::regex notation(R"(B(\d*)/S(\d*)(?:/(\d+))?$)");
    for (int index = 0; index < kLifeRuleCount; index++)
    {
        const LifeRuleEntry& entry = menu[index];
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(entry.ruleIndex, index);
        std::string description = entry.description;
        // Some descriptions may spell the rule in words; "Begin 3/Stay 23" becomes "B3/S23" and
        // then fits the same pattern.
        description = std::regex_replace(description, std::regex("Begin "), "B");
        description = std::regex_replace(description, std::regex("Stay "), "S");
        std::smatch match;
        ASSERT_TRUE(std::regex_search(description, match, notation));
        const std::string born = match[1], survives = match[2];
        // Row 0 of the rule table is an empty rule, checked at the end, so the rule with menu
        // index 0 sits in row 1.
        const LifeRuleRow& row = rules[index + 1];
        for (int neighbours = 0; neighbours <= 8; neighbours++)
        {
            const char digit = static_cast<char>('0' + neighbours);
            // The two flags are independent and can be combined. For B3/S23, a count of 3 gives
            // both, 2 gives survival alone and the other counts give 0.
            const int expected = (born.find(digit) != std::string::npos ? kLifeBorn : 0) |
                                 (survives.find(digit) != std::string::npos ? kLifeSurvives : 0);
            EXPECT_EQ(row[neighbours], expected) << neighbours << " neighbours";
        }
        // Column 9 holds the number of states, which is 2 when the description names none.
        EXPECT_EQ(row[9], match[3].matched ? std::stoi(match[3]) : 2);
    }
    EXPECT_EQ(rules[0], (LifeRuleRow{0, 0, 0, 0, 0, 0, 0, 0, 0, 2}));
}

TEST(LifeRules, OldSaveElementNumbersAndLatentHeat)
{
    const std::vector<int32_t> types = BuildLifeTypes();
    // The numbers have gaps, from 89 to 134 and from 140 to 142, so they cannot be worked out by
    // adding a rule's index to the first one.
    EXPECT_EQ(types, (std::vector<int32_t>{78,  79,  80,  81,  82,  83,  84,  85,  86,  87,  88,  89,
                                           134, 135, 136, 137, 138, 139, 140, 142, 143, 144, 145, 146}));
    const std::vector<int32_t> heat = BuildLatentHeat();
    ASSERT_EQ(heat.size(), 256u);
    int withHeat = 0;
    for (int32_t value : heat)
    {
        withHeat += value != 0;
    }
    // Together with the seven values below, this count proves that all other entries are zero.
    EXPECT_EQ(withHeat, 7);
    EXPECT_EQ(heat[2], 7500);
    EXPECT_EQ(heat[13], 1095);
    EXPECT_EQ(heat[14], 919);
    EXPECT_EQ(heat[16], 1095);
    EXPECT_EQ(heat[25], 7500);
    EXPECT_EQ(heat[27], 7500);
    EXPECT_EQ(heat[82], 7500);
}
