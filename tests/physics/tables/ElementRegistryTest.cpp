/*
 * Compares the built element table with expected values held here, from identifiers, names and
 * menu sections down to single odd fields, then exercises the default record, the field list, the
 * basic draw routine and the eraser icon. The registry tests read one shared table through Table()
 * and use an element's id as its index. Checks on groups of elements collect names and sort both
 * sides, so the order of the table does not matter to them. The drawing tests call the routines
 * directly, with a hand-made particle or a chosen icon size, and inspect what was written.
 */
#include "physics/Simulation.h"
#include "physics/element_types/Element_NONE.h"
#include "physics/tables/Element.h"
#include "physics/tables/ElementIds.h"
#include "physics/tables/PixelMode.h"
#include "physics/tables/RendererState.h"
#include "render/PixelBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{

// One expected record. The id doubles as the index into the built table, so a record with the
// right contents at the wrong position fails too.
struct RegistryRow
{
    int id;
    const char* identifier;
    const char* name;
    int menuSection;
};

// The element table as published: id, identifier, display name, menu section.
const RegistryRow kRegistry[] = {
    {0, "DEFAULT_PT_NONE", "", 11},        {1, "DEFAULT_PT_DUST", "DUST", 8},
    {2, "DEFAULT_PT_WATR", "WATR", 7},     {3, "DEFAULT_PT_OIL", "OIL", 7},
    {4, "DEFAULT_PT_FIRE", "FIRE", 5},     {5, "DEFAULT_PT_STNE", "STNE", 8},
    {6, "DEFAULT_PT_LAVA", "LAVA", 7},     {7, "DEFAULT_PT_GUNP", "GUN", 5},
    {8, "DEFAULT_PT_NITR", "NITR", 5},     {9, "DEFAULT_PT_CLNE", "CLNE", 11},
    {10, "DEFAULT_PT_GAS", "GAS", 6},      {11, "DEFAULT_PT_PLEX", "C-4", 5},
    {12, "DEFAULT_PT_GOO", "GOO", 9},      {13, "DEFAULT_PT_ICEI", "ICE", 9},
    {14, "DEFAULT_PT_METL", "METL", 1},    {15, "DEFAULT_PT_SPRK", "SPRK", 1},
    {16, "DEFAULT_PT_SNOW", "SNOW", 8},    {17, "DEFAULT_PT_WOOD", "WOOD", 9},
    {18, "DEFAULT_PT_NEUT", "NEUT", 10},   {19, "DEFAULT_PT_PLUT", "PLUT", 10},
    {20, "DEFAULT_PT_PLNT", "PLNT", 9},    {21, "DEFAULT_PT_ACID", "ACID", 7},
    {22, "DEFAULT_PT_VOID", "VOID", 11},   {23, "DEFAULT_PT_WTRV", "WTRV", 6},
    {24, "DEFAULT_PT_CNCT", "CNCT", 8},    {25, "DEFAULT_PT_DSTW", "DSTW", 7},
    {26, "DEFAULT_PT_SALT", "SALT", 8},    {27, "DEFAULT_PT_SLTW", "SLTW", 7},
    {28, "DEFAULT_PT_DMND", "DMND", 11},   {29, "DEFAULT_PT_BMTL", "BMTL", 9},
    {30, "DEFAULT_PT_BRMT", "BRMT", 8},    {31, "DEFAULT_PT_PHOT", "PHOT", 10},
    {32, "DEFAULT_PT_URAN", "URAN", 10},   {33, "DEFAULT_PT_WAX", "WAX", 9},
    {34, "DEFAULT_PT_MWAX", "MWAX", 7},    {35, "DEFAULT_PT_PSCN", "PSCN", 1},
    {36, "DEFAULT_PT_NSCN", "NSCN", 1},    {37, "DEFAULT_PT_LNTG", "LN2", 7},
    {38, "DEFAULT_PT_INSL", "INSL", 1},    {39, "DEFAULT_PT_BHOL", "VACU", 11},
    {40, "DEFAULT_PT_WHOL", "VENT", 11},   {41, "DEFAULT_PT_RBDM", "RBDM", 5},
    {42, "DEFAULT_PT_LRBD", "LRBD", 5},    {43, "DEFAULT_PT_NTCT", "NTCT", 1},
    {44, "DEFAULT_PT_SAND", "SAND", 8},    {45, "DEFAULT_PT_GLAS", "GLAS", 9},
    {46, "DEFAULT_PT_PTCT", "PTCT", 1},    {47, "DEFAULT_PT_BGLA", "BGLA", 8},
    {48, "DEFAULT_PT_THDR", "THDR", 5},    {49, "DEFAULT_PT_PLSM", "PLSM", 6},
    {50, "DEFAULT_PT_ETRD", "ETRD", 1},    {51, "DEFAULT_PT_NICE", "NICE", 9},
    {52, "DEFAULT_PT_NBLE", "NBLE", 6},    {53, "DEFAULT_PT_BTRY", "BTRY", 1},
    {54, "DEFAULT_PT_LCRY", "LCRY", 2},    {55, "DEFAULT_PT_STKM", "STKM", 11},
    {56, "DEFAULT_PT_SWCH", "SWCH", 1},    {57, "DEFAULT_PT_SMKE", "SMKE", 6},
    {58, "DEFAULT_PT_DESL", "DESL", 7},    {59, "DEFAULT_PT_COAL", "COAL", 9},
    {60, "DEFAULT_PT_LO2", "LOXY", 7},     {61, "DEFAULT_PT_O2", "OXYG", 6},
    {62, "DEFAULT_PT_INWR", "INWR", 1},    {63, "DEFAULT_PT_YEST", "YEST", 8},
    {64, "DEFAULT_PT_DYST", "DYST", 8},    {65, "DEFAULT_PT_THRM", "THRM", 5},
    {66, "DEFAULT_PT_GLOW", "GLOW", 7},    {67, "DEFAULT_PT_BRCK", "BRCK", 9},
    {68, "DEFAULT_PT_HFLM", "CFLM", 5},    {69, "DEFAULT_PT_FIRW", "FIRW", 5},
    {70, "DEFAULT_PT_FUSE", "FUSE", 5},    {71, "DEFAULT_PT_FSEP", "FSEP", 5},
    {72, "DEFAULT_PT_AMTR", "AMTR", 10},   {73, "DEFAULT_PT_BCOL", "BCOL", 8},
    {74, "DEFAULT_PT_PCLN", "PCLN", 2},    {75, "DEFAULT_PT_HSWC", "HSWC", 2},
    {76, "DEFAULT_PT_IRON", "IRON", 9},    {77, "DEFAULT_PT_MORT", "MORT", 17},
    {78, "DEFAULT_PT_LIFE", "LIFE", 12},   {79, "DEFAULT_PT_DLAY", "DLAY", 2},
    {80, "DEFAULT_PT_CO2", "CO2", 6},      {81, "DEFAULT_PT_DRIC", "DRIC", 9},
    {82, "DEFAULT_PT_CBNW", "BUBW", 7},    {83, "DEFAULT_PT_STOR", "STOR", 2},
    {84, "DEFAULT_PT_PVOD", "PVOD", 2},    {85, "DEFAULT_PT_CONV", "CONV", 11},
    {86, "DEFAULT_PT_CAUS", "CAUS", 6},    {87, "DEFAULT_PT_LIGH", "LIGH", 5},
    {88, "DEFAULT_PT_TESC", "TESC", 1},    {89, "DEFAULT_PT_DEST", "DEST", 5},
    {90, "DEFAULT_PT_SPNG", "SPNG", 9},    {91, "DEFAULT_PT_RIME", "RIME", 9},
    {92, "DEFAULT_PT_FOG", "FOG", 6},      {93, "DEFAULT_PT_BCLN", "BCLN", 11},
    {94, "DEFAULT_PT_LOVE", "LOVE", 17},   {95, "DEFAULT_PT_DEUT", "DEUT", 10},
    {96, "DEFAULT_PT_WARP", "WARP", 10},   {97, "DEFAULT_PT_PUMP", "PUMP", 2},
    {98, "DEFAULT_PT_FWRK", "FWRK", 5},    {99, "DEFAULT_PT_PIPE", "PIPE", 4},
    {100, "DEFAULT_PT_FRZZ", "FRZZ", 8},   {101, "DEFAULT_PT_FRZW", "FRZW", 17},
    {102, "DEFAULT_PT_GRAV", "GRAV", 8},   {103, "DEFAULT_PT_BIZR", "BIZR", 7},
    {104, "DEFAULT_PT_BIZRG", "BIZG", 17}, {105, "DEFAULT_PT_BIZRS", "BIZS", 17},
    {106, "DEFAULT_PT_INST", "INST", 1},   {107, "DEFAULT_PT_ISOZ", "ISOZ", 10},
    {108, "DEFAULT_PT_ISZS", "ISZS", 10},  {109, "DEFAULT_PT_PRTI", "PRTI", 11},
    {110, "DEFAULT_PT_PRTO", "PRTO", 11},  {111, "DEFAULT_PT_PSTE", "PSTE", 7},
    {112, "DEFAULT_PT_PSTS", "PSTS", 16},  {113, "DEFAULT_PT_ANAR", "ANAR", 8},
    {114, "DEFAULT_PT_VINE", "VINE", 9},   {115, "DEFAULT_PT_INVIS", "INVS", 3},
    {116, "DEFAULT_PT_116", "EQVE", 17},   {117, "DEFAULT_PT_SPAWN2", "SPWN2", 9},
    {118, "DEFAULT_PT_SPAWN", "SPWN", 9},  {119, "DEFAULT_PT_SHLD1", "SHLD", 9},
    {120, "DEFAULT_PT_SHLD2", "SHD2", 17}, {121, "DEFAULT_PT_SHLD3", "SHD3", 17},
    {122, "DEFAULT_PT_SHLD4", "SHD4", 17}, {123, "DEFAULT_PT_LOLZ", "LOLZ", 17},
    {124, "DEFAULT_PT_WIFI", "WIFI", 1},   {125, "DEFAULT_PT_FILT", "FILT", 9},
    {126, "DEFAULT_PT_ARAY", "ARAY", 1},   {127, "DEFAULT_PT_BRAY", "BRAY", 1},
    {128, "DEFAULT_PT_STKM2", "STK2", 11}, {129, "DEFAULT_PT_BOMB", "BOMB", 5},
    {130, "DEFAULT_PT_C5", "C-5", 5},      {131, "DEFAULT_PT_SING", "SING", 10},
    {132, "DEFAULT_PT_QRTZ", "QRTZ", 9},   {133, "DEFAULT_PT_PQRT", "PQRT", 8},
    {134, "DEFAULT_PT_EMP", "EMP", 1},     {135, "DEFAULT_PT_BREC", "BREL", 8},
    {136, "DEFAULT_PT_ELEC", "ELEC", 10},  {137, "DEFAULT_PT_ACEL", "ACEL", 4},
    {138, "DEFAULT_PT_DCEL", "DCEL", 4},   {139, "DEFAULT_PT_BANG", "TNT", 5},
    {140, "DEFAULT_PT_IGNT", "IGNC", 5},   {141, "DEFAULT_PT_BOYL", "BOYL", 6},
    {142, "DEFAULT_PT_GEL", "GEL", 7},     {143, "DEFAULT_PT_TRON", "TRON", 11},
    {144, "DEFAULT_PT_TTAN", "TTAN", 9},   {145, "DEFAULT_PT_EXOT", "EXOT", 10},
    {146, "DEFAULT_PT_146", "BRAN", 12},   {147, "DEFAULT_PT_EMBR", "EMBR", 5},
    {148, "DEFAULT_PT_H2", "HYGN", 6},     {149, "DEFAULT_PT_SOAP", "SOAP", 7},
    {150, "DEFAULT_PT_NBHL", "BHOL", 11},  {151, "DEFAULT_PT_NWHL", "WHOL", 11},
    {152, "DEFAULT_PT_MERC", "MERC", 7},   {153, "DEFAULT_PT_PBCN", "PBCN", 2},
    {154, "DEFAULT_PT_GPMP", "GPMP", 2},   {155, "DEFAULT_PT_CLST", "CLST", 8},
    {156, "DEFAULT_PT_WIRE", "WWLD", 1},   {157, "DEFAULT_PT_GBMB", "GBMB", 4},
    {158, "DEFAULT_PT_FIGH", "FIGH", 11},  {159, "DEFAULT_PT_FRAY", "FRAY", 4},
    {160, "DEFAULT_PT_RPEL", "RPEL", 4},   {161, "DEFAULT_PT_PPIP", "PPIP", 2},
    {162, "DEFAULT_PT_DTEC", "DTEC", 3},   {163, "DEFAULT_PT_DMG", "DMG", 4},
    {164, "DEFAULT_PT_TSNS", "TSNS", 3},   {165, "DEFAULT_PT_VIBR", "VIBR", 10},
    {166, "DEFAULT_PT_BVBR", "BVBR", 10},  {167, "DEFAULT_PT_CRAY", "CRAY", 1},
    {168, "DEFAULT_PT_PSTN", "PSTN", 4},   {169, "DEFAULT_PT_FRME", "FRME", 4},
    {170, "DEFAULT_PT_GOLD", "GOLD", 9},   {171, "DEFAULT_PT_TUNG", "TUNG", 1},
    {172, "DEFAULT_PT_PSNS", "PSNS", 3},   {173, "DEFAULT_PT_PROT", "PROT", 10},
    {174, "DEFAULT_PT_VIRS", "VIRS", 7},   {175, "DEFAULT_PT_VRSS", "VRSS", 9},
    {176, "DEFAULT_PT_VRSG", "VRSG", 6},   {177, "DEFAULT_PT_GRVT", "GRVT", 10},
    {178, "DEFAULT_PT_DRAY", "DRAY", 1},   {179, "DEFAULT_PT_CRMC", "CRMC", 9},
};

// Built on the first call and kept for the whole run, so references to its records stay valid from
// one test to the next. It is const because the tests share it; a change made by one would leak
// into the others.
const std::vector<Element>& Table()
{
    static const std::vector<Element> table = BuildElementTable();
    return table;
}

// Collects the display names of the records that share at least one bit with the mask, so a mask
// of several bits means any of them, not all. Names come back sorted, which is why expected lists
// must pass through Sorted before they are compared.
std::vector<std::string> NamesWith(uint32_t property)
{
    std::vector<std::string> names;
    for (const Element& element : Table())
    {
        if (element.Properties & property)
        {
            names.push_back(element.Name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Takes its argument by value, so a braced list can be written in place and sorted without
// touching anything of the caller's. It must order names exactly as NamesWith does, or equal sets
// would compare as different.
std::vector<std::string> Sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

// A transition target is either one of the two markers or the id of a built element. Id 0,
// PT_NONE, passes as an ordinary id: it stands for removal of the particle and must not be
// confused with kNoTransition.
bool ValidTarget(int target)
{
    return target == kNoTransition || target == kSpecialTransition ||
           (target >= 0 && target < kBuiltElementCount);
}

} // namespace

TEST(ElementRegistry, EveryRecordMatchesThePublishedTable)
{
    // This has to stop the test on failure, because the loop indexes the table by row.id and a
    // shorter table would be read past its end.
    ASSERT_EQ(Table().size(), std::size(kRegistry));
    for (const RegistryRow& row : kRegistry)
    {
        SCOPED_TRACE(row.identifier);
        const Element& element = Table()[row.id];
        EXPECT_STREQ(element.InternalName, row.identifier);
        EXPECT_STREQ(element.Name, row.name);
        EXPECT_EQ(element.MenuSection, row.menuSection);
    }
}

TEST(ElementRegistry, EveryRecordIsSound)
{
    // Identifiers seen so far; insert() returns false in second when the identifier is already
    // there, which exposes a duplicate whatever the distance between the two records.
    std::set<std::string> identifiers;
    for (size_t id = 0; id < Table().size(); id++)
    {
        const Element& element = Table()[id];
        SCOPED_TRACE(element.InternalName);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: the result is 0 for a match and npos otherwise.
        EXPECT_EQ(std::string(element.InternalName).rfind("DEFAULT_PT_", 0), 0u);
        EXPECT_TRUE(identifiers.insert(element.InternalName).second) << "duplicate identifier";
        // BuildMenuSections yields sixteen sections, numbered 0 to 15, yet some records sit
        // outside them: PSTS has 16, while MORT and LOVE have 17. These two numbers are accepted
        // by name, so any other number out of range still fails.
        EXPECT_TRUE((element.MenuSection >= 0 && element.MenuSection < kMenuSectionCount) ||
                    element.MenuSection == 16 || element.MenuSection == 17);
        EXPECT_TRUE(ValidTarget(element.LowPressureTransition));
        EXPECT_TRUE(ValidTarget(element.HighPressureTransition));
        EXPECT_TRUE(ValidTarget(element.LowTemperatureTransition));
        EXPECT_TRUE(ValidTarget(element.HighTemperatureTransition));
        EXPECT_LE(element.Falldown, 2);
        EXPECT_GE(element.Falldown, 0);
        // Being unavailable is the exception, held by a single record. The surround recipe test
        // depends on it, since it uses PT_146 as a result that cannot be made.
        EXPECT_EQ(element.Available, id == PT_146 ? 0 : 1);
        EXPECT_EQ(element.IconFunc, id == PT_NONE ? &Element_NONE::EraserIcon : nullptr);
        // Plasma is published at 10273.15 K, above the range particles are kept in; the particle pass
        // clamps it on the first frame.
        if (id != PT_PLSM)
        {
            EXPECT_GE(element.Temperature, 0.0f);
            EXPECT_LE(element.Temperature, 9999.0f);
        }
    }
    // The loop leaves plasma out of the range check, so its value is pinned here; it is 10000
    // degrees Celsius expressed in kelvin, 10000 + 273.15.
    EXPECT_FLOAT_EQ(Table()[PT_PLSM].Temperature, 10273.15f);
}

TEST(ElementRegistry, IdSixtyEightKeepsItsOddIdentifier)
{
    // Constant, identifier and display name can all disagree. The constant here is PT_CFLM but the
    // identifier says HFLM, and the display name BHOL belongs to PT_NBHL while PT_BHOL shows as
    // VACU. A lookup by one kind of name therefore cannot stand in for another.
    EXPECT_STREQ(Table()[PT_CFLM].InternalName, "DEFAULT_PT_HFLM");
    EXPECT_STREQ(Table()[PT_CFLM].Name, "CFLM");
    EXPECT_STREQ(Table()[PT_BHOL].Name, "VACU");
    EXPECT_STREQ(Table()[PT_NBHL].Name, "BHOL");
}

// The property bits are listed per element in the family descriptions and summarised again in the
// record description; the two must agree.
TEST(ElementRegistry, PropertyBitsAgreeWithTheirSummaries)
{
    // The four large groups are pinned by size alone, so adding an element or changing its state
    // means adjusting a number here. A swap of two elements between groups would leave the sizes
    // equal and go unnoticed by these lines.
    EXPECT_EQ(NamesWith(ELEM_POWDER).size(), 33u);
    EXPECT_EQ(NamesWith(ELEM_LIQUID).size(), 24u);
    EXPECT_EQ(NamesWith(ELEM_SOLID).size(), 96u);
    EXPECT_EQ(NamesWith(ELEM_GAS).size(), 18u);
    // No record may set this bit.
    EXPECT_TRUE(NamesWith(0x40).empty());
    EXPECT_EQ(NamesWith(ELEM_ENERGY), Sorted({"NEUT", "PHOT", "ELEC", "PROT", "GRVT"}));
    EXPECT_EQ(NamesWith(ELEM_NEUTRONS_ABSORBED), Sorted({"MERC"}));
    EXPECT_EQ(NamesWith(ELEM_HARMS_FIGURES), Sorted({"ACID", "CAUS", "VIRS", "VRSS", "VRSG"}));
    EXPECT_EQ(NamesWith(ELEM_AUTOMATON), Sorted({"LIFE", "BRAN"}));
    EXPECT_EQ(NamesWith(ELEM_RADIOACTIVE), Sorted({"PLUT", "URAN"}));
    EXPECT_EQ(NamesWith(ELEM_EMBERS_SURVIVE), Sorted({"GLAS", "BOMB", "IGNC", "EMBR", "DMG"}));
    EXPECT_EQ(NamesWith(ELEM_AMBIENT_HEAT_EXEMPT), Sorted({"FILT"}));
    EXPECT_EQ(NamesWith(ELEM_TAKES_DRAWN_TYPE), Sorted({"CLNE", "CONV", "BCLN"}));
    EXPECT_EQ(NamesWith(ELEM_NOT_A_CTYPE),
              Sorted({"CLNE", "STKM", "PCLN", "STOR", "CONV", "BCLN", "STK2", "PBCN", "FIGH"}));
    // These are display names, which differ from the identifiers in places: BUBW is the record
    // DEFAULT_PT_CBNW and BREL is DEFAULT_PT_BREC. Writing the identifier's ending here would make
    // the comparison fail.
    const std::vector<std::string> conductors =
        Sorted({"WATR", "METL", "SLTW", "BMTL", "BRMT", "PSCN", "NSCN", "RBDM", "LRBD", "NTCT", "PTCT",
                "ETRD", "NBLE", "INWR", "IRON", "BUBW", "TESC", "BREL", "TTAN", "MERC", "GOLD", "TUNG"});
    EXPECT_EQ(NamesWith(ELEM_CONDUCTOR), conductors);
    // A conductor's life must count down, or a sparked conductor would never conduct again.
    for (const Element& element : Table())
    {
        if (element.Properties & ELEM_CONDUCTOR)
        {
            EXPECT_TRUE(element.Properties & ELEM_LIFE_COUNTDOWN) << element.Name;
        }
    }
}

TEST(ElementRegistry, SpecialTransitionsBelongToTheElementsWithCodeForThem)
{
    std::vector<std::string> users;
    for (const Element& element : Table())
    {
        const int targets[] = {element.LowPressureTransition, element.HighPressureTransition,
                               element.LowTemperatureTransition, element.HighTemperatureTransition};
        // Searching all four targets at once adds an element a single time even if several of its
        // transitions are special. Adding a name per matching target would put duplicates in the
        // list and break the comparison.
        if (std::find(std::begin(targets), std::end(targets), kSpecialTransition) != std::end(targets))
        {
            users.push_back(element.Name);
        }
    }
    std::sort(users.begin(), users.end());
    EXPECT_EQ(users, Sorted({"ICE", "SNOW", "SLTW", "WTRV", "LAVA", "BMTL", "BRMT", "CRMC"}));
}

TEST(ElementRegistry, OnlyTheStartingElementsAndTheEraserAreVisible)
{
    std::vector<std::string> visible;
    for (const Element& element : Table())
    {
        if (element.MenuVisible)
        {
            // The identifier is collected here instead of the display name because the eraser's
            // display name is empty and would tell a reader nothing when the comparison fails.
            visible.push_back(element.InternalName);
        }
    }
    std::sort(visible.begin(), visible.end());
    EXPECT_EQ(visible, Sorted({"DEFAULT_PT_NONE", "DEFAULT_PT_WATR", "DEFAULT_PT_FIRE", "DEFAULT_PT_STNE",
                               "DEFAULT_PT_O2"}));
}

TEST(ElementRegistry, DrawRoutinesLeftToTheRendererOrTheBasicRoutine)
{
    int basic = 0;
    for (const Element& element : Table())
    {
        // The comparison yields 0 or 1, so the sum counts the records that use the basic routine.
        // Giving one of them a drawing routine of its own lowers the expected number by one.
        basic += element.DrawFunc == &Element::BasicDraw;
    }
    EXPECT_EQ(basic, 100);
    // A null routine is a legitimate value and differs from the basic one. Since a default record
    // starts with BasicDraw, these records have to clear the field explicitly.
    EXPECT_EQ(Table()[PT_DUST].DrawFunc, nullptr);
    EXPECT_EQ(Table()[PT_DRAY].DrawFunc, nullptr);
}

// Records whose values are easy to get wrong: signed zeros, thresholds without a target, removal
// targets and the odd table entries.
TEST(ElementRegistry, RecordsWithUnusualValues)
{
    const Element& none = Table()[PT_NONE];
    EXPECT_EQ(none.Colour, 0x000000u);
    EXPECT_EQ(none.Properties, 0u);
    // Zero and negative zero compare equal, so EXPECT_EQ could not tell them apart and the sign
    // bit is read instead. The same test is true for ordinary negative numbers, so it fixes the
    // sign of a value and not its size.
    EXPECT_FALSE(std::signbit(none.AirDrag));
    EXPECT_TRUE(std::signbit(Table()[PT_SAND].Collision));
    EXPECT_TRUE(std::signbit(Table()[PT_VOID].AirDrag)); // the default negative zero
    EXPECT_EQ(none.Weight, 100);
    EXPECT_EQ(none.Hardness, 1);
    EXPECT_FLOAT_EQ(none.Loss, 0.0f);
    EXPECT_STREQ(none.Description, "Erases particles.");

    EXPECT_FLOAT_EQ(Table()[PT_BMTL].HighPressure, 1.0f);
    EXPECT_EQ(Table()[PT_BMTL].HighPressureTransition, kSpecialTransition);
    // A threshold may be set although nothing happens when it is crossed: the temperature is
    // recorded, but the target says that there is no transition.
    EXPECT_FLOAT_EQ(Table()[PT_TUNG].HighTemperature, 3695.0f);
    EXPECT_EQ(Table()[PT_TUNG].HighTemperatureTransition, kNoTransition);
    // Taken alone, a high threshold of -1 would be exceeded at every temperature from 0 K up. The
    // kNoTransition target is what makes the value harmless, so the two fields have to be changed
    // together.
    EXPECT_FLOAT_EQ(Table()[PT_SOAP].HighTemperature, -1.0f);
    EXPECT_EQ(Table()[PT_SOAP].HighTemperatureTransition, kNoTransition);
    // PT_NONE as a target means that the particle disappears, unlike kNoTransition, which leaves
    // it as it is.
    EXPECT_EQ(Table()[PT_LNTG].HighTemperatureTransition, PT_NONE);
    EXPECT_EQ(Table()[PT_SHLD1].HighPressureTransition, PT_NONE);
    EXPECT_EQ(Table()[PT_PIPE].HighPressureTransition, PT_BRMT);
    // This equals the top of the range that EveryRecordIsSound allows for starting temperatures,
    // so practically any temperature a particle is kept at lies below it.
    EXPECT_FLOAT_EQ(Table()[PT_LAVA].LowTemperature, 9999.0f);
    EXPECT_FLOAT_EQ(Table()[PT_LRBD].HotAir, 0.000001f);
    EXPECT_EQ(Table()[PT_CO2].Falldown, 1);
    EXPECT_EQ(Table()[PT_MORT].Weight, -1);
    EXPECT_EQ(Table()[PT_RBDM].Flammable, 1000);
    // The whole value is compared, so an additional bit fails as well. SPRK is not itself a
    // conductor, which agrees with its absence from the conductor list above.
    EXPECT_EQ(Table()[PT_SPRK].Properties, ELEM_SOLID | ELEM_LIFE_COUNTDOWN);
    EXPECT_STREQ(Table()[PT_SPRK].Description,
                 "Electricity. The basis of all electronics in GBX, travels along wires and other conductive "
                 "elements.");
}

TEST(ElementRecord, DefaultRecordIsAnInvalidElement)
{
    // A record that leaves a field unset carries the value checked here, so changing a default can
    // alter many elements at once.
    const Element element;
    EXPECT_STREQ(element.InternalName, "DEFAULT_INVALID");
    EXPECT_STREQ(element.Name, "");
    EXPECT_EQ(element.Colour, 0xFF00FFu);
    EXPECT_EQ(element.Available, 0);
    EXPECT_TRUE(std::signbit(element.AirDrag));
    EXPECT_EQ(element.Hardness, 30);
    EXPECT_EQ(element.Weight, 50);
    EXPECT_FLOAT_EQ(element.Temperature, 273.15f);
    EXPECT_EQ(element.HeatConduct, 128);
    EXPECT_STREQ(element.Description, "No description");
    EXPECT_EQ(element.Properties, ELEM_SOLID);
    EXPECT_FLOAT_EQ(element.LowPressure, -257.0f);
    EXPECT_FLOAT_EQ(element.HighPressure, 257.0f);
    // The default temperature thresholds lie on either side of the range 0 to 9999 K in which
    // particles are kept, so neither can be crossed there.
    EXPECT_FLOAT_EQ(element.LowTemperature, -1.0f);
    EXPECT_FLOAT_EQ(element.HighTemperature, 10000.0f);
    EXPECT_EQ(element.StepFunc, nullptr);
    EXPECT_EQ(element.DrawFunc, &Element::BasicDraw);
    EXPECT_EQ(element.IconFunc, nullptr);
}

TEST(ElementRecord, FieldListNamesTheEditableFieldsInOrder)
{
    const std::vector<FieldDescriptor> fields = Element::Fields();
    // Stops the test on a wrong count, because the fixed indices below reach up to 31.
    ASSERT_EQ(fields.size(), 32u);
    EXPECT_EQ(fields[0].name, "Name");
    // Two entries share one offset, so there are fewer stored fields than names, and writing
    // through either name changes the same member.
    EXPECT_EQ(fields[1].offset, fields[2].offset); // "Colour" and "Color" are one field
    EXPECT_EQ(fields[20].name, "HeatConduct");
    EXPECT_EQ(fields[20].kind, FieldByte);
    EXPECT_EQ(fields[22].name, "State");
    // The name State is listed but has no storage behind it, so code walking the list must look at
    // the kind before it touches memory through the offset.
    EXPECT_EQ(fields[22].kind, FieldNoStorage);
    EXPECT_EQ(fields[31].name, "HighTemperatureTransition");

    // Sets two members directly and reads them back through their listed offsets, which shows that
    // the offsets lead to the real members and not merely that the names are in order.
    Element element;
    element.Hardness = 77;
    element.HighTemperature = 12.5f;
    // Offsets count bytes, hence the cast to char*; adding to an Element pointer would step over
    // whole records.
    const auto at = [&element](const FieldDescriptor& field)
    { return reinterpret_cast<char*>(&element) + field.offset; };
    int hardness;
    float highTemperature;
    // Copying the bytes avoids reading the member through a pointer of an unrelated type.
    std::memcpy(&hardness, at(fields[17]), sizeof hardness);
    std::memcpy(&highTemperature, at(fields[30]), sizeof highTemperature);
    EXPECT_EQ(fields[17].name, "Hardness");
    EXPECT_EQ(hardness, 77);
    EXPECT_FLOAT_EQ(highTemperature, 12.5f);
}

namespace
{
// Holds the values that BasicDraw receives by pointer and may change, followed by its return
// value.
struct DrawResult
{
    int pixelMode, colourA, colourR, colourG, colourB, fireA, fireR, fireG, fireB, result;
};

// Runs BasicDraw for a particle with nothing but its type set, all other fields being zero. The
// colour is passed in separately, so a test can choose numbers that are easy to follow without
// regard to the element's own record.
DrawResult BasicDrawOf(Simulation& sim, int type, uint32_t colour)
{
    RendererState renderer;
    renderer.simulation = &sim;
    Particle particle = {};
    particle.type = type;
    // BasicDraw adjusts these values in place, so the starting state matters. The mode starts as
    // Flat and the fire values as 0, so any fire seen afterwards was put there by the routine. The
    // colour is split into bytes: 0x80A0FF gives red 0x80, green 0xA0 and blue 0xFF.
    DrawResult out = {static_cast<int>(PixelMode::Flat),
                      255,
                      static_cast<int>(colour >> 16 & 0xFF),
                      static_cast<int>(colour >> 8 & 0xFF),
                      static_cast<int>(colour & 0xFF),
                      0,
                      0,
                      0,
                      0,
                      0};
    out.result =
        Element::BasicDraw(&renderer, &particle, 10, 10, &out.pixelMode, &out.colourA, &out.colourR,
                           &out.colourG, &out.colourB, &out.fireA, &out.fireR, &out.fireG, &out.fireB);
    return out;
}
} // namespace

TEST(ElementRecord, BasicDrawGlowsBlursOrMovesGasIntoTheFireLayer)
{
    auto sim = std::make_unique<Simulation>();
    const DrawResult plutonium = BasicDrawOf(*sim, PT_PLUT, 0x407020);
    EXPECT_EQ(plutonium.pixelMode, static_cast<int>(PixelMode::Flat | PixelMode::Glow));
    EXPECT_EQ(plutonium.result, 1);

    const DrawResult water = BasicDrawOf(*sim, PT_WATR, 0x2030D0);
    EXPECT_EQ(water.pixelMode, static_cast<int>(PixelMode::Flat | PixelMode::Blur));

    const DrawResult sand = BasicDrawOf(*sim, PT_SAND, 0xFFD090);
    EXPECT_EQ(sand.pixelMode, static_cast<int>(PixelMode::Flat));
    EXPECT_EQ(sand.fireA, 0);

    const DrawResult oxygen = BasicDrawOf(*sim, PT_O2, 0x80A0FF);
    // Flat is gone from the mode, so for a gas the starting mode is replaced, whereas the glow and
    // blur cases above add a flag to it.
    EXPECT_EQ(oxygen.pixelMode, static_cast<int>(PixelMode::FireBlend | PixelMode::DecorationOnFire));
    EXPECT_EQ(oxygen.fireA, 125);
    // The fire colour is half of the pixel colour in whole numbers: 0x80 gives 64, 0xA0 gives 80
    // and 0xFF gives 127. The pixel colour itself keeps its full value, as the last check shows
    // for red.
    EXPECT_EQ(oxygen.fireR, 0x80 / 2);
    EXPECT_EQ(oxygen.fireG, 0xA0 / 2);
    EXPECT_EQ(oxygen.fireB, 0xFF / 2);
    EXPECT_EQ(oxygen.colourR, 0x80);
}

namespace
{
// Lists the coloured columns of one row from left to right. Pixels are stored row by row, and the
// row is not checked against the height, so the caller must pass one inside the icon. Any pixel
// that is neither black nor the exact red 0xFE0000 fails the calling test.
std::vector<int> RedColumns(const PixelBuffer& icon, int row)
{
    std::vector<int> columns;
    for (int x = 0; x < icon.width; x++)
    {
        const uint32_t pixel = icon.pixels[row * icon.width + x];
        EXPECT_TRUE(pixel == 0 || pixel == 0xFE0000);
        if (pixel)
        {
            columns.push_back(x);
        }
    }
    return columns;
}
} // namespace

TEST(EraserIcon, RedCrossOnBlack)
{
    // The icon is handed over to the caller, which has to free it; the smart pointer does so even
    // when an ASSERT leaves the test early.
    const std::unique_ptr<PixelBuffer> icon(Element_NONE::EraserIcon(26, 14));
    ASSERT_EQ(icon->width, 26);
    ASSERT_EQ(icon->height, 14);
    for (int row : {0, 1, 2, 11, 12, 13})
    {
        EXPECT_TRUE(RedColumns(*icon, row).empty()) << row;
    }
    // Both strokes are two pixels wide and move one column per row. In row r one covers columns r
    // + 6 and r + 7, the other 19 - r and 20 - r. Row 3 gives 9, 10 and 16, 17. In row 6 they
    // overlap at column 13, leaving three columns, and by row 10 they have changed sides.
    EXPECT_EQ(RedColumns(*icon, 3), (std::vector<int>{9, 10, 16, 17}));
    EXPECT_EQ(RedColumns(*icon, 6), (std::vector<int>{12, 13, 14}));
    EXPECT_EQ(RedColumns(*icon, 10), (std::vector<int>{9, 10, 16, 17}));
}

TEST(EraserIcon, SmallIconsStayBlackAndShortOnesAreClipped)
{
    // With a width of 0 there are no pixels to look at, so that case mainly shows that the call
    // copes with it. Eleven columns are still too few for the first row of the cross.
    for (int width : {0, 5, 11})
    {
        const std::unique_ptr<PixelBuffer> icon(Element_NONE::EraserIcon(width, 20));
        for (int i = 0; i < icon->width * icon->height; i++)
        {
            ASSERT_EQ(icon->pixels[i], 0u) << width;
        }
    }
    // Rows past the height are not written, whatever the width asks for.
    const std::unique_ptr<PixelBuffer> flat(Element_NONE::EraserIcon(26, 5));
    // Row 4 is the last row of this icon and is drawn in full, as 4 + 6 and 4 + 7 on one side and
    // 19 - 4 and 20 - 4 on the other.
    EXPECT_EQ(RedColumns(*flat, 4), (std::vector<int>{10, 11, 15, 16}));
}

TEST(EraserIcon, WideIconsContinueOnlyTheRightStroke)
{
    const std::unique_ptr<PixelBuffer> icon(Element_NONE::EraserIcon(48, 30));
    // The columns do not move with the width, so the same sums apply: 20 + 6 and 20 + 7 give 26
    // and 27. The other stroke would cover -1 and 0, and just column 0 is inside the icon. One row
    // later it has left the icon altogether.
    EXPECT_EQ(RedColumns(*icon, 20), (std::vector<int>{0, 26, 27}));
    EXPECT_EQ(RedColumns(*icon, 21), (std::vector<int>{27, 28}));
    EXPECT_TRUE(RedColumns(*icon, 22).empty()); // n = 22, so the last row drawn is 21
}
