/*
 * Tests a GameSave on its way from content to bytes and back: refusal of bad data, round trips,
 * the packed and unpacked states, and transforms. The usual path is to build a save, write it with
 * ToByteVector, construct a second save from those bytes, call Unpack and compare the two.
 * Construction from bytes makes settings such as size and palette available but leaves particles
 * and signs unread, so a test that looks at those has to unpack first. The tests share no state,
 * and the random fields start from a fixed number, so a failing round comes back on a rerun.
 */
#include "client/GameSave.h"
#include "SaveBuilders.h"
#include "SaveComparison.h"
#include "client/ParseException.h"
#include "physics/SimulationConstants.h"
#include "physics/tables/ElementIds.h"
#include "physics/tables/SimulationTables.h"

#include <gtest/gtest.h>
#include <string>

using save_builders::MakeParticle;

namespace
{
// The ParseException a construction from the bytes throws, as (code, message); (0, "") when none.
std::pair<int, std::string> ConstructionFailure(const std::vector<unsigned char>& bytes)
{
    // Only a ParseException becomes a result here; another type of exception passes through and
    // fails the calling test.
    try
    {
        GameSave save(bytes);
    }
    catch (const ParseException& error)
    {
        return {error.result, error.what()};
    }
    return {0, ""};
}

std::vector<unsigned char> Bytes(const std::string& text)
{
    return std::vector<unsigned char>(text.begin(), text.end());
}

TEST(GameSaveDispatch, RefusesShortNewerAndUnknownData)
{
    // Fifteen bytes are refused as no data. The inputs further down are padded to 16 bytes (4 + 12
    // and 3 + 13), which takes them past the length check and on to the magic number.
    EXPECT_EQ(ConstructionFailure(Bytes(std::string(15, 'O'))), std::make_pair(1, std::string("No data")));
    EXPECT_EQ(ConstructionFailure({}), std::make_pair(1, std::string("No data")));
    EXPECT_EQ(ConstructionFailure(Bytes("OGS2" + std::string(12, '\0'))),
              std::make_pair(2, std::string("Save format from newer version")));

    // Both streams have to be captured before the construction, because the messages are printed
    // while the constructor runs.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    auto failure = ConstructionFailure(Bytes("ABC" + std::string(13, 'x')));
    std::string printed = testing::internal::GetCapturedStdout();
    std::string diagnostics = testing::internal::GetCapturedStderr();
    EXPECT_EQ(failure, std::make_pair(1, std::string("Invalid save format")));
    // Three characters are quoted: the input continues with x, yet the closing quote follows
    // directly after ABC.
    EXPECT_NE(diagnostics.find("Got Magic number 'ABC'\n"), std::string::npos) << diagnostics;
    // The byte constructors tell the message on standard output before they rethrow.
    EXPECT_EQ(printed, "Invalid save format\n");
}

TEST(GameSaveRoundTrip, FullFieldIsEqualAfterwards)
{
    std::unique_ptr<GameSave> original = save_builders::MakeFullFieldSave();
    std::vector<unsigned char> bytes = original->ToByteVector();
    // Empty bytes would only make the constructor below throw its no-data error, so the test stops
    // at the real cause.
    ASSERT_FALSE(bytes.empty());
    GameSave loaded(bytes);
    loaded.Unpack();
    ExpectSameContent(*original, loaded);
}

// The writer sorts the particles by pixel in one counting pass. Read back, they must come in the
// order of the format: pixel by pixel, and within one pixel by ascending slot, with every soap link
// leading to the record of its partner.
TEST(GameSaveRoundTrip, StackedParticlesReturnPixelByPixelInSlotOrder)
{
    const int types[] = {PT_DUST, PT_WATR, PT_DMND, PT_SOAP};
    // A fixed start makes the twenty rounds repeatable. The shift by 8 drops the low bits, which
    // repeat quickly in a generator of this kind, and leaves 24 bits, so the int is never negative
    // and the remainders below stay valid indices.
    uint32_t state = 77;
    auto next = [&state]
    {
        state = state * 1103515245u + 12345u;
        return static_cast<int>(state >> 8);
    };
    for (int round = 0; round < 20; round++)
    {
        const int widthCells = 1 + next() % 12, heightCells = 1 + next() % 8;
        // A cell is 4 x 4 pixels, hence the 16: a save of 3 x 2 cells has 12 x 8 = 96 pixels.
        const int pixels = 16 * widthCells * heightCells;
        GameSave save(widthCells, heightCells);
        // Up to three slots per pixel on average, so that many pixels hold a stack whose inner
        // order can be checked.
        save.particleCount = 1 + next() % (3 * pixels);
        for (int slot = 0; slot < save.particleCount; slot++)
        {
            // About one slot in five stays empty (type 0). Empty slots get no record, so slot
            // numbers and record numbers drift apart and links have to be renumbered.
            Particle part = MakeParticle(next() % 5 == 0 ? 0 : types[next() % 4], next() % (4 * widthCells),
                                         next() % (4 * heightCells));
            if (part.type == PT_SOAP && next() % 4 != 0)
            {
                part.ctype = 0x2;
                // The link may name any slot, including an empty one, the particle itself, or one
                // of the two numbers just past the last slot, which lead to no particle at all.
                part.tmp = next() % (save.particleCount + 2);
            }
            save.particles[slot] = part;
        }

        // The records in the format's order, and each written slot's record number.
        std::vector<int> order;
        // Two entries more than there are slots, because a link can be as high as particleCount +
        // 1. Whatever is not written keeps -1, the mark for a link without a partner.
        std::vector<int> recordOf(save.particleCount + 2, -1);
        // Going through all slots once per pixel gives the wanted order directly, without a sort
        // that could share a mistake with the writer. It is slow, which the small fields allow.
        for (int pixel = 0; pixel < pixels; pixel++)
            for (int slot = 0; slot < save.particleCount; slot++)
            {
                const Particle& part = save.particles[slot];
                // The pixel number counts row by row: in a save 3 cells wide, x = 5 and y = 2 give
                // 2 * 12 + 5 = 29.
                if (part.type != 0 &&
                    static_cast<int>(part.y) * 4 * widthCells + static_cast<int>(part.x) == pixel)
                {
                    recordOf[slot] = static_cast<int>(order.size());
                    order.push_back(slot);
                }
            }
        // The expected particles are made in two passes. This one copies the records and clears
        // the link bits of soap; the next sets them again. In a single pass, clearing a later
        // record would wipe the 0x4 that an earlier one had just given it.
        std::vector<Particle> expected;
        for (int slot : order)
        {
            Particle part = save.particles[slot];
            if (part.type == PT_SOAP)
                part.ctype = 0;
            expected.push_back(part);
        }
        for (size_t record = 0; record < order.size(); record++)
        {
            const Particle& source = save.particles[order[record]];
            // A link to a slot without a record is dropped: the expected ctype stays 0, while tmp
            // keeps the old number.
            if (source.type != PT_SOAP || !(source.ctype & 0x2) || recordOf[source.tmp] < 0)
                continue;
            const int partner = recordOf[source.tmp];
            // Both ends are set. If slot 5 links to slot 2, and these became records 3 and 0,
            // record 3 gets 0x2 and tmp = 0, and record 0 gets 0x4 and tmp2 = 3. When several
            // particles link to one partner, the highest record stays in its tmp2.
            expected[record].ctype |= 0x2;
            expected[record].tmp = partner;
            expected[partner].ctype |= 0x4;
            expected[partner].tmp2 = static_cast<int>(record);
        }

        GameSave read(save.ToByteVector());
        read.Unpack();
        // Has to stop the test on a mismatch, because the loop below uses the read count to index
        // the expected records.
        ASSERT_EQ(read.particleCount, static_cast<int>(order.size())) << "round " << round;
        for (int record = 0; record < read.particleCount; record++)
        {
            const Particle& got = read.particles[record];
            const Particle& want = expected[static_cast<size_t>(record)];
            ASSERT_EQ(got.type, want.type) << "round " << round << ", record " << record;
            ASSERT_EQ(got.x, want.x) << "round " << round << ", record " << record;
            ASSERT_EQ(got.y, want.y) << "round " << round << ", record " << record;
            ASSERT_EQ(got.ctype, want.ctype) << "round " << round << ", record " << record;
            ASSERT_EQ(got.tmp, want.tmp) << "round " << round << ", record " << record;
            ASSERT_EQ(got.tmp2, want.tmp2) << "round " << round << ", record " << record;
        }
    }
}

TEST(GameSaveRoundTrip, EmptyFieldAndOneCellSave)
{
    GameSave empty(kCellsWide, kCellsHigh);
    empty.edgeMode = 1;
    GameSave loadedEmpty(empty.ToByteVector());
    loadedEmpty.Unpack();
    ExpectSameContent(empty, loadedEmpty);

    GameSave oneCell(1, 1);
    // Both particles share the last pixel of the cell, the higher type in the lower slot, so a
    // writer that ordered a stack by type would return them swapped.
    oneCell.particles[0] = MakeParticle(28, 3, 3);
    oneCell.particles[1] = MakeParticle(2, 3, 3);
    oneCell.particleCount = 2;
    oneCell.wallMap[0][0] = WL_FAN;
    oneCell.fanVelocityX[0][0] = 1.0f;
    oneCell.fanVelocityY[0][0] = -1.0f;
    oneCell.signs.emplace_back("corner", 4, 4, 2);
    GameSave loadedCell(oneCell.ToByteVector());
    loadedCell.Unpack();
    ExpectSameContent(oneCell, loadedCell);
}

TEST(GameSaveLifecycle, BytesGivePackedSaveThatUnpacksOnce)
{
    std::unique_ptr<GameSave> original = save_builders::MakeSmallSave();
    GameSave save(original->ToByteVector());
    // While packed, the save knows its size and settings, but it has no particle array and its
    // sign list is empty.
    EXPECT_TRUE(save.IsPacked());
    EXPECT_TRUE(save.holdsSourceBytes);
    EXPECT_FALSE(save.particles);
    EXPECT_TRUE(save.signs.empty());
    EXPECT_EQ(save.widthCells, 3);
    EXPECT_EQ(save.heightCells, 2);
    EXPECT_TRUE(save.paused);
    EXPECT_EQ(save.airMode, 3);
    EXPECT_EQ(save.palette, original->palette);

    save.Unpack();
    ASSERT_FALSE(save.IsPacked());
    EXPECT_EQ(save.particleCount, 3);
    EXPECT_EQ(save.signs.size(), 2u);
    EXPECT_EQ(save.wallMap[1][2], WL_FAN);
    // Records come back in pixel order; the soap link follows its partner to the new slot.
    EXPECT_EQ(save.particles[0].type, PT_SOAP);
    EXPECT_EQ(save.particles[1].type, 2);
    EXPECT_EQ(save.particles[2].type, 28);
    // The link is held at both ends: record 0 names its partner 2 in tmp, and record 2 names 0 in
    // tmp2.
    EXPECT_EQ(save.particles[0].tmp, 2);
    EXPECT_EQ(save.particles[0].ctype, 0x2);
    EXPECT_EQ(save.particles[2].ctype, 0x4);
    EXPECT_EQ(save.particles[2].tmp2, 0);

    // The changed value is a marker: reading the bytes again would replace it.
    save.particles[1].life = 77;
    save.Unpack();
    EXPECT_EQ(save.particles[1].life, 77) << "a second Unpack must not read again";

    // Repack throws away the unpacked content and keeps the settings, so the edit to life above is
    // lost as well.
    save.Repack();
    EXPECT_TRUE(save.IsPacked());
    EXPECT_TRUE(save.signs.empty());
    EXPECT_EQ(save.palette, original->palette);

    // A save made by the simulation has no bytes to go back to.
    original->Repack();
    EXPECT_FALSE(original->IsPacked());
}

TEST(GameSaveLifecycle, TheDocumentCheckedOnConstructionServesOnlyItsOwnBytes)
{
    // The two saves differ in content, so an answer taken from the wrong one shows up in the
    // comparison.
    std::unique_ptr<GameSave> small = save_builders::MakeSmallSave();
    std::unique_ptr<GameSave> full = save_builders::MakeFullFieldSave();
    const std::vector<unsigned char> fullBytes = full->ToByteVector();

    // Other bytes read into a packed save are read for themselves, not from the kept document.
    GameSave save(small->ToByteVector());
    // ParseAny leaves the save unpacked, so the content can be compared without a call to Unpack.
    save.ParseAny(fullBytes.data(), static_cast<int>(fullBytes.size()));
    ExpectSameContent(*full, save);

    // Unpacking again after a repack reads the bytes afresh; a copy of a packed save unpacks too.
    const std::vector<unsigned char> smallBytes = small->ToByteVector();
    // The starting size of 1 x 1 is of no account: ParseAny replaces it with the size in the
    // bytes.
    GameSave reference(1, 1);
    reference.ParseAny(smallBytes.data(), static_cast<int>(smallBytes.size()));
    GameSave packed(smallBytes);
    // Copied before the first Unpack, so the unpacking and repacking of the source below must not
    // affect it.
    GameSave copy(packed);
    // The first round unpacks a freshly constructed save, the second one that has been repacked;
    // both must give the same content.
    for (int round = 0; round < 2; round++)
    {
        packed.Unpack();
        ExpectSameContent(reference, packed);
        packed.Repack();
    }
    copy.Unpack();
    ExpectSameContent(reference, copy);
}

TEST(GameSaveLifecycle, CopiesAreDeepAndStartWithoutTheNewerFlag)
{
    std::unique_ptr<GameSave> original = save_builders::MakeSmallSave();
    std::vector<unsigned char> bytes = original->ToByteVector();
    bytes[4] = 95; // a newer writer that asks for no newer reader
    GameSave packed(bytes);
    ASSERT_TRUE(packed.newerVersion);

    GameSave packedCopy(packed);
    EXPECT_TRUE(packedCopy.IsPacked());
    // The bytes are copied, byte 4 included, but the flag is not carried over.
    EXPECT_FALSE(packedCopy.newerVersion);
    EXPECT_EQ(packedCopy.sourceBytes, bytes);
    packed.Unpack();
    packedCopy.Unpack();
    ExpectSameContent(packed, packedCopy);

    GameSave unpackedCopy(*original);
    ExpectSameContent(*original, unpackedCopy);
    // The copy is changed and the original looked at: a shared particle array or wall map would
    // show the new values there.
    unpackedCopy.particles[0].type = 3;
    unpackedCopy.wallMap[0][0] = 1;
    EXPECT_EQ(original->particles[0].type, PT_SOAP);
    EXPECT_EQ(original->wallMap[0][0], 8);
}

TEST(GameSaveLifecycle, FailedUnpackLeavesTheSaveAsItWas)
{
    std::unique_ptr<GameSave> original = save_builders::MakeSmallSave();
    GameSave save(original->ToByteVector());
    std::vector<unsigned char> damaged = save.sourceBytes;
    // Construction succeeded on whole bytes; only now are the last 10 cut off, so the failure
    // falls in Unpack and not in the constructor.
    damaged.resize(damaged.size() - 10);
    save.sourceBytes = damaged;
    EXPECT_THROW(save.Unpack(), ParseException);
    // After the throw the save has to look untouched: still packed, no half-filled particle array,
    // settings intact.
    EXPECT_TRUE(save.IsPacked());
    EXPECT_FALSE(save.particles);
    EXPECT_TRUE(save.paused);
    EXPECT_EQ(save.palette, original->palette);
}

TEST(GameSaveLifecycle, PackedSaveIsWrittenFromItsContent)
{
    std::unique_ptr<GameSave> original = save_builders::MakeSmallSave();
    GameSave packed(original->ToByteVector());
    // Writing needs the content of a packed save, yet it must not leave that save unpacked, as the
    // next line checks.
    GameSave rewritten(packed.ToByteVector());
    EXPECT_TRUE(packed.IsPacked());
    rewritten.Unpack();
    packed.Unpack();
    ExpectSameContent(packed, rewritten);
}

TEST(GameSaveTransform, TranslationMovesParticlesAndDropsThoseOutside)
{
    GameSave save(2, 1);
    save.particles[0] = MakeParticle(28, 1, 2);
    save.particles[1] = MakeParticle(28, 3, 3);
    save.particles[2] = MakeParticle(0, 0, 0);
    save.particleCount = 3;
    // The identity matrix keeps the size, and the vector adds 5 to x: 1 becomes 6, still inside 0
    // to 7, while 3 becomes 8. A plain shift is not moved back to the origin, or nothing could
    // ever fall outside.
    save.UnpackAndTransform(Mat2Make(1, 0, 0, 1), Vec2Make(5, 0));
    EXPECT_EQ(save.widthCells, 2);
    EXPECT_EQ(save.heightCells, 1);
    // A dropped particle is emptied in its slot and the others do not close up, so the count stays
    // 3.
    EXPECT_EQ(save.particleCount, 3);
    EXPECT_EQ(save.particles[0].x, 6.0f);
    EXPECT_EQ(save.particles[0].y, 2.0f);
    EXPECT_EQ(save.particles[1].type, 0) << "x = 8 lies outside the 8-pixel-wide save";
}

TEST(GameSaveTransform, QuarterTurnTurnsSizeWallsFansAndVelocities)
{
    GameSave save(3, 2); // 12 x 8 pixels
    save.particles[0] = MakeParticle(28, 11, 0);
    save.particles[0].vx = 1.0f;
    save.particleCount = 1;
    save.wallMap[0][2] = WL_FAN;
    save.fanVelocityX[0][2] = 1.0f;
    save.wallMap[1][0] = 8;
    save.signs.emplace_back("kept", 4, 0, 0);
    save.signs.emplace_back("lost", 4, 0, 0);

    // (x, y) -> (-y, x): a quarter turn; the area is then moved back to the origin.
    save.UnpackAndTransform(Mat2Make(0, -1, 1, 0), Vec2Make(0, 0));
    EXPECT_EQ(save.widthCells, 2);
    EXPECT_EQ(save.heightCells, 3);
    EXPECT_EQ(save.particles[0].x, 7.0f);
    EXPECT_EQ(save.particles[0].y, 11.0f);
    EXPECT_EQ(save.particles[0].vx, 0.0f);
    EXPECT_EQ(save.particles[0].vy, 1.0f);
    EXPECT_EQ(save.wallMap[2][1], WL_FAN);
    EXPECT_EQ(save.fanVelocityX[2][1], 0.0f);
    EXPECT_EQ(save.fanVelocityY[2][1], 1.0f);
    EXPECT_EQ(save.wallMap[0][0], 8);
    EXPECT_EQ(save.signs[0].x, 7);
    EXPECT_EQ(save.signs[0].y, 4);

    // The save is now 8 pixels wide. A shift by -3 takes this sign from 0 to -3, outside, while
    // the first goes from 7 to 4 and stays.
    save.signs[1].x = 0;
    save.signs[1].y = 0;
    // Moving far to the left puts the second sign outside: it loses its text and is not written.
    save.UnpackAndTransform(Mat2Make(1, 0, 0, 1), Vec2Make(-3, 0));
    // The sign keeps its place in the list, so indices held by others stay valid; the empty text
    // is what makes the writer leave it out.
    EXPECT_TRUE(save.signs[1].text.empty());
    GameSave written(save.ToByteVector());
    written.Unpack();
    ASSERT_EQ(written.signs.size(), 1u);
    EXPECT_EQ(written.signs[0].text, "kept");
}
} // namespace
