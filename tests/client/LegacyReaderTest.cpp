/*
 * Checks how GameSave reads saves in the older binary format, for version numbers from 1 to 91. A
 * test describes a save as a Description, BuildFile or BuildFiles turns it into bytes, and Load
 * runs those through the GameSave constructor and Unpack. Single-particle rows go through Case and
 * ExpectParticleCases, which add a second particle so that a misplaced byte shows up. Many rows
 * come in pairs on either side of a version boundary, and the pair fixes where a rule starts or
 * ends. The later tests cover damaged input, a failed parse that must leave its container
 * unchanged, and the import into a simulation.
 */
#include "LegacySaveFiles.h"
#include "client/GameSave.h"
#include "client/ParseException.h"
#include "physics/SimulationFixture.h"
#include "physics/tables/Element.h"
#include "physics/tables/ElementIds.h"
#include "physics/tables/SimulationTables.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using legacy_save_files::BuildFile;
using legacy_save_files::BuildFiles;
using legacy_save_files::Description;
using legacy_save_files::Stored;
using legacy_save_files::StoredParticle;
using legacy_save_files::StoredSign;
using legacy_save_files::StoredWall;

namespace
{
// Outcome of one Load. After a ParseException save is null, and code and message are taken from
// the exception; otherwise save holds the unpacked save and message stays empty.
struct Loaded
{
    std::unique_ptr<GameSave> save;
    int code = 0;
    std::string message;
};

// Builds a packed save from the file and unpacks it, as every caller does; code 0 when it loaded.
Loaded Load(const std::vector<unsigned char>& file)
{
    Loaded loaded;
    // Whatever parsing prints is captured and thrown away, so it does not mix with the test
    // output.
    testing::internal::CaptureStdout();
    // The constructor and Unpack share one try block, so a fault found in the header and one found
    // in the body reach the tests in the same form.
    try
    {
        loaded.save = std::make_unique<GameSave>(file);
        loaded.save->Unpack();
    }
    catch (const ParseException& error)
    {
        // The constructor may have succeeded before Unpack threw. Dropping the save means that a
        // non-null pointer implies a completed Unpack.
        loaded.save.reset();
        loaded.code = error.result;
        loaded.message = error.what();
    }
    testing::internal::GetCapturedStdout();
    return loaded;
}

float DefaultTemperature(int type)
{
    // The table is built on the first call and kept for the rest of the run. The type indexes it
    // unchecked, so callers must pass an element that the table has.
    static const std::vector<Element> elements = BuildElementTable();
    return elements[type].Temperature;
}

// What a particle should hold after reading, field by field.
struct Expected
{
    int type;
    int life = 0;
    int ctype = 0;
    int tmp = 0;
    int tmp2 = 0;
    // This default suits GSv rows from version 42 on. At 34 to 41 a stored 20 reads as 14 x 20 =
    // 280, so such rows have to give Temp themselves, and rows that store no temperature use
    // DefaultTemperature.
    float temp = 20.0f; // the stored default read as whole kelvin
    uint32_t flags = 0;
    uint32_t dcolour = 0;
    float vx = 0.0f;
    float vy = 0.0f;

    // Only the type is required. Each setter replaces one default and returns the same object, so
    // a row can chain the fields that differ and leave the rest to be checked as zero.
    explicit Expected(int type) : type(type) {}
    Expected& Life(int value)
    {
        life = value;
        return *this;
    }
    Expected& Ctype(int value)
    {
        ctype = value;
        return *this;
    }
    Expected& Tmp(int value)
    {
        tmp = value;
        return *this;
    }
    Expected& Tmp2(int value)
    {
        tmp2 = value;
        return *this;
    }
    Expected& Temp(float value)
    {
        temp = value;
        return *this;
    }
    Expected& Flags(uint32_t value)
    {
        flags = value;
        return *this;
    }
    Expected& Decoration(uint32_t value)
    {
        dcolour = value;
        return *this;
    }
    Expected& Velocity(float x, float y)
    {
        vx = x, vy = y;
        return *this;
    }
};

// Integers, flags and the position must match exactly, while temperature and velocity may differ
// by float rounding, as 300.15 needs. The two pavg values have no counterpart in Expected and must
// be zero for every row.
void ExpectParticle(const Particle& actual, const Expected& expected, int x, int y)
{
    EXPECT_EQ(actual.type, expected.type);
    EXPECT_EQ(actual.life, expected.life);
    EXPECT_EQ(actual.ctype, expected.ctype);
    EXPECT_EQ(actual.tmp, expected.tmp);
    EXPECT_EQ(actual.tmp2, expected.tmp2);
    EXPECT_FLOAT_EQ(actual.temp, expected.temp);
    EXPECT_EQ(actual.flags, expected.flags);
    EXPECT_EQ(actual.dcolour, expected.dcolour);
    EXPECT_FLOAT_EQ(actual.vx, expected.vx);
    EXPECT_FLOAT_EQ(actual.vy, expected.vy);
    EXPECT_EQ(actual.x, static_cast<float>(x));
    EXPECT_EQ(actual.y, static_cast<float>(y));
    EXPECT_EQ(actual.pavg0, 0.0f);
    EXPECT_EQ(actual.pavg1, 0.0f);
}

// One stored particle at (1, 2), in a save of the version, and what it must read as.
struct ParticleCase
{
    std::string name;
    Description description;
    Expected expected;
};

// Puts the stored particle alone into a Description. Rows have to leave it at its default place,
// because ExpectParticleCases looks for it at (1, 2). The trailing arguments matter only to rows
// with another magic or an option byte.
ParticleCase Case(std::string name, int version, StoredParticle stored, Expected expected,
                  const std::string& magic = "GSv", int options = 0)
{
    Description description;
    description.version = version;
    description.magic = magic;
    description.options = options;
    description.particles = {stored};
    return {std::move(name), description, expected};
}

// A clone after the particle under test: its ctype byte is the body's last, so any disagreement on
// which bytes belong to the particle under test shifts it, or leaves bytes that read as a damaged sign.
constexpr int kSentinelCtype = 42;

// Builds the files of all rows in one BuildFiles call and then loads them one by one. The cases
// are taken by value because the function adds the sentinel to each description.
void ExpectParticleCases(std::vector<ParticleCase> cases)
{
    std::vector<Description> descriptions;
    for (ParticleCase& row : cases)
    {
        // Row 3 comes after row 2, so the sentinel is read second and ends up in particles[1]. A
        // clone serves in every version used here, since its ctype is already stored at version 1,
        // and 42 is not one of the numbers that the clone fix-ups convert.
        row.description.particles.push_back(Stored(PT_CLNE).At(3, 3).Ctype(kSentinelCtype));
        descriptions.push_back(row.description);
    }
    std::vector<std::vector<unsigned char>> files = BuildFiles(descriptions);
    ASSERT_EQ(files.size(), cases.size());
    for (size_t i = 0; i < cases.size(); i++)
    {
        SCOPED_TRACE(cases[i].name);
        Loaded loaded = Load(files[i]);
        // A failed ASSERT leaves this function, so the remaining rows are not run. Both asserts
        // have to come before the indexing below, which needs a save with two particles.
        ASSERT_EQ(loaded.code, 0) << loaded.message;
        ASSERT_EQ(loaded.save->particleCount, 2);
        ExpectParticle(loaded.save->particles[0], cases[i].expected, 1, 2);
        EXPECT_EQ(loaded.save->particles[1].type, PT_CLNE);
        EXPECT_EQ(loaded.save->particles[1].ctype, kSentinelCtype);
        EXPECT_TRUE(loaded.save->signs.empty());
    }
}

struct OptionCase
{
    int version;
    int optionByte;
    bool legacyEnable;
    bool paused;
    int gravityMode;
    int airMode;
    bool gravityEnable;
    // False when the save holds no temperature bytes, in which case the particle must get its
    // element's own temperature.
    bool temperaturesStored;
};

TEST(LegacyReader, OptionBitsGiveTheSettingsOfTheirVersion)
{
    // The bits are 0x01 legacyEnable, 0x02 paused, 0x0C gravityMode, 0x70 airMode and 0x80
    // gravityEnable, each with its own first version. At 46, 0x7E gives paused, (0x7E >> 2) & 3 =
    // 3 and (0x7E >> 4) & 7 = 7. At 49, 0x94 gives modes 1 and 1 with gravityEnable set, while
    // 0x80 at 48 still does nothing. Bit 0x02 had another meaning before: at 40 it says that no
    // temperatures are stored and leaves paused false.
    const OptionCase cases[] = {
        {33, 0xFF, true, false, 0, 0, false, false}, {34, 0x00, false, false, 0, 0, false, true},
        {43, 0x01, true, false, 0, 0, false, true},  {40, 0x02, false, false, 0, 0, false, false},
        {44, 0xFF, true, true, 0, 0, false, true},   {45, 0x7C, false, false, 0, 0, false, true},
        {46, 0x7E, false, true, 3, 7, false, true},  {48, 0x80, false, false, 0, 0, false, true},
        {49, 0x94, false, false, 1, 1, true, true},  {91, 0x03, true, true, 0, 0, false, true},
    };
    std::vector<Description> descriptions;
    for (const OptionCase& row : cases)
    {
        Description description;
        description.version = row.version;
        description.options = row.optionByte;
        description.particles = {Stored(PT_DUST).Temp(20)};
        descriptions.push_back(description);
    }
    std::vector<std::vector<unsigned char>> files = BuildFiles(descriptions);
    // The loop pairs files[i] with cases[i], so the counts must agree before either is indexed.
    ASSERT_EQ(files.size(), std::size(cases));
    for (size_t i = 0; i < files.size(); i++)
    {
        const OptionCase& row = cases[i];
        SCOPED_TRACE("version " + std::to_string(row.version) + ", option byte " +
                     std::to_string(row.optionByte));
        Loaded loaded = Load(files[i]);
        ASSERT_EQ(loaded.code, 0) << loaded.message;
        const GameSave& save = *loaded.save;
        EXPECT_EQ(save.legacyEnable, row.legacyEnable);
        EXPECT_EQ(save.paused, row.paused);
        EXPECT_EQ(save.gravityMode, row.gravityMode);
        EXPECT_EQ(save.airMode, row.airMode);
        EXPECT_EQ(save.gravityEnable, row.gravityEnable);
        // The option byte has no bit for these three settings, so they keep the same value in
        // every row, even for 0xFF.
        EXPECT_FALSE(save.waterEEnabled);
        EXPECT_FALSE(save.aheat_enable);
        EXPECT_EQ(save.edgeMode, 0);
        // A stored 20 reads as 14 x 20 K up to version 41, as 20 K from 42.
        float stored = row.version <= 41 ? 280.0f : 20.0f;
        EXPECT_FLOAT_EQ(save.particles[0].temp,
                        row.temperaturesStored ? stored : DefaultTemperature(PT_DUST));
    }
}

struct WallCase
{
    int version;
    int stored;
    int wall;
    // True when the two fan bytes belong to this wall. A fan can lack them: byte 255 at version 44
    // becomes WL_FAN with velocity 0.
    bool fanVelocityStored;
};

TEST(LegacyReader, WallBytesBecomeTodaysWalls)
{
    // The same byte can mean different things on either side of version 44: 122 is erased at 43
    // and becomes WL_CNDTW at 44, and 127 and 255 become fans only at 44. Low numbers such as 4
    // and 8 are accepted by old and new versions alike, and numbers with no wall, such as 130, end
    // as WL_ERASE. A fan byte b stands for (b - 127) / 64, so 191 gives 64 / 64 = 1 and 95 gives
    // -32 / 64 = -0.5.
    const WallCase cases[] = {
        {43, 1, WL_WALL, false},    {91, 8, WL_CNDTW, false},   {43, 5, WL_STRM, false},
        {43, 122, WL_ERASE, false}, {44, 122, WL_CNDTW, false}, {44, 130, WL_ERASE, false},
        {44, 131, WL_WALL, false},  {44, 145, WL_ENRGY, false}, {91, 16, WL_NOAIR, false},
        {91, 17, WL_ERASEA, false}, {91, 18, WL_ERASE, false},  {43, 4, WL_FAN, true},
        {44, 127, WL_FAN, true},    {43, 127, WL_ERASE, false}, {44, 255, WL_FAN, false},
        {43, 255, WL_ERASE, false},
    };
    std::vector<Description> descriptions;
    for (const WallCase& row : cases)
    {
        Description description;
        description.version = row.version;
        // Fan bytes 191 and 95 are the velocities 1 and -0.5.
        description.walls = {{0, 0, row.stored, 191, 95}};
        descriptions.push_back(description);
    }
    std::vector<std::vector<unsigned char>> files = BuildFiles(descriptions);
    ASSERT_EQ(files.size(), std::size(cases));
    for (size_t i = 0; i < files.size(); i++)
    {
        const WallCase& row = cases[i];
        SCOPED_TRACE("version " + std::to_string(row.version) + ", wall byte " + std::to_string(row.stored));
        Loaded loaded = Load(files[i]);
        ASSERT_EQ(loaded.code, 0) << loaded.message;
        EXPECT_EQ(loaded.save->wallMap[0][0], row.wall);
        EXPECT_FLOAT_EQ(loaded.save->fanVelocityX[0][0], row.fanVelocityStored ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(loaded.save->fanVelocityY[0][0], row.fanVelocityStored ? -0.5f : 0.0f);
    }
}

TEST(LegacyReader, FanVelocitiesFollowTheFanCellsRowByRow)
{
    // The fans with velocities are (2, 0), (0, 1) and (1, 1) in row order. A reader going column
    // by column would start with (0, 1) and hand out the wrong bytes, and one that took bytes for
    // the 255 fan or the plain wall would shift all that follow. The last fan uses the extreme
    // bytes 0 and 255.
    Description description;
    description.version = 44;
    description.widthCells = 3;
    description.heightCells = 2;
    // Between the fans: a fan without velocity (255) and plain walls, which take no fan bytes.
    description.walls = {{2, 0, 4, 127 + 64, 127 - 64},
                         {0, 0, 255, 0, 0},
                         {0, 1, 127, 127 + 32, 127},
                         {1, 0, 8, 0, 0},
                         {1, 1, 4, 0, 255}};
    Loaded loaded = Load(BuildFile(description));
    ASSERT_EQ(loaded.code, 0) << loaded.message;
    const GameSave& save = *loaded.save;
    // Cell (2, 1) is not in the list above and must stay empty. The tables are indexed [y][x],
    // like the maps of the save.
    const int expectedWalls[2][3] = {{WL_FAN, WL_CNDTW, WL_FAN}, {WL_FAN, WL_FAN, WL_ERASE}};
    const float expectedX[2][3] = {{0, 0, 1}, {0.5f, -127.0f / 64, 0}};
    const float expectedY[2][3] = {{0, 0, -1}, {0, 128.0f / 64, 0}};
    for (int y = 0; y < 2; y++)
    {
        for (int x = 0; x < 3; x++)
        {
            SCOPED_TRACE("cell " + std::to_string(x) + ", " + std::to_string(y));
            EXPECT_EQ(save.wallMap[y][x], expectedWalls[y][x]);
            EXPECT_FLOAT_EQ(save.fanVelocityX[y][x], expectedX[y][x]);
            EXPECT_FLOAT_EQ(save.fanVelocityY[y][x], expectedY[y][x]);
        }
    }
}

// Three things decide the form: the version, the magic and, for the pump, the element. Version 33
// stores nothing, 34 to 41 store one byte in steps of 14 K, and from 42 on GSv stores two bytes of
// whole kelvin while fuC keeps one byte in steps of 39 K.
TEST(LegacyReader, TemperaturesTakeTheFormOfTheirVersionAndMagic)
{
    // Worked values: 255 x 14 = 3570, 10 x 39 = 390 and 7 x 39 = 273. The 0.15 is added only to
    // the pump's two-byte form, so the fuC pump stays at exactly 273.
    ExpectParticleCases({
        Case("one byte of 14 K at 34", 34, Stored(PT_DUST).Temp(20), Expected(PT_DUST).Temp(280)),
        Case("one byte of 14 K at 41", 41, Stored(PT_DUST).Temp(255), Expected(PT_DUST).Temp(3570)),
        Case("fuC one byte of 14 K at 41", 41, Stored(PT_DUST).Temp(10), Expected(PT_DUST).Temp(140), "fuC"),
        Case("two bytes from 42", 42, Stored(PT_DUST).Temp(300), Expected(PT_DUST).Temp(300)),
        Case("two bytes up to 65535", 91, Stored(PT_DUST).Temp(65535), Expected(PT_DUST).Temp(65535)),
        Case("pump two bytes plus 0.15", 42, Stored(PT_PUMP).Temp(300), Expected(PT_PUMP).Temp(300.15f)),
        Case("pump at 91", 91, Stored(PT_PUMP).Temp(273), Expected(PT_PUMP).Temp(273.15f)),
        Case("fuC one byte of 39 K from 42", 42, Stored(PT_DUST).Temp(10), Expected(PT_DUST).Temp(390),
             "fuC"),
        Case("fuC pump has no fraction", 91, Stored(PT_PUMP).Temp(7), Expected(PT_PUMP).Temp(273), "fuC"),
        Case("none at 33", 33, Stored(PT_PUMP).Temp(9), Expected(PT_PUMP).Temp(DefaultTemperature(PT_PUMP))),
    });
}

// Each carrier gets a row at the last version without its ctype byte and one at the first version
// with it, for example spark at 20 and 21. If the reader took a byte too many or too few, the
// sentinel clone would lose its own.
TEST(LegacyReader, CtypeBytesBelongToTheCarriersOfTheVersion)
{
    // Where the version does not store the ctype, the value 7 must not appear and the field stays
    // 0. Rows up to 33 expect the element's default temperature, since those versions store none;
    // lava at 34 stores 1 and reads 1 x 14 = 14.
    const int kStored = 7;
    ExpectParticleCases({
        Case("clone at 1", 1, Stored(PT_CLNE).Ctype(kStored),
             Expected(PT_CLNE).Ctype(kStored).Temp(DefaultTemperature(PT_CLNE))),
        Case("spark at 20", 20, Stored(PT_SPRK).Ctype(kStored),
             Expected(PT_SPRK).Temp(DefaultTemperature(PT_SPRK))),
        Case("spark at 21", 21, Stored(PT_SPRK).Ctype(kStored),
             Expected(PT_SPRK).Ctype(kStored).Temp(DefaultTemperature(PT_SPRK))),
        Case("lava at 33", 33, Stored(PT_LAVA).Ctype(kStored),
             Expected(PT_LAVA).Temp(DefaultTemperature(PT_LAVA))),
        Case("lava at 34", 34, Stored(PT_LAVA).Ctype(kStored).Temp(1),
             Expected(PT_LAVA).Ctype(kStored).Temp(14)),
        Case("powered clone at 42", 42, Stored(PT_PCLN).Ctype(kStored), Expected(PT_PCLN)),
        Case("powered clone at 43", 43, Stored(PT_PCLN).Ctype(kStored), Expected(PT_PCLN).Ctype(kStored)),
        Case("pipe at 42", 42, Stored(PT_PIPE).Ctype(kStored), Expected(PT_PIPE)),
        Case("pipe at 43", 43, Stored(PT_PIPE).Ctype(kStored), Expected(PT_PIPE).Ctype(kStored)),
        Case("breakable clone at 43", 43, Stored(PT_BCLN).Ctype(kStored), Expected(PT_BCLN)),
        Case("breakable clone at 44", 44, Stored(PT_BCLN).Ctype(kStored), Expected(PT_BCLN).Ctype(kStored)),
        Case("life at 51", 51, Stored(PT_LIFE).Ctype(kStored).Tmp(3),
             Expected(PT_LIFE).Ctype(kStored).Tmp(3)),
        Case("powered breakable clone at 51", 51, Stored(PT_PBCN).Ctype(kStored), Expected(PT_PBCN)),
        Case("powered breakable clone at 52", 52, Stored(PT_PBCN).Ctype(kStored),
             Expected(PT_PBCN).Ctype(kStored)),
        Case("wireworld at 54", 54, Stored(PT_WIRE).Ctype(kStored), Expected(PT_WIRE)),
        Case("wireworld at 55", 55, Stored(PT_WIRE).Ctype(kStored), Expected(PT_WIRE).Ctype(kStored)),
        Case("storage at 58", 58, Stored(PT_STOR).Ctype(kStored), Expected(PT_STOR)),
        Case("storage at 59", 59, Stored(PT_STOR).Ctype(kStored), Expected(PT_STOR).Ctype(kStored)),
        Case("conveyor at 59", 59, Stored(PT_CONV).Ctype(kStored), Expected(PT_CONV)),
        Case("conveyor at 60", 60, Stored(PT_CONV).Ctype(kStored), Expected(PT_CONV).Ctype(kStored)),
        Case("dust never", 91, Stored(PT_DUST).Ctype(kStored), Expected(PT_DUST)),
    });
}

// Covers values the reader sets itself before the stored sections are applied. Coal and fuse show
// the order: the starting tmp of 50 remains at 43, which has no tmp section, but a stored 9
// replaces it at 44.
TEST(LegacyReader, ParticlesStartWithTheirInitialValues)
{
    // A particle velocity byte b stands for (b - 127) / 16, a finer range than the 64 used for
    // fans: 127 + 16 gives 1 and 127 - 8 gives -0.5. Life at 43 is a single byte in steps of 4, so
    // 200 reads as 800, while at 91 it takes two bytes and 0x1234 survives whole. The temperature
    // 0x0102 is 258.
    ExpectParticleCases({
        Case("photon wavelengths", 91, Stored(PT_PHOT), Expected(PT_PHOT).Ctype(kAllWavelengths)),
        Case("coal burns for 50 without a tmp section", 43, Stored(PT_COAL), Expected(PT_COAL).Tmp(50)),
        Case("fuse burns for 50 without a tmp section", 43, Stored(PT_FUSE), Expected(PT_FUSE).Tmp(50)),
        Case("a stored tmp replaces it", 44, Stored(PT_COAL).Tmp(9), Expected(PT_COAL).Tmp(9)),
        Case("bizarre solid", 91, Stored(PT_BIZR), Expected(PT_BIZR).Ctype(0x47FFFF)),
        Case("bizarre gas", 91, Stored(PT_BIZRG), Expected(PT_BIZRG).Ctype(0x47FFFF)),
        Case("bizarre solid", 91, Stored(PT_BIZRS), Expected(PT_BIZRS).Ctype(0x47FFFF)),
        Case("soap", 91, Stored(PT_SOAP), Expected(PT_SOAP)),
        Case("every stored section", 91,
             Stored(PT_DUST).Velocity(127 + 16, 127 - 8).Life(0x1234).Tmp(0xABCD).Temp(0x0102),
             Expected(PT_DUST).Velocity(1, -0.5f).Life(0x1234).Tmp(0xABCD).Temp(258)),
        Case("narrow life", 43, Stored(PT_WATR).Life(200), Expected(PT_WATR).Life(800)),
    });
}

TEST(LegacyReader, DecorationPlanesMakeTheColour)
{
    // The planes are alpha, red, green and blue, from the highest byte of the colour to the
    // lowest. Four different values make a swapped plane visible.
    StoredParticle decorated = Stored(PT_DUST);
    decorated.decoration[0] = 0xAA;
    decorated.decoration[1] = 0x11;
    decorated.decoration[2] = 0x22;
    decorated.decoration[3] = 0x33;
    ExpectParticleCases({
        Case("from 49", 49, decorated, Expected(PT_DUST).Decoration(0xAA112233)),
        Case("none at 48", 48, decorated, Expected(PT_DUST)),
    });
}

// The tmp handling runs along with other version rules, so one row can show several at once: type
// 80 at 44 becomes PT_LIFE with ctype 80 - 78 = 2 and also gets the starting tmp of a two-state
// rule.
TEST(LegacyReader, TmpSectionConvertsOlderMeanings)
{
    // At 52 the type number 79 is no longer converted, but a zero tmp still becomes 1, while a
    // stored 5 is left alone; at 53 neither happens. The powered breakable clone keeps its tmp at
    // 50, has it moved to tmp2 at 51 and 52, and has both fields stored separately at 53. For tron
    // the stored tmp2 counts only from 77.
    ExpectParticleCases({
        Case("two-state life rule at 44", 44, Stored(80), Expected(PT_LIFE).Ctype(2).Tmp(1)),
        Case("four-state life rule at 44", 44, Stored(142), Expected(PT_LIFE).Ctype(19)),
        Case("two-state life rule at 52", 52, Stored(79), Expected(79).Tmp(1)),
        Case("a set tmp stays at 52", 52, Stored(79).Tmp(5), Expected(79).Tmp(5)),
        Case("two-state life rule at 53", 53, Stored(79), Expected(79)),
        Case("powered breakable clone at 50", 50, Stored(PT_PBCN).Tmp(9), Expected(PT_PBCN).Tmp(9)),
        Case("powered breakable clone at 51", 51, Stored(PT_PBCN).Tmp(9), Expected(PT_PBCN).Tmp2(9)),
        Case("powered breakable clone at 52", 52, Stored(PT_PBCN).Tmp(9).Ctype(3),
             Expected(PT_PBCN).Tmp2(9).Ctype(3)),
        Case("powered breakable clone at 53", 53, Stored(PT_PBCN).Tmp(9).Tmp2(4),
             Expected(PT_PBCN).Tmp(9).Tmp2(4)),
        Case("tron tmp2 at 76", 76, Stored(PT_TRON).Tmp2(6), Expected(PT_TRON)),
        Case("tron tmp2 at 77", 77, Stored(PT_TRON).Tmp2(6), Expected(PT_TRON).Tmp2(6)),
    });
}

// Each fix-up is tried at the last version it applies to and at the next one, where the stored
// fields must come through unchanged. Where a fix-up has a condition, a further row breaks it: a
// still sponge, a bomb or firework that is not lit, dust without life, 127 with life.
TEST(LegacyReader, FixupsApplyUpToTheirLastVersion)
{
    // Old life numbers map to ctypes with a gap at 141, which is not one of them: 134 - 122 = 12
    // below it, 146 - 123 = 23 above it. The conveyor packs its tmp above its ctype, so 3 and 5
    // give 3 << 8 | 5 = 0x305. Liquid crystal up to 66 caps life 12 at 10 and sets tmp 3; from 67
    // on it only copies life to tmp2. A filter tmp of 5 becomes 6 at 88, yet 3 stays 3.
    ExpectParticleCases({
        Case("photon at 89", 89, Stored(PT_PHOT), Expected(PT_PHOT).Ctype(kAllWavelengths).Flags(0x8)),
        Case("photon at 90", 90, Stored(PT_PHOT), Expected(PT_PHOT).Ctype(kAllWavelengths)),
        Case("moving sponge at 78", 78, Stored(PT_SPNG).Velocity(127 + 16, 127),
             Expected(PT_SPNG).Velocity(1, 0).Flags(0x8)),
        Case("still sponge at 78", 78, Stored(PT_SPNG), Expected(PT_SPNG)),
        Case("moving sponge at 79", 79, Stored(PT_SPNG).Velocity(127, 127 - 16),
             Expected(PT_SPNG).Velocity(0, -1)),
        Case("147 at 47", 47, Stored(147).Life(5), Expected(PT_DMND).Life(5).Decoration(0xFF000000)),
        Case("147 at 48", 48, Stored(147), Expected(147)),
        Case("127 without life at 47", 47, Stored(127), Expected(PT_DMND).Decoration(0xFF000000)),
        Case("127 with life at 47", 47, Stored(127).Life(2), Expected(127).Life(2)),
        Case("127 without life at 48", 48, Stored(127), Expected(127)),
        Case("old life number at 50", 50, Stored(80).Tmp(4), Expected(PT_LIFE).Ctype(2).Tmp(4)),
        Case("old life number at 51", 51, Stored(80).Tmp(4), Expected(80).Tmp(4)),
        Case("141 at 50 is no life number", 50, Stored(141), Expected(141)),
        Case("clone of a life number at 51", 51, Stored(PT_CLNE).Ctype(80),
             Expected(PT_CLNE).Ctype(PT_LIFE).Tmp(2)),
        Case("powered clone of a life number at 51", 51, Stored(PT_PCLN).Ctype(146),
             Expected(PT_PCLN).Ctype(PT_LIFE).Tmp(23)),
        Case("breakable clone of a life number at 51", 51, Stored(PT_BCLN).Ctype(134),
             Expected(PT_BCLN).Ctype(PT_LIFE).Tmp(12)),
        Case("clone of a life number at 52", 52, Stored(PT_CLNE).Ctype(80), Expected(PT_CLNE).Ctype(80)),
        Case("liquid crystal above 9 at 66", 66, Stored(PT_LCRY).Life(12),
             Expected(PT_LCRY).Life(10).Tmp2(10).Tmp(3)),
        Case("liquid crystal 1-9 at 66", 66, Stored(PT_LCRY).Life(3), Expected(PT_LCRY).Life(3).Tmp(1)),
        Case("liquid crystal off at 66", 66, Stored(PT_LCRY).Tmp(4).Tmp2(0), Expected(PT_LCRY)),
        Case("liquid crystal at 67", 67, Stored(PT_LCRY).Life(5), Expected(PT_LCRY).Life(5).Tmp2(5)),
        Case("liquid crystal at 91", 91, Stored(PT_LCRY).Life(7), Expected(PT_LCRY).Life(7).Tmp2(7)),
        Case("bomb at 80", 80, Stored(PT_BOMB).Tmp(1), Expected(PT_EMBR)),
        Case("bomb tmp 5 at 80", 80, Stored(PT_BOMB).Tmp(5), Expected(PT_EMBR).Tmp(5)),
        Case("unlit bomb at 80", 80, Stored(PT_BOMB), Expected(PT_BOMB)),
        Case("bomb at 81", 81, Stored(PT_BOMB).Tmp(1), Expected(PT_BOMB).Tmp(1)),
        Case("dust at 80", 80, Stored(PT_DUST).Life(10).Tmp(3),
             Expected(PT_EMBR).Life(10).Tmp(1).Ctype(0x300)),
        Case("lifeless dust at 80", 80, Stored(PT_DUST).Tmp(3), Expected(PT_DUST).Tmp(3)),
        Case("dust at 81", 81, Stored(PT_DUST).Life(10).Tmp(3), Expected(PT_DUST).Life(10).Tmp(3)),
        Case("firework at 80", 80, Stored(PT_FIRW).Tmp(94), Expected(PT_EMBR).Tmp(1).Ctype(0x00FFCC)),
        Case("firework colour clamped low", 80, Stored(PT_FIRW).Tmp(2),
             Expected(PT_EMBR).Tmp(1).Ctype(0xFF00FF)),
        Case("firework colour clamped high", 80, Stored(PT_FIRW).Tmp(300),
             Expected(PT_EMBR).Tmp(1).Ctype(0xFF0000)),
        Case("unlit firework at 80", 80, Stored(PT_FIRW).Tmp(1), Expected(PT_FIRW).Tmp(1)),
        Case("firework at 81", 81, Stored(PT_FIRW).Tmp(94), Expected(PT_FIRW).Tmp(94)),
        Case("filter at 88", 88, Stored(PT_FILT).Tmp(5), Expected(PT_FILT).Tmp(6)),
        Case("filter mode 3 at 88", 88, Stored(PT_FILT).Tmp(3), Expected(PT_FILT).Tmp(3)),
        Case("filter at 89", 89, Stored(PT_FILT).Tmp(5), Expected(PT_FILT).Tmp(5)),
        Case("quartz at 88", 88, Stored(PT_QRTZ).Tmp(7), Expected(PT_QRTZ).Tmp2(7)),
        Case("powered quartz at 88", 88, Stored(PT_PQRT).Tmp(7), Expected(PT_PQRT).Tmp2(7)),
        Case("quartz at 89", 89, Stored(PT_QRTZ).Tmp(7), Expected(PT_QRTZ).Tmp(7)),
        Case("vine at 90", 90, Stored(PT_VINE), Expected(PT_VINE).Tmp(1)),
        Case("vine at 91", 91, Stored(PT_VINE), Expected(PT_VINE)),
        Case("conveyor at 90", 90, Stored(PT_CONV).Tmp(3).Ctype(5), Expected(PT_CONV).Ctype(0x305)),
        Case("conveyor at 91", 91, Stored(PT_CONV).Tmp(3).Ctype(5), Expected(PT_CONV).Tmp(3).Ctype(5)),
        Case("no other fix-ups at 91", 91, Stored(PT_DLAY).Temp(300), Expected(PT_DLAY).Temp(300)),
    });
}

// A type byte beyond the element table must not be used to index it when the default temperature
// is looked up. The particle keeps its type number and gets the temperature of a
// default-constructed Element.
TEST(LegacyReader, TypeBytesWithoutElementsGetTheDefaultRecordsTemperature)
{
    // The missing temperature section is what forces the lookup: with stored temperatures the
    // reader would not need an element's default.
    Description description;
    description.version = 40;
    description.options = 2; // no temperatures
    description.widthCells = 5;
    description.heightCells = 4;
    // 180 to 255 makes 76 particles. They are placed in ascending order, so particles[i] must have
    // type 180 + i.
    for (int type = 180; type <= 255; type++)
    {
        description.particles.push_back(Stored(type).At(type - 180, 0));
    }
    Loaded loaded = Load(BuildFile(description));
    ASSERT_EQ(loaded.code, 0) << loaded.message;
    ASSERT_EQ(loaded.save->particleCount, 76);
    for (int i = 0; i < 76; i++)
    {
        EXPECT_EQ(loaded.save->particles[i].type, 180 + i);
        EXPECT_FLOAT_EQ(loaded.save->particles[i].temp, Element().Temperature);
    }
}

StoredSign MakeSign(int x, int y, int justification, std::string text)
{
    return {x, y, justification, std::move(text)};
}

// Signs come last in the body, each with a six-byte head before its text. Three files check how
// text is filtered and shortened, how many signs are kept, and what happens with a count of zero.
TEST(LegacyReader, SignsAreReadAfterTheCtypes)
{
    // In the second text a line feed or carriage return becomes a space, 0x0f drops itself and the
    // next three bytes (abc), and 0x08 drops itself and one more (c). The literal is split after
    // each hex escape because a following a, b or c would be read as further hex digits. The third
    // text is cut from 60 characters to 45.
    Description longText;
    // 253 unprintable bytes, then the 254th and 255th: only the first 254 bytes are taken.
    longText.signs = {MakeSign(1, 2, 1, std::string(253, '\x01') + "XY"),
                      MakeSign(0x1234, 7, 2,
                               "Hi\nthere\x0f"
                               "abc!\x08"
                               "ccolour\rcodes"),
                      MakeSign(5, 6, 3, std::string(60, 'w'))};
    // Only the first 16 signs are kept, so the last one read is number 15; the four beyond that
    // must not make the load fail.
    Description many;
    for (int i = 0; i < 20; i++)
    {
        many.signs.push_back(MakeSign(i, i, 0, "sign " + std::to_string(i)));
    }
    // With a count of zero the three extra bytes must be ignored, neither read as a sign nor
    // reported as damage.
    Description countZero;
    countZero.signSection = true;
    countZero.trailing = {5, 1, 2};
    std::vector<std::vector<unsigned char>> files = BuildFiles({longText, many, countZero});
    ASSERT_EQ(files.size(), 3u);

    Loaded loaded = Load(files[0]);
    ASSERT_EQ(loaded.code, 0) << loaded.message;
    const std::vector<Sign>& signs = loaded.save->signs;
    ASSERT_EQ(signs.size(), 3u);
    EXPECT_EQ(signs[0].text, "X");
    EXPECT_EQ(signs[0].x, 1);
    EXPECT_EQ(signs[0].y, 2);
    EXPECT_EQ(signs[0].justification, 1);
    EXPECT_EQ(signs[1].text, "Hi there!colour codes");
    EXPECT_EQ(signs[1].x, 0x1234);
    EXPECT_EQ(signs[1].y, 7);
    EXPECT_EQ(signs[1].justification, 2);
    EXPECT_EQ(signs[2].text, std::string(45, 'w'));
    EXPECT_EQ(signs[2].justification, 3);

    // The assignment frees the save that the reference signs points into, so signs must not be
    // used from here on.
    loaded = Load(files[1]);
    ASSERT_EQ(loaded.code, 0) << loaded.message;
    ASSERT_EQ(loaded.save->signs.size(), 16u);
    EXPECT_EQ(loaded.save->signs[15].text, "sign 15");
    EXPECT_EQ(loaded.save->signs[15].x, 15);

    loaded = Load(files[2]);
    ASSERT_EQ(loaded.code, 0) << loaded.message;
    EXPECT_TRUE(loaded.save->signs.empty());
}

struct Failure
{
    std::string name;
    std::vector<unsigned char> file;
    int code;
    std::string message;
};

// The length sits in bytes 8 to 11, lowest byte first: 300 = 0x12C is written as 2C 01 00 00. The
// file must have at least 12 bytes, as nothing here checks it.
void SetDeclaredLength(std::vector<unsigned char>& file, uint32_t length)
{
    for (int i = 0; i < 4; i++)
    {
        file[8 + i] = static_cast<unsigned char>(length >> (8 * i));
    }
}

// Takes the file by value and returns the changed copy, so one valid file can serve many rows. The
// indexes used are 4 for the version, 5 for the cell size, 6 and 7 for width and height, and 12
// for the start of the packed stream.
std::vector<unsigned char> WithHeader(std::vector<unsigned char> file, int index, int value)
{
    file[index] = static_cast<unsigned char>(value);
    return file;
}

std::vector<unsigned char> WithDeclaredLength(std::vector<unsigned char> file, uint32_t length)
{
    SetDeclaredLength(file, length);
    return file;
}

// Each row damages one thing in a file that otherwise loads, except where the order of checks is
// the point. Code 2 marks a newer version, 3 a size that is refused and 1 corrupt data.
TEST(LegacyReader, DamagedHeadersAndStreamsFailWithTheirCodes)
{
    Description plain;
    plain.particles = {Stored(PT_DUST)};
    // The header promises 10 x 10 = 100 wall cells, but the body is cut in the walls section. The
    // stream itself unpacks well, so the fault shows only when the body is read.
    Description tooFewWalls;
    tooFewWalls.widthCells = 10;
    tooFewWalls.heightCells = 10;
    tooFewWalls.cut = "walls";
    std::vector<std::vector<unsigned char>> built = BuildFiles({plain, tooFewWalls});
    ASSERT_EQ(built.size(), 2u);
    const std::vector<unsigned char>& valid = built[0];
    // Only the two low bytes of the length are read, which is enough as long as this small body
    // stays below 65536 bytes.
    uint32_t bodyLength = valid[8] | valid[9] << 8;

    // Three faults at once: version 92, cell size 9 and length 0. The expected code 2 proves that
    // the version is checked before the other two.
    std::vector<unsigned char> newerAndBroken = WithHeader(WithHeader(valid, 4, 92), 5, 9);
    SetDeclaredLength(newerAndBroken, 0);
    // Twelve header bytes and four of the stream, asking for 0xC800000 bytes, which is 200 MiB.
    // The length equals the format's bound and is still refused, as is 6000000, so a tighter limit
    // has to apply as well.
    std::vector<unsigned char> sixteenBytes(valid.begin(), valid.begin() + 16);
    SetDeclaredLength(sixteenBytes, 0xC800000);
    // With room left in the output, a stream that stops early is an unexpected end.
    std::vector<unsigned char> cutStream(valid.begin(), valid.end() - 4);
    SetDeclaredLength(cutStream, bodyLength + 100);

    const Failure cases[] = {
        {"version 92 before anything else", newerAndBroken, 2, "Save from newer version"},
        {"cell size 3", WithHeader(valid, 5, 3), 3, "Save too large"},
        {"154 cells wide", WithHeader(valid, 6, 154), 3, "Save too large"},
        {"97 cells high", WithHeader(valid, 7, 97), 3, "Save too large"},
        {"declared length 0", WithDeclaredLength(valid, 0), 3, "Save data too large"},
        {"declared length above the format's bound", WithDeclaredLength(valid, 0xC800001), 3,
         "Save data too large"},
        {"declared length above any full field", WithDeclaredLength(valid, 6000000), 3,
         "Save data too large"},
        {"sixteen bytes asking for the format's bound", sixteenBytes, 3, "Save data too large"},
        {"declared length one short", WithDeclaredLength(valid, bodyLength - 1), 1, "Cannot decompress: -8"},
        {"stream without its magic", WithHeader(valid, 12, 'X'), 1, "Cannot decompress: -5"},
        {"stream cut short", cutStream, 1, "Cannot decompress: -7"},
        {"body shorter than the walls", built[1], 1, "Save data corrupt (missing data)"},
    };
    for (const Failure& row : cases)
    {
        SCOPED_TRACE(row.name);
        Loaded loaded = Load(row.file);
        EXPECT_EQ(loaded.code, row.code);
        EXPECT_EQ(loaded.message, row.message);
    }

    // The declared length is an upper limit and not an exact size: one byte too few fails above,
    // while 1000 too many must load.
    Loaded generous = Load(WithDeclaredLength(valid, bodyLength + 1000));
    EXPECT_EQ(generous.code, 0) << generous.message;
}

TEST(LegacyReader, ReadsOnlyItsOwnMagicsAndWholeHeaders)
{
    // Fifteen bytes are one short of a header with a stream start, so the length is refused before
    // the magic is looked at. The second entry has the full sixteen bytes and fails on its magic
    // alone.
    const struct
    {
        std::vector<unsigned char> data;
        const char* message;
    } cases[] = {
        {std::vector<unsigned char>(15, 'G'), "No save data"},
        {{'O', 'G', 'S', '1', 0, 91, 4, 1, 1, 1, 0, 0, 0, 0, 0, 0}, "Unknown format"},
    };
    for (const auto& row : cases)
    {
        GameSave save(1, 1);
        try
        {
            // ParseLegacy is called directly, so no other reader gets the chance to recognise the
            // bytes first.
            save.ParseLegacy(row.data.data(), static_cast<int>(row.data.size()));
            // Reached only when nothing was thrown. The try block is written out because the
            // exception's code and text are checked as well.
            ADD_FAILURE() << row.message << " was not raised";
        }
        catch (const ParseException& error)
        {
            EXPECT_EQ(error.result, 1);
            EXPECT_STREQ(error.what(), row.message);
        }
    }
}

// Every section in use: a fan, a carrier of tmp2 and two of ctype, and two signs.
Description EverySection(int version)
{
    Description description;
    description.version = version;
    description.walls = {{0, 0, 4, 130, 120}};
    // The two ctype carriers come first and hold different values, 2 and 3, so a test can tell
    // whether the bytes went to the right particles.
    description.particles = {Stored(PT_PBCN).At(0, 0).Ctype(2), Stored(PT_CLNE).At(1, 0).Ctype(3),
                             Stored(PT_DUST).At(2, 0)};
    description.signs = {MakeSign(1, 1, 0, "abc"), MakeSign(2, 2, 0, "defg")};
    return description;
}

struct CutCase
{
    int version;
    const char* section;
    // How many bytes of the named section remain in the body; everything after them is cut off.
    int keep;
    // The line number expected inside the message. It is compared as text, so it has to equal the
    // number GameSave puts there, wherever the check itself stands.
    int line;
};

TEST(LegacyReader, BodiesCutInsideASectionNameItsLine)
{
    // With three particles a two-byte section holds six bytes, so keeping 5 leaves the last
    // particle incomplete; one-byte sections keep 2 of 3. Life appears twice because its one-byte
    // form at 43 reports another line. The sign offsets are one count byte, then six head bytes
    // and the text for each sign: 1 + 6 + 1 stops inside "abc", 1 + 6 + 3 + 2 inside the second
    // head, and 1 + 6 + 3 + 6 + 3 one byte before the end of "defg".
    const CutCase cases[] = {
        {91, "fan_vx", 0, 1373},
        {91, "fan_vy", 0, 1381},
        {91, "types", 10, 1393},
        {91, "velocity", 5, 1428},
        {91, "life", 5, 1445},
        {43, "life", 2, 1456},
        {91, "tmp", 5, 1471},
        {91, "tmp2", 0, 1501},
        {91, "deco_a", 2, 1517},
        {91, "deco_r", 2, 1535},
        {91, "deco_g", 2, 1553},
        {91, "deco_b", 2, 1571},
        {91, "temp", 5, 1591},
        {91, "ctype", 1, 1633},
        {91, "signs", 1, 1770},
        {91, "signs", 1 + 6 + 1, 1781},
        {91, "signs", 1 + 6 + 3 + 2, 1770},
        {91, "signs", 1 + 6 + 3 + 6 + 3, 1781},
    };
    std::vector<Description> descriptions;
    for (const CutCase& row : cases)
    {
        Description description = EverySection(row.version);
        description.cut = row.section;
        description.keep = row.keep;
        descriptions.push_back(description);
    }
    // The same save without a cut is the control: it must load, so the failures above come from
    // the cuts and not from the description.
    descriptions.push_back(EverySection(91));
    std::vector<std::vector<unsigned char>> files = BuildFiles(descriptions);
    ASSERT_EQ(files.size(), std::size(cases) + 1);
    for (size_t i = 0; i < std::size(cases); i++)
    {
        SCOPED_TRACE(std::string(cases[i].section) + " keeping " + std::to_string(cases[i].keep));
        Loaded loaded = Load(files[i]);
        EXPECT_EQ(loaded.code, 1);
        EXPECT_EQ(loaded.message,
                  "Not enough data at line " + std::to_string(cases[i].line) + " in \"src/client/GameSave\"");
    }
    Loaded whole = Load(files.back());
    ASSERT_EQ(whole.code, 0) << whole.message;
    EXPECT_EQ(whole.save->signs.size(), 2u);
    EXPECT_EQ(whole.save->particles[0].ctype, 2);
    EXPECT_EQ(whole.save->particles[1].ctype, 3);
}

// Construction and Unpack are checked apart here. Size and legacyEnable are already available
// while the save is packed, whereas the signs appear only after Unpack.
TEST(LegacyReader, SavesFromLegacyBytesStartPackedAndUnpackWhole)
{
    Description description = EverySection(91);
    description.options = 0x01;
    description.widthCells = 3;
    description.heightCells = 2;
    std::vector<unsigned char> file = BuildFile(description);
    // The constructor is called directly because Load would unpack at once and hide the packed
    // state.
    testing::internal::CaptureStdout();
    GameSave save(file);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(save.IsPacked());
    EXPECT_EQ(save.widthCells, 3);
    EXPECT_EQ(save.heightCells, 2);
    EXPECT_TRUE(save.legacyEnable);
    EXPECT_TRUE(save.signs.empty());
    EXPECT_TRUE(save.palette.empty());
    save.Unpack();
    EXPECT_FALSE(save.IsPacked());
    EXPECT_EQ(save.particleCount, 3);
    EXPECT_EQ(save.wallMap[0][0], WL_FAN);
    EXPECT_EQ(save.signs.size(), 2u);
}

// A parse that throws must not change the container it was called on, so an open save survives a
// bad file.
TEST(LegacyReader, ADamagedBodyLeavesTheContainerAsItWas)
{
    // The cut lies in the ctypes, close to the end of the body, so walls and most particle
    // sections have been read by the time the parse fails.
    Description description = EverySection(91);
    description.cut = "ctype";
    description.keep = 1;
    std::vector<unsigned char> file = BuildFile(description);
    ASSERT_FALSE(file.empty());
    // The container differs from the file in its size, particle, wall and sign, so a partial
    // overwrite of any of them would show in the checks below.
    GameSave save(2, 2);
    save.particles[0] = Particle{};
    save.particles[0].type = PT_WATR;
    save.particleCount = 1;
    save.wallMap[1][1] = WL_WALL;
    save.signs.emplace_back("kept", 1, 1, 0);
    // ParseAny is used because it parses into an existing save, which Load cannot do.
    EXPECT_THROW(save.ParseAny(file.data(), static_cast<int>(file.size())), ParseException);
    EXPECT_EQ(save.widthCells, 2);
    EXPECT_EQ(save.particleCount, 1);
    EXPECT_EQ(save.particles[0].type, PT_WATR);
    EXPECT_EQ(save.wallMap[1][1], WL_WALL);
    ASSERT_EQ(save.signs.size(), 1u);
    EXPECT_EQ(save.signs[0].text, "kept");
}

// Gives these tests the simulation of SimulationFixture under a suite name of their own.
class LegacyImport : public SimulationFixture
{
};

// Legacy bytes can set up particles in states that normal play may not produce. After the import
// the simulation's own bookkeeping must still agree with its particles, whatever the types and
// fields were.
TEST_F(LegacyImport, ImportedLegacyFieldsKeepTheBookkeepingSound)
{
    Description everyElement;
    everyElement.version = 91;
    everyElement.options = 0x01;
    everyElement.widthCells = 20;
    everyElement.heightCells = 12;
    // Type 0 is left out, as a zero type byte means an empty place.
    for (int type = 1; type < kBuiltElementCount; type++)
    {
        // Thirty types fill a row, two pixels apart, with rows three pixels apart, so no two share
        // a place: type 31 goes to (6, 7). The remainders below vary velocity, tmp and ctype from
        // one element to the next.
        StoredParticle part = Stored(type).At(4 + (type % 30) * 2, 4 + (type / 30) * 3);
        part.Velocity(127 + type % 7, 127 - type % 5)
            .Life(type)
            .Tmp(type % 4)
            .Temp(250 + type)
            .Ctype(type % 3);
        everyElement.particles.push_back(part);
    }
    everyElement.walls = {{0, 10, 4, 150, 100}, {1, 10, 8, 0, 0}, {2, 10, 122, 0, 0}, {3, 11, 255, 0, 0}};
    everyElement.signs = {MakeSign(10, 40, 1, "{t}"), MakeSign(30, 8, 0, "old sign")};

    Description oldAndDamaged;
    oldAndDamaged.version = 40;
    oldAndDamaged.options = 2;
    oldAndDamaged.widthCells = 20;
    oldAndDamaged.heightCells = 12;
    // Covers the old life numbers from 78 on and the type bytes beyond the element table. Forty go
    // in a row, so type 78 stands at (42, 9) and 255 at (19, 34).
    for (int type = 78; type <= 255; type++)
    {
        oldAndDamaged.particles.push_back(Stored(type).At(4 + (type % 40) * 1, 4 + (type / 40) * 5).Life(3));
    }
    std::vector<std::vector<unsigned char>> files = BuildFiles({everyElement, oldAndDamaged});
    ASSERT_EQ(files.size(), 2u);
    for (const std::vector<unsigned char>& file : files)
    {
        Loaded loaded = Load(file);
        ASSERT_EQ(loaded.code, 0) << loaded.message;
        // Empties the simulation first, so the second file is not mixed with particles of the
        // first.
        sim->Clear();
        ASSERT_EQ(sim->ImportSave(loaded.save.get()), 0);
        EXPECT_FIELD_CONSISTENT(*sim);
        // Guards against an import that stays consistent only because it dropped nearly
        // everything. The limit is loose, so some particles may be lost without failing the test.
        EXPECT_GT(sim->particleCount, 100);
    }
}
} // namespace
