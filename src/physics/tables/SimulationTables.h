#pragma once

#include <array>
#include <cstdint>
#include <vector>

class PixelBuffer;

// Number of rows of each table.
constexpr int kWallTypeCount = 18;
constexpr int kMenuSectionCount = 16;
constexpr int kLifeRuleCount = 24;
constexpr int kLifeRuleRows = kLifeRuleCount + 1; // row 0 belongs to no rule
constexpr int kLifeRuleColumns = 10;              // live-neighbour counts 0..8, then the number of states

// Wall numbers as stored in the wall map; 0 means no wall.
enum WallId : int
{
    WL_ERASE = 0,
    WL_CNDTW = 1,
    WL_EWALL = 2,
    WL_DTECT = 3,
    WL_STRM = 4,
    WL_FAN = 5,
    WL_LIQD = 6,
    WL_ABSRB = 7,
    WL_WALL = 8,
    WL_AIR = 9,
    WL_POWDR = 10,
    WL_CNDTR = 11,
    WL_EHOLE = 12,
    WL_GAS = 13,
    WL_GRVTY = 14,
    WL_ENRGY = 15,
    WL_NOAIR = 16,
    WL_ERASEA = 17,
};

// Makes a preview image of a wall type; the caller owns the buffer.
using WallPreviewFunc = PixelBuffer* (*)(int wallType, int width, int height);

struct WallType
{
    uint32_t colour;     // 0xRRGGBB
    uint32_t glowColour; // 0xRRGGBB
    int32_t drawStyle;
    // Left empty here: the field renderer draws the previews, and the simulation cannot reach it.
    WallPreviewFunc makePreview;
    const char* name;
    const char* internalName;
    const char* description;
};

struct MenuSectionEntry
{
    const char* icon; // one glyph of the bitmap font
    const char* name;
    int32_t itemCount;
    int32_t visible;
};

struct LifeRuleEntry
{
    const char* name;
    int32_t colour; // 0xRRGGBB
    int32_t ruleIndex;
    const char* description;
};

// Values of a life-rule cell: what a given live-neighbour count does.
constexpr int kLifeSurvives = 1;
constexpr int kLifeBorn = 2;

using LifeRuleRow = std::array<int32_t, kLifeRuleColumns>;

// Each builder returns a fresh copy of its constant table; the size is the row count.
std::vector<WallType> BuildWallTypes();
std::vector<MenuSectionEntry> BuildMenuSections();
std::vector<LifeRuleEntry> BuildLifeRuleMenu();
// Row r holds the rule of ruleIndex r - 1.
std::vector<LifeRuleRow> BuildLifeRules();
// The element numbers under which older saves stored the life rules, in ruleIndex order.
std::vector<int32_t> BuildLifeTypes();
// Latent heat by element id (256 entries).
std::vector<int32_t> BuildLatentHeat();
