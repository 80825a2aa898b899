/*
 * Feeds hand-built and deliberately damaged OGS files to the reader and checks what comes out. A
 * file is either a small valid save with bytes changed or cut off, or a document filled by the
 * test and packed by MakeFile. Load turns a ParseException and the captured stderr into an Outcome
 * that the tests compare, while the test of a reused document calls OgsReader directly. The fixup
 * and firework colour tests work on single particles and numbers and need no file.
 */
#include "client/OgsReader.h"
#include "OgsTestFiles.h"
#include "SaveBuilders.h"
#include "client/FireworkColourTable.h"
#include "client/GameSave.h"
#include "client/OgsFixups.h"
#include "client/ParseException.h"
#include "physics/SimulationConstants.h"
#include "physics/tables/ElementIds.h"
#include "physics/tables/SimulationTables.h"

#include <algorithm>
#include <bson.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>

using ogs_test_files::Header;
using ogs_test_files::MakeFile;

namespace
{
// A document built by the test, destroyed with it.
class Document
{
public:
    // Paired with bson_destroy in the destructor, which frees what the appends allocated. FileWith
    // therefore keeps its Document in scope until MakeFile has returned.
    Document() { bson_init(&root); }
    ~Document() { bson_destroy(&root); }
    bson_t* operator->() { return &root; }
    bson_t* Get() { return &root; }

    // A key length of -1 makes libbson measure the key itself. BSON_SUBTYPE_USER is 0x80, the
    // subtype the reader accepts: its wall diagnostic below prints 128[1] for it.
    void Binary(const char* key, const std::vector<unsigned char>& bytes)
    {
        bson_append_binary(&root, key, -1, BSON_SUBTYPE_USER, bytes.data(),
                           static_cast<uint32_t>(bytes.size()));
    }
    // The child writes into the parent's buffer, so it has to be closed with document_end before
    // anything else is appended to root.
    void MinimumVersion(int major, int minor)
    {
        bson_t child;
        bson_append_document_begin(&root, "minimumVersion", -1, &child);
        bson_append_int32(&child, "major", -1, major);
        bson_append_int32(&child, "minor", -1, minor);
        bson_append_document_end(&root, &child);
    }

private:
    bson_t root;
};

// Builds a partsPos block: three bytes per pixel, high byte first, with 16 pixels to a cell.
// Pixels beyond firstCounts stay 0, and the loop relies on firstCounts having no more entries than
// there are pixels. For one cell and {0, 3} the result is 48 bytes, of which byte 5 holds 3 and
// the rest are 0.
std::vector<unsigned char> PixelCounts(int widthCells, int heightCells, std::vector<int> firstCounts)
{
    std::vector<unsigned char> bytes(static_cast<size_t>(widthCells) * heightCells * 16 * 3, 0);
    for (size_t i = 0; i < firstCounts.size(); i++)
    {
        bytes[i * 3] = static_cast<unsigned char>(firstCounts[i] >> 16);
        bytes[i * 3 + 1] = static_cast<unsigned char>(firstCounts[i] >> 8);
        bytes[i * 3 + 2] = static_cast<unsigned char>(firstCounts[i]);
    }
    return bytes;
}

struct Outcome
{
    // Copied from ParseException::result. In the cases below, 1 goes with invalid or corrupt data,
    // 2 with a save from a newer version, and 3 with a wrong cell size or a size over the limit.
    int code = 0;
    std::string message;
    std::string diagnostics;
};

// Builds a save from the bytes, capturing the diagnostics; code 0 when it loaded.
Outcome Load(const std::vector<unsigned char>& bytes, std::unique_ptr<GameSave>* loaded = nullptr)
{
    Outcome outcome;
    // gtest allows one capture per stream at a time, so both have to be ended before Load can run
    // again. That is why they are ended after the catch block, on the path shared by success and
    // ParseException.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    try
    {
        auto save = std::make_unique<GameSave>(bytes);
        save->Unpack();
        if (loaded)
        {
            *loaded = std::move(save);
        }
    }
    catch (const ParseException& error)
    {
        outcome.code = error.result;
        outcome.message = error.what();
    }
    // The text is dropped, but fetching it is what ends the capture.
    testing::internal::GetCapturedStdout();
    outcome.diagnostics = testing::internal::GetCapturedStderr();
    return outcome;
}

// makeFile is a function, so a file is built when its case runs and not while the table is set up.
// The code and message must match exactly, whereas the diagnostic need only occur somewhere in
// stderr.
struct DamageCase
{
    const char* name;
    std::function<std::vector<unsigned char>()> makeFile;
    int code;
    const char* message;
    const char* diagnostic;
};

std::vector<unsigned char> ValidFile()
{
    return save_builders::MakeSmallSave()->ToByteVector();
}

// Bytes 0 to 3 are the magic, 4 the version, 5 the cell size, 6 and 7 the width and height in
// cells, and 8 to 11 the decompressed length, low byte first. Index 12 is already the first byte
// of the bzip2 stream.
std::vector<unsigned char> WithHeaderByte(int index, unsigned char value)
{
    std::vector<unsigned char> file = ValidFile();
    file[index] = value;
    return file;
}

// The third and fourth numbers of the header are the width and height in cells, so {91, 4, 3, 2,
// -1} goes with six wall bytes. The binaries a test appends have to fit that size unless the
// mismatch is what it checks.
std::vector<unsigned char> FileWith(const std::function<void(Document&)>& fill, Header header = {})
{
    Document document;
    fill(document);
    return MakeFile(document.Get(), header);
}

// Each case breaks one thing, so that the code and message can be traced to one check. The size
// cases sit just over the limit: 154 and 97 cells, where a save of 153 by 96 is still written by
// the full field test.
TEST(OgsReader, DamagedInputsGiveTheirParseException)
{
    const DamageCase cases[] = {
        {"wrong magic", [] { return WithHeaderByte(0, 'X'); }, 1, "Invalid save format", "Got Magic number"},
        {"newer format digit", [] { return WithHeaderByte(3, '2'); }, 2, "Save format from newer version",
         ""},
        {"cell size 5", [] { return WithHeaderByte(5, 5); }, 3, "Incorrect CELL size", ""},
        {"154 cells wide", [] { return WithHeaderByte(6, 154); }, 3, "Save too large", ""},
        {"97 cells high", [] { return WithHeaderByte(7, 97); }, 3, "Save too large", ""},
        {"declared length far too large", [] { return WithHeaderByte(11, 0xFF); }, 3,
         "Save data too large, refusing", ""},
        {"declared length too short for the stream", [] { return WithHeaderByte(8, 1) /* low byte only */; },
         1, "Unable to decompress", ""},
        {"stream that is no bzip2", [] { return WithHeaderByte(12, 'Q'); }, 1, "Unable to decompress", ""},
        {"document claiming more than was decompressed",
         []
         {
             // The first four bytes claim a document of 0x40 = 64 bytes, but five are there.
             std::vector<unsigned char> document = {0x40, 0, 0, 0, 0};
             return MakeFile(document, {});
         },
         1, "Save data corrupt", ""},
        {"document with an element of unknown type",
         []
         {
             // The length is right, so the type alone is at fault: 4 length bytes, 1 type byte, 2
             // for the key, 4 for the value and 1 terminator make 12. 0x7E is not a BSON type.
             std::vector<unsigned char> document = {12, 0, 0, 0, 0x7E, 'k', 0, 1, 2, 3, 4, 0};
             return MakeFile(document, {});
         },
         1, "Save data corrupt", ""},
        {"minimum version 91.4", [] { return FileWith([](Document& d) { d.MinimumVersion(91, 4); }); }, 2,
         "Save from a newer version: Requires version 91.4", ""},
        {"minimum version without a major number",
         []
         {
             return FileWith(
                 [](Document& d)
                 {
                     // With major left out, the reader reports 2147483647, the largest int, in its
                     // place. An incomplete minimum version is thus refused as too new rather than
                     // accepted.
                     bson_t child;
                     bson_append_document_begin(d.Get(), "minimumVersion", -1, &child);
                     bson_append_int32(&child, "minor", -1, 2);
                     bson_append_document_end(d.Get(), &child);
                 });
         },
         2, "Save from a newer version: Requires version 2147483647.2", ""},
        {"wall data one byte short",
         [] {
             // 2 * 2 cells need four wall bytes.
             return FileWith([](Document& d) { d.Binary("wallMap", {1, 2, 3}); }, {91, 4, 2, 2, -1});
         },
         1, "Save data corrupt", "Not enough wall data\n"},
        {"fan data running out",
         []
         {
             return FileWith(
                 [](Document& d)
                 {
                     // Two fan walls need two bytes each for their x and y velocity. With three
                     // bytes the first fan is complete and the second lacks its y.
                     d.Binary("wallMap", {5, 5});
                     d.Binary("fanMap", {1, 2, 3});
                 },
                 {91, 4, 2, 1, -1});
         },
         1, "Save data corrupt", "Not enough fan data\n"},
        {"pixel counts one pixel short",
         []
         {
             return FileWith(
                 [](Document& d)
                 {
                     std::vector<unsigned char> counts = PixelCounts(1, 1, {});
                     // Takes the last pixel's three bytes away, which leaves 45 of the 48 that one
                     // cell needs.
                     counts.resize(counts.size() - 3);
                     d.Binary("partsPos", counts);
                     d.Binary("parts", {2, 0, 0, 0});
                 });
         },
         1, "Save data corrupt", "Not enough particle position data\n"},
        {"record shorter than four bytes",
         []
         {
             return FileWith(
                 [](Document& d)
                 {
                     d.Binary("partsPos", PixelCounts(1, 1, {1}));
                     // A record has at least four bytes, the type and three more, before its
                     // optional fields.
                     d.Binary("parts", {2, 0, 0});
                 });
         },
         1, "Save data corrupt", ""},
        {"record whose fields run past the data",
         []
         {
             return FileWith(
                 [](Document& d)
                 {
                     d.Binary("partsPos", PixelCounts(1, 1, {1}));
                     // The bit 0x40 in the second byte asks for a four-byte field, as in the water
                     // record 02400000 ff102030 of the small save. After the first four bytes only
                     // three are left here.
                     d.Binary("parts", {2, 0x41, 0, 0xA5, 0x01, 0xFF, 0x10});
                 });
         },
         1, "Save data corrupt", ""},
        {"more records counted than the data holds",
         []
         {
             return FileWith(
                 [](Document& d)
                 {
                     // The second pixel counts three particles, while parts holds two complete
                     // records of four bytes. The reader has to notice the end of the data between
                     // two records, not just inside one.
                     d.Binary("partsPos", PixelCounts(1, 1, {0, 3}));
                     d.Binary("parts", {2, 0, 0, 0, 2, 0, 0, 0});
                 });
         },
         1, "Save data corrupt", ""},
        {"more particles than the field holds",
         []
         {
             return FileWith(
                 [](Document& d)
                 {
                     d.Binary("partsPos", PixelCounts(1, 1, {kMaxParticles + 1}));
                     // There is a complete four-byte record for each counted particle, so a lack
                     // of data cannot be the reason for the refusal; the count over kMaxParticles
                     // is.
                     std::vector<unsigned char> parts((kMaxParticles + 1) * 4, 0);
                     d.Binary("parts", parts);
                 });
         },
         1, "Save data corrupt", ""},
    };
    for (const DamageCase& c : cases)
    {
        Outcome outcome = Load(c.makeFile());
        EXPECT_EQ(outcome.code, c.code) << c.name;
        EXPECT_EQ(outcome.message, c.message) << c.name;
        EXPECT_NE(outcome.diagnostics.find(c.diagnostic), std::string::npos)
            << c.name << ": " << outcome.diagnostics;
    }
}

TEST(OgsReader, ADocumentDecompressedBeforeIsReadWithoutTheStream)
{
    std::unique_ptr<GameSave> source = save_builders::MakeSmallSave();
    std::vector<unsigned char> file = source->ToByteVector();
    OgsReader first(file.data(), static_cast<int>(file.size()));
    first.Read();
    // Fatal, because the second reader below would otherwise be given no document and fail for
    // another reason.
    ASSERT_TRUE(first.Document());

    // With the stream destroyed, only the document handed over can give the content.
    std::fill(file.begin() + 12, file.end(), 0);
    OgsReader again(file.data(), static_cast<int>(file.size()), first.Document());
    std::unique_ptr<GameSave> read = again.Read();
    EXPECT_EQ(read->particleCount, 3);
    EXPECT_EQ(read->signs.size(), 2u);
    EXPECT_EQ(read->wallMap[1][2], WL_FAN);
    // The counter-check: the same bytes without the document must fail, which proves that the
    // stream really was unreadable and that the second reader took its content from the first.
    OgsReader alone(file.data(), static_cast<int>(file.size()));
    EXPECT_THROW(alone.Read(), ParseException);
}

TEST(OgsReader, TruncationAtEveryRegionBoundaryIsRefused)
{
    std::vector<unsigned char> file = ValidFile();
    // The cuts fall in and around the magic (4), the header (12) and the 16 bytes below which the
    // reader reports "No data". From 16 on, decompression is tried and fails for lack of input,
    // even with a single byte missing at the end.
    const size_t cuts[] = {0, 3, 4, 11, 12, 15, 16, 20, file.size() / 2, file.size() - 1};
    for (size_t cut : cuts)
    {
        // An exact-size copy, so the sanitizer sees any read past the end.
        std::vector<unsigned char> truncated(file.begin(), file.begin() + cut);
        Outcome outcome = Load(truncated);
        EXPECT_EQ(outcome.code, 1) << cut;
        EXPECT_EQ(outcome.message, cut < 16 ? "No data" : "Unable to decompress") << cut;
    }
}

// The version byte by itself only sets newerVersion. What refuses a file is the minimumVersion in
// the document, which the writer sets to 90.2, so version 92 still loads with its three particles.
TEST(OgsReader, NewerVersionByteAloneStillLoads)
{
    std::unique_ptr<GameSave> save;
    Outcome outcome = Load(WithHeaderByte(4, 92), &save);
    ASSERT_EQ(outcome.code, 0) << outcome.message;
    EXPECT_TRUE(save->newerVersion);
    EXPECT_EQ(save->particleCount, 3);
}

TEST(OgsReader, WrongTypesAreReportedAndSkipped)
{
    std::unique_ptr<GameSave> save;
    Outcome outcome = Load(FileWith(
                               [](Document& d)
                               {
                                   // paused and edgeMode are given each other's types, integer for
                                   // flag and flag for integer, and must keep their defaults.
                                   // legacyEnable has the right type and comes after them, which
                                   // shows that reading goes on past a skipped entry.
                                   bson_append_int32(d.Get(), "paused", -1, 1);
                                   bson_append_bool(d.Get(), "edgeMode", -1, true);
                                   bson_append_bool(d.Get(), "legacyEnable", -1, true);
                                   bson_append_utf8(d.Get(), "parts", -1, "text", -1);
                                   // The type and subtype are right here and the length is zero.
                                   // The diagnostic lists the BSON type, the subtype and the
                                   // length, with the outcome of each check in brackets: 5[1]
                                   // 128[1] 0[0].
                                   d.Binary("wallMap", {});
                                   bson_append_int32(d.Get(), "signs", -1, 3);
                                   bson_append_int32(d.Get(), "origin", -1, 3);
                               }),
                           &save);
    ASSERT_EQ(outcome.code, 0) << outcome.message;
    EXPECT_FALSE(save->paused);
    EXPECT_EQ(save->edgeMode, 0);
    EXPECT_TRUE(save->legacyEnable);
    const char* expectedLines[] = {
        "Wrong type for paused\n",
        "Wrong type for edgeMode\n",
        "Invalid datatype of particle data: 2[0] 0[0] 0[0]\n",
        "Invalid datatype of wall data: 5[1] 128[1] 0[0]\n",
        "Wrong type for signs\n",
    };
    // Looks for each line separately, so the order of the diagnostics and further lines between
    // them do not matter.
    for (const char* line : expectedLines)
    {
        EXPECT_NE(outcome.diagnostics.find(line), std::string::npos) << line << " in " << outcome.diagnostics;
    }
}

// Text and doubles are dropped even where they could be converted, such as "3" and 4.0. The
// repeated key stays in twice and in file order, as the palette is a list of pairs and not a map.
TEST(OgsReader, PaletteTakesOnlyIntegerEntries)
{
    std::unique_ptr<GameSave> save;
    Outcome outcome = Load(FileWith(
                               [](Document& d)
                               {
                                   bson_t palette;
                                   bson_append_array_begin(d.Get(), "palette", -1, &palette);
                                   bson_append_utf8(&palette, "DEFAULT_PT_SAND", -1, "3", -1);
                                   bson_append_int32(&palette, "DEFAULT_PT_WATR", -1, 2);
                                   bson_append_double(&palette, "DEFAULT_PT_FIRE", -1, 4.0);
                                   bson_append_int32(&palette, "DEFAULT_PT_WATR", -1, 7);
                                   bson_append_array_end(d.Get(), &palette);
                               }),
                           &save);
    ASSERT_EQ(outcome.code, 0) << outcome.message;
    std::vector<std::pair<std::string, int>> expected = {{"DEFAULT_PT_WATR", 2}, {"DEFAULT_PT_WATR", 7}};
    EXPECT_EQ(save->palette, expected);
}

TEST(OgsReader, SignsAreCleanedCutAndLimitedToSixteen)
{
    std::unique_ptr<GameSave> save;
    Outcome outcome = Load(FileWith(
                               [](Document& d)
                               {
                                   bson_t signs;
                                   bson_append_array_begin(d.Get(), "signs", -1, &signs);
                                   // An entry named sign that is no document is reported and does
                                   // not use up one of the sixteen places: 16 real signs are still
                                   // read after it.
                                   bson_append_int32(&signs, "sign", -1, 1);
                                   bson_append_int32(&signs, "other", -1, 1);
                                   // One sign more than the limit, so that the last one, "sign
                                   // 16", must be missing.
                                   for (int i = 0; i < 17; i++)
                                   {
                                       bson_t sign;
                                       bson_append_document_begin(&signs, "sign", -1, &sign);
                                       // The first text begins with 0x0F and three bytes that are
                                       // dropped along with it. The line feed becomes a space and
                                       // 0x7F vanishes. What remains is cut to 45 characters: the
                                       // 8 of "Red line" and 37 of the 60 z.
                                       std::string text =
                                           i == 0 ? "\x0F\x01\x02\x03Red\nline\x7F" + std::string(60, 'z')
                                                  : "sign " + std::to_string(i);
                                       bson_append_utf8(&sign, "text", -1, text.c_str(), -1);
                                       // Positions outside the area are kept as they stand when
                                       // reading: the sixteenth sign has i = 15 and so x = -750.
                                       // The writer, by contrast, leaves such signs out.
                                       bson_append_int32(&sign, "x", -1, -50 * i);
                                       bson_append_int32(&sign, "y", -1, 9999);
                                       bson_append_int32(&sign, "justification", -1, 2);
                                       bson_append_double(&sign, "angle", -1, 1.0);
                                       bson_append_document_end(&signs, &sign);
                                   }
                                   bson_append_array_end(d.Get(), &signs);
                               }),
                           &save);
    ASSERT_EQ(outcome.code, 0) << outcome.message;
    // Fatal, since the checks below index up to signs[15].
    ASSERT_EQ(save->signs.size(), 16u);
    EXPECT_EQ(save->signs[0].text, "Red line" + std::string(37, 'z'));
    EXPECT_EQ(save->signs[15].text, "sign 15");
    EXPECT_EQ(save->signs[15].x, -750);
    EXPECT_EQ(save->signs[15].y, 9999);
    EXPECT_EQ(save->signs[15].justification, 2);
    EXPECT_NE(outcome.diagnostics.find("Wrong type for sign\n"), std::string::npos);
    EXPECT_NE(outcome.diagnostics.find("Unknown sign property angle\n"), std::string::npos);
}

TEST(OgsReader, OldWallNumbersAreRenumbered)
{
    std::unique_ptr<GameSave> save;
    // Cells column by column: (0,0) 122, (0,1) 127, (1,0) 130, (1,1) 200, (2,0) 17, (2,1) 255.
    Outcome outcome = Load(FileWith(
                               [](Document& d)
                               {
                                   // The bytes are stored row by row: 122, 130, 17 and then 127,
                                   // 200, 255. 122 becomes 1, 127 and 255 become fans, 130 and 200
                                   // become 0, and 17 stays as it is.
                                   d.Binary("wallMap", {122, 130, 17, 127, 200, 255});
                                   // One pair of bytes for each of the two fans, x before y,
                                   // decoded as (byte - 127) / 64. The first pair gives 1 and 0,
                                   // the second -127/64 and 128/64, the two ends of the range.
                                   d.Binary("fanMap", {127 + 64, 127, 0, 255});
                               },
                               {91, 4, 3, 2, -1}),
                           &save);
    ASSERT_EQ(outcome.code, 0) << outcome.message;
    EXPECT_EQ(save->wallMap[0][0], 1);
    EXPECT_EQ(save->wallMap[1][0], WL_FAN);
    EXPECT_EQ(save->fanVelocityX[1][0], 1.0f);
    EXPECT_EQ(save->fanVelocityY[1][0], 0.0f);
    EXPECT_EQ(save->wallMap[0][1], 0);
    EXPECT_EQ(save->wallMap[1][1], 0);
    EXPECT_EQ(save->wallMap[0][2], 17);
    EXPECT_EQ(save->wallMap[1][2], WL_FAN);
    EXPECT_EQ(save->fanVelocityX[1][2], -127.0f / 64.0f);
    EXPECT_EQ(save->fanVelocityY[1][2], 128.0f / 64.0f);
}

TEST(OgsReader, SoapLinksOutOfRangeAreIgnored)
{
    std::unique_ptr<GameSave> save;
    Outcome outcome =
        Load(FileWith(
                 [](Document& d)
                 {
                     // The three soaps share the first pixel, so their indices follow the order of
                     // their records.
                     d.Binary("partsPos", PixelCounts(1, 1, {3}));
                     // Three soaps with ctype 6, which the reader clears.
                     d.Binary("parts", {149, 0x20, 0, 0, 6, 149, 0x20, 0, 0, 6, 149, 0x20, 0, 0, 6});
                     // Links have three bytes, high byte first, and count particles from 1. The
                     // first soap's 4 would be index 3, past the three particles, and is ignored.
                     // The second soap's 1 is index 0, so particle 1 gets the bit 2 and tmp 0,
                     // while particle 0 gets the bit 4 and tmp2 1 for the way back.
                     d.Binary("soapLinks", {0, 0, 4, 0, 0, 1});
                 }),
             &save);
    ASSERT_EQ(outcome.code, 0) << outcome.message;
    EXPECT_EQ(save->particles[0].ctype, 0x4) << "linked to by the second soap only";
    EXPECT_EQ(save->particles[0].tmp2, 1);
    EXPECT_EQ(save->particles[1].ctype, 0x2);
    EXPECT_EQ(save->particles[1].tmp, 0);
    EXPECT_EQ(save->particles[2].ctype, 0) << "no link bytes were left for the third soap";
}

// Runs ApplyOgsFixups on one particle per case, with the file version that decides which
// conversions apply. A check looks just at the fields its conversion touches.
TEST(OgsFixups, OldMeaningsBecomeTodays)
{
    struct FixupCase
    {
        const char* name;
        int version;
        Particle before;
        std::function<void(const Particle&)> check;
    };
    auto particle = [](int type, int life, int ctype, int tmp, int tmp2)
    {
        Particle part = save_builders::MakeParticle(type, 0, 0);
        part.life = life;
        part.ctype = ctype;
        part.tmp = tmp;
        part.tmp2 = tmp2;
        return part;
    };
    // Some entries come in pairs on both sides of a version limit: dust changes at 80 but not at
    // 81, and a photon at 89 but not at 90.
    const FixupCase cases[] = {
        {"dust with life becomes a coloured ember", 80, particle(PT_DUST, 5, 0x11, 0x22, 0x33),
         [](const Particle& p)
         {
             // ctype, tmp and tmp2 are packed into one colour with ctype lowest: 0x11 + (0x22 <<
             // 8) + (0x33 << 16) = 0x332211.
             EXPECT_EQ(p.type, PT_EMBR);
             EXPECT_EQ(p.ctype, 0x332211);
             EXPECT_EQ(p.tmp, 1);
         }},
        {"dust of version 81 stays", 81, particle(PT_DUST, 5, 0, 0, 0),
         [](const Particle& p) { EXPECT_EQ(p.type, PT_DUST); }},
        {"firework takes its colour from the table", 80, particle(PT_FIRW, 0, 0, 94, 0),
         [](const Particle& p)
         {
             // tmp 94 stands for table entry 90, as the table starts at tmp 4. The colour table
             // test below expects the same 0x00FFCC for that entry.
             EXPECT_EQ(p.type, PT_EMBR);
             EXPECT_EQ(p.ctype, 0x00FFCC);
             EXPECT_EQ(p.tmp, 1);
         }},
        {"photon of version 89 keeps its decoration", 89, particle(PT_PHOT, 0, 0, 0, 0),
         [](const Particle& p) { EXPECT_EQ(p.flags, 0x8u); }},
        {"photon of version 90 is left alone", 90, particle(PT_PHOT, 0, 0, 0, 0),
         [](const Particle& p) { EXPECT_EQ(p.flags, 0u); }},
        {"stick figure element 236 becomes 256", 87, particle(PT_STKM2, 0, 236, 0, 0),
         [](const Particle& p) { EXPECT_EQ(p.ctype, 256); }},
        {"bomb becomes an ember", 80, particle(PT_BOMB, 0, 9, 1, 0),
         [](const Particle& p)
         {
             EXPECT_EQ(p.type, PT_EMBR);
             EXPECT_EQ(p.ctype, 0);
             EXPECT_EQ(p.tmp, 0);
         }},
        {"quartz moves its properties", 88, particle(PT_QRTZ, 0, 7, 8, 0),
         [](const Particle& p)
         {
             // tmp 8 moves to tmp2 and then ctype 7 to tmp. The order matters, as the second move
             // overwrites the source of the first.
             EXPECT_EQ(p.tmp2, 8);
             EXPECT_EQ(p.tmp, 7);
             EXPECT_EQ(p.ctype, 0);
         }},
        {"filter mode above 3 becomes 6", 88, particle(PT_FILT, 0, 5, -1, 0),
         [](const Particle& p)
         {
             // The old mode is in tmp, and -1 ends up as 6 too, so a negative mode is treated like
             // one above 3.
             EXPECT_EQ(p.tmp, 6);
             EXPECT_EQ(p.ctype, 0);
         }},
        {"conveyor moves tmp into ctype without overflow", 90, particle(PT_CONV, 0, 1, 0x7FFFFFFF, 0),
         [](const Particle& p)
         {
             // tmp is shifted up by 8 bits and joined with ctype: 0x7FFFFFFF << 8 keeps 0xFFFFFF00
             // in 32 bits, and ctype adds the 1. In signed arithmetic this shift would overflow.
             EXPECT_EQ(p.ctype, static_cast<int32_t>(0xFFFFFF01u));
             EXPECT_EQ(p.tmp, 0);
         }},
        {"piston gets its old temperature and life", 86, particle(PT_PSTN, 0, 3, 0, 0),
         [](const Particle& p)
         {
             EXPECT_EQ(p.temp, 283.15f);
             EXPECT_EQ(p.life, 1);
         }},
        {"soap loses its link bits in every version", 91, particle(PT_SOAP, 0, 0xFF, 0, 0),
         [](const Particle& p) { EXPECT_EQ(p.ctype, 0xF9); }},
    };
    for (const FixupCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // ApplyOgsFixups changes the particle in place, so it works on a copy of the constant
        // table entry.
        Particle part = c.before;
        ApplyOgsFixups(part, c.version);
        c.check(part);
    }
}

// The table is addressed by tmp - 4, hence the entry + 4 in the loop. A tmp outside the table gets
// the nearest end: -1000 gives the colour of entry 0 and 1000000 that of entry 199. Entries 0 and
// 1 are the same magenta, after which red falls to 0xFC and 0xF8.
TEST(FireworkColourTable, SweepsFromMagentaToRed)
{
    const std::pair<int, uint32_t> entries[] = {{0, 0xFF00FF},   {1, 0xFF00FF},  {2, 0xFC00FF},
                                                {3, 0xF800FF},   {90, 0x00FFCC}, {100, 0x00FF80},
                                                {190, 0xFF2E00}, {199, 0xFF0000}};
    for (const auto& [entry, colour] : entries)
    {
        EXPECT_EQ(FireworkColourForTmp(entry + 4), colour) << entry;
    }
    EXPECT_EQ(FireworkColourForTmp(-1000), 0xFF00FFu);
    EXPECT_EQ(FireworkColourForTmp(1000000), 0xFF0000u);
}
} // namespace
