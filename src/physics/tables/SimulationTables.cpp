/*
 * Holds the constant tables for walls, menu sections, life rules and latent heat, and hands each
 * out as a new vector. The arrays sit in an unnamed namespace, so other code gets at them through
 * the Build functions, and changing a returned vector leaves the constants as they were. The life
 * tables belong together by position: rule i is entry i of kLifeRuleMenu and of kLifeTypes, but
 * row i + 1 of kLifeRules. Latent heat is kept as a short list and spread out to one slot per
 * element id. The builders share no changing state, so they can be called in any order.
 */
#include "physics/tables/SimulationTables.h"

#include "physics/SimulationConstants.h"

#include <iterator>

namespace
{

// A row's position is its WallId, so rows must stay in enum order: LIQUID WALL is row 6 because
// WL_LIQD is 6. A surplus row does not compile, but a missing one does and leaves a last row with
// null strings.
const WallType kWallTypes[kWallTypeCount] = {
    {0x808080, 0x000000, 0, nullptr, "ERASE", "DEFAULT_WL_ERASE", "Erases walls."},
    {0xC0C0C0, 0x101010, 0, nullptr, "CONDUCTIVE WALL", "DEFAULT_WL_CNDTW", "Blocks everything. Conductive."},
    {0x808080, 0x808080, 0, nullptr, "EWALL", "DEFAULT_WL_EWALL",
     "E-Wall. Becomes transparent when electricity is connected."},
    {0xFF8080, 0xFF2008, 1, nullptr, "DETECTOR", "DEFAULT_WL_DTECT",
     "Detector. Generates electricity when a particle is inside."},
    {0x808080, 0x000000, 0, nullptr, "STREAMLINE", "DEFAULT_WL_STRM",
     "Streamline. Set start point of a streamline."},
    {0x8080FF, 0x000000, 1, nullptr, "FAN", "DEFAULT_WL_FAN",
     "Fan. Accelerates air. Use the line tool to set direction and strength."},
    {0xC0C0C0, 0x101010, 2, nullptr, "LIQUID WALL", "DEFAULT_WL_LIQD",
     "Allows liquids, blocks all other particles. Conductive."},
    {0x808080, 0x000000, 1, nullptr, "ABSORB WALL", "DEFAULT_WL_ABSRB",
     "Absorbs particles but lets air currents through."},
    {0x808080, 0x000000, 3, nullptr, "WALL", "DEFAULT_WL_WALL", "Basic wall, blocks everything."},
    {0x3C3C3C, 0x000000, 1, nullptr, "AIRONLY WALL", "DEFAULT_WL_AIR",
     "Allows air, but blocks all particles."},
    {0x575757, 0x000000, 1, nullptr, "POWDER WALL", "DEFAULT_WL_POWDR",
     "Allows powders, blocks all other particles."},
    {0xFFFF22, 0x101010, 2, nullptr, "CONDUCTOR", "DEFAULT_WL_CNDTR",
     "Conductor. Allows all particles to pass through and conducts electricity."},
    {0x242424, 0x101010, 0, nullptr, "EHOLE", "DEFAULT_WL_EHOLE",
     "E-Hole. absorbs particles, releases them when powered."},
    {0x579777, 0x000000, 1, nullptr, "GAS WALL", "DEFAULT_WL_GAS",
     "Allows gases, blocks all other particles."},
    {0xFFEE00, 0xAA9900, 4, nullptr, "GRAVITY WALL", "DEFAULT_WL_GRVTY",
     "Gravity wall. Newtonian Gravity has no effect inside a box drawn with this."},
    {0xFFAA00, 0xAA5500, 4, nullptr, "ENERGY WALL", "DEFAULT_WL_ENRGY",
     "Allows energy particles, blocks all other particles."},
    {0xDCDCDC, 0x000000, 1, nullptr, "AIRBLOCK WALL", "DEFAULT_WL_NOAIR",
     "Allows all particles, but blocks air."},
    {0x808080, 0x000000, 0, nullptr, "ERASEALL", "DEFAULT_WL_ERASEA", "Erases walls, particles, and signs."},
};

// Each section starts visible and with an item count of 0. Icons do not identify a section:
// Special and Favorites share glyph 0xCC.
const MenuSectionEntry kMenuSections[kMenuSectionCount] = {
    {"\xC1", "Walls", 0, 1},        {"\xC2", "Electronics", 0, 1}, {"\xD6", "Powered Materials", 0, 1},
    {"\x99", "Sensors", 0, 1},      {"\xE2", "Force", 0, 1},       {"\xC3", "Explosives", 0, 1},
    {"\xC5", "Gasses", 0, 1},       {"\xC4", "Liquids", 0, 1},     {"\xD0", "Powders", 0, 1},
    {"\xD1", "Solids", 0, 1},       {"\xC6", "Radioactive", 0, 1}, {"\xCC", "Special", 0, 1},
    {"\xD2", "Game Of Life", 0, 1}, {"\xD7", "Tools", 0, 1},       {"\xE4", "Decoration tools", 0, 1},
    {"\xCC", "Favorites", 0, 1},
};

// ruleIndex repeats the row's position, and the rule itself is in kLifeRules one row further down.
// HLIF has ruleIndex 1, so its cells are row 2: count 2 holds 1 (survives), 3 holds 3 (both) and 6
// holds 2 (born), which is the B36/S23 of its text. A third number in a text, as in B37/S3458/4,
// is the row's last column. A changed rule needs both tables edited.
const LifeRuleEntry kLifeRuleMenu[kLifeRuleCount] = {
    {"GOL", 0x0CAC00, 0, "Game Of Life: Begin 3/Stay 23"},
    {"HLIF", 0xFF0000, 1, "High Life: B36/S23"},
    {"ASIM", 0x0000FF, 2, "Assimilation: B345/S4567"},
    {"2x2", 0xFFFF00, 3, "2x2: B36/S125"},
    {"DANI", 0x00FFFF, 4, "Day and Night: B3678/S34678"},
    {"AMOE", 0xFF00FF, 5, "Amoeba: B357/S1358"},
    {"MOVE", 0xFFFFFF, 6, "'Move' particles. Does not move things.. it is a life type: B368/S245"},
    {"PGOL", 0xE05010, 7, "Pseudo Life: B357/S238"},
    {"DMOE", 0x500000, 8, "Diamoeba: B35678/S5678"},
    {"34", 0x500050, 9, "34: B34/S34"},
    {"LLIF", 0x505050, 10, "Long Life: B345/S5"},
    {"STAN", 0x5000FF, 11, "Stains: B3678/S235678"},
    {"SEED", 0xFBEC7D, 12, "Seeds: B2/S"},
    {"MAZE", 0xA8E4A0, 13, "Maze: B3/S12345"},
    {"COAG", 0x9ACD32, 14, "Coagulations: B378/S235678"},
    {"WALL", 0x0047AB, 15, "Walled cities: B45678/S2345"},
    {"GNAR", 0xE5B73B, 16, "Gnarl: B1/S1"},
    {"REPL", 0x259588, 17, "Replicator: B1357/S1357"},
    {"MYST", 0x0C3C00, 18, "Mystery: B3458/S05678"},
    {"LOTE", 0xFF0000, 19, "Living on the Edge: B37/S3458/4"},
    {"FRG2", 0x00FF00, 20, "Like Frogs rule: B3/S124/3"},
    {"STAR", 0x0000FF, 21, "Like Star Wars rule: B278/S3456/6"},
    {"FROG", 0x00AA00, 22, "Frogs: B34/S12/3"},
    {"BRAN", 0xCCCC00, 23, "Brian 6: B246/S6/3"},
};

// Columns 0-8 by live-neighbour count: 0 nothing, 1 survives, 2 born, 3 both; column 9 the states.
const LifeRuleRow kLifeRules[kLifeRuleRows] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 2}, {0, 0, 1, 3, 0, 0, 0, 0, 0, 2}, {0, 0, 1, 3, 0, 0, 2, 0, 0, 2},
    {0, 0, 0, 2, 3, 3, 1, 1, 0, 2}, {0, 1, 1, 2, 0, 1, 2, 0, 0, 2}, {0, 0, 0, 3, 1, 0, 3, 3, 3, 2},
    {0, 1, 0, 3, 0, 3, 0, 2, 1, 2}, {0, 0, 1, 2, 1, 1, 2, 0, 2, 2}, {0, 0, 1, 3, 0, 2, 0, 2, 1, 2},
    {0, 0, 0, 2, 0, 3, 3, 3, 3, 2}, {0, 0, 0, 3, 3, 0, 0, 0, 0, 2}, {0, 0, 0, 2, 2, 3, 0, 0, 0, 2},
    {0, 0, 1, 3, 0, 1, 3, 3, 3, 2}, {0, 0, 2, 0, 0, 0, 0, 0, 0, 2}, {0, 1, 1, 3, 1, 1, 0, 0, 0, 2},
    {0, 0, 1, 3, 0, 1, 1, 3, 3, 2}, {0, 0, 1, 1, 3, 3, 2, 2, 2, 2}, {0, 3, 0, 0, 0, 0, 0, 0, 0, 2},
    {0, 3, 0, 3, 0, 3, 0, 3, 0, 2}, {1, 0, 0, 2, 2, 3, 1, 1, 3, 2}, {0, 0, 0, 3, 1, 1, 0, 2, 1, 4},
    {0, 1, 1, 2, 1, 0, 0, 0, 0, 3}, {0, 0, 2, 1, 1, 1, 1, 2, 2, 6}, {0, 1, 1, 2, 2, 0, 0, 0, 0, 3},
    {0, 0, 2, 0, 2, 0, 3, 0, 0, 3},
};

// The numbers have gaps, so they must be looked up and not computed: index 11 is 89, index 12 is
// 134, and 141 is skipped between indexes 18 and 19. They are also not current element ids: 82 is
// DANI here but BUBW in kLatentHeat.
const int32_t kLifeTypes[kLifeRuleCount] = {78,  79,  80,  81,  82,  83,  84,  85,  86,  87,  88,  89,
                                            134, 135, 136, 137, 138, 139, 140, 142, 143, 144, 145, 146};

struct LatentHeatEntry
{
    // Used as an unchecked index by BuildLatentHeat, so it must lie from 0 to kElementSlots - 1.
    int element;
    int32_t heat;
};

// Every other element has no latent heat.
const LatentHeatEntry kLatentHeat[] = {
    {2, 7500},  // WATR
    {13, 1095}, // ICE
    {14, 919},  // METL
    {16, 1095}, // SNOW
    {25, 7500}, // DSTW
    {27, 7500}, // SLTW
    {82, 7500}, // BUBW
};

} // namespace

std::vector<WallType> BuildWallTypes()
{
    // The two pointers select the vector's range constructor, which copies the rows. The strings
    // are not copied, but they are literals and outlive any vector. makePreview is null in each
    // row, so it has to be set or tested before a call.
    return {std::begin(kWallTypes), std::end(kWallTypes)};
}

std::vector<MenuSectionEntry> BuildMenuSections()
{
    return {std::begin(kMenuSections), std::end(kMenuSections)};
}

std::vector<LifeRuleEntry> BuildLifeRuleMenu()
{
    return {std::begin(kLifeRuleMenu), std::end(kLifeRuleMenu)};
}

// Row 0 is all zeros except for its 2 states, which lets a caller use 0 for "no rule" without a
// special case.
std::vector<LifeRuleRow> BuildLifeRules()
{
    return {std::begin(kLifeRules), std::end(kLifeRules)};
}

std::vector<int32_t> BuildLifeTypes()
{
    return {std::begin(kLifeTypes), std::end(kLifeTypes)};
}

std::vector<int32_t> BuildLatentHeat()
{
    // Sized by element slots and not by the rows of kLatentHeat, so an element id indexes it
    // directly and an unlisted element reads 0.
    std::vector<int32_t> latentHeat(kElementSlots, 0);
    for (const LatentHeatEntry& entry : kLatentHeat)
    {
        // If an element were listed twice, the later entry would win.
        latentHeat[entry.element] = entry.heat;
    }
    return latentHeat;
}
