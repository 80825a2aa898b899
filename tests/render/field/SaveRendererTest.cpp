/*
 * Tests the shared thumbnail renderer by building a small field in a real simulation, exporting it
 * to a save, turning that into bytes and checking the pixels drawn from them. Tests that need real
 * content start from the same sample bytes and parse a GameSave of their own, so no test depends
 * on what another did to its save. All of them go through the single SaveRenderer instance, so a
 * lock kept or state left over by one call would show in a later one. The last tests reach that
 * instance from several threads and through a RequestBroker. Pictures arrive as raw pointers that
 * the caller owns.
 */
#include "render/field/SaveRenderer.h"
#include "client/Client.h"
#include "client/GameSave.h"
#include "client/ParseException.h"
#include "client/RequestBroker.h"
#include "client/RequestListener.h"
#include "physics/Simulation.h"
#include "physics/air/Air.h"
#include "physics/tables/ElementIds.h"
#include "physics/tables/SimulationTables.h"
#include "platform/ImageWriters.h"
#include "platform/SystemServices.h"
#include "render/Canvas.h"
#include "render/PixelBuffer.h"
#include "render/field/Renderer.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

// Thumbnails of saves written by the save writer, drawn by the one shared thumbnail renderer.
namespace
{
constexpr uint32_t kWallColour = 0x808080;

// A field of 40 x 30 cells: walls round it, sand, water, burning wood and a decorated diamond block.
std::unique_ptr<GameSave> BuildSampleSave(int widthCells = 40, int heightCells = 30)
{
    auto sim = std::make_unique<Simulation>();
    int width = widthCells * kCellSize, height = heightCells * kCellSize;
    for (int cx = 0; cx < widthCells; cx++)
        sim->wallMap[heightCells - 1][cx] = WL_WALL;
    // Runs after the floor row is laid, so both bottom corner cells end up as WL_CNDTW and not
    // WL_WALL.
    for (int cy = 0; cy < heightCells; cy++)
        sim->wallMap[cy][0] = sim->wallMap[cy][widthCells - 1] = WL_CNDTW;
    sim->wallMap[3][10] = WL_DTECT;
    // The condition cuts the sand into a slope: row height - 30 gets no grain, the next row one at
    // x = 6, and the last row, height - 5, gets 25 grains from x = 6 to 30.
    for (int y = height - 30; y < height - 4; y++)
        for (int x = 6; x < 40; x++)
            if (x - 6 < y - (height - 30))
                sim->CreateParticle(-1, x, y, PT_SAND, 0);
    for (int y = height - 16; y < height - 4; y++)
        for (int x = 60; x < 110; x++)
            sim->CreateParticle(-1, x, y, PT_WATR, 0);
    // Rows 20 to 23 are fire lying directly on six rows of wood, 24 to 29.
    for (int y = 20; y < 30; y++)
        for (int x = 120; x < 140; x++)
            sim->CreateParticle(-1, x, y, y < 24 ? PT_FIRE : PT_WOOD, 0);
    for (int y = 20; y < 30; y++)
        for (int x = 20; x < 30; x++)
        {
            // A negative index means no particle was made, so it must not be used to index the
            // particle array.
            int index = sim->CreateParticle(-1, x, y, PT_DMND, 0);
            // Both colours have alpha 0xFF. The green half covers x = 20 to 24 and the near-black
            // half x = 25 to 29; DecorationsFollowTheirFlag reads pixels at x = 22 and x = 27, so
            // moving this block means moving those too.
            if (index >= 0)
                sim->particles[index].dcolour = x < 25 ? 0xFF20C040 : 0xFF020202;
        }
    return sim->ExportSave(0, 0, width - 1, height - 1);
}

std::vector<unsigned char> SampleSaveBytes()
{
    std::unique_ptr<GameSave> save = BuildSampleSave();
    std::vector<unsigned char> bytes = save->ToByteVector();
    // EXPECT and not ASSERT, because the fatal macros return without a value and so compile only
    // in functions returning void.
    EXPECT_FALSE(bytes.empty());
    return bytes;
}

std::vector<uint32_t> PixelsOf(const PixelBuffer& picture)
{
    // Copies the pixels row by row, so the result can be compared after the picture is gone.
    return std::vector<uint32_t>(picture.pixels, picture.pixels + picture.width * picture.height);
}

std::vector<uint32_t> RenderBytes(const std::vector<unsigned char>& bytes, bool decorations, bool fire)
{
    // Each call parses its own GameSave, which lets several threads call this with the same bytes
    // without sharing a save that rendering unpacks and packs.
    GameSave save(bytes);
    std::unique_ptr<PixelBuffer> picture(SaveRenderer::Instance().Render(&save, decorations, fire));
    // No picture becomes an empty vector, which callers can tell from any real picture.
    return picture ? PixelsOf(*picture) : std::vector<uint32_t>();
}

uint32_t PixelOf(const PixelBuffer& picture, int x, int y)
{
    // Rows are stored one after another without gaps. There is no bounds check, so x and y must
    // lie inside the picture.
    return picture.pixels[y * picture.width + x];
}
} // namespace

TEST(SaveRenderer, PictureHasTheSavesOwnSize)
{
    // The smallest save, one as large as the field, and one that is not square, which would expose
    // a swapped width and height.
    const struct
    {
        int widthCells, heightCells;
    } sizes[] = {{1, 1}, {kCellsWide, kCellsHigh}, {7, 3}};
    for (const auto& size : sizes)
    {
        GameSave save(size.widthCells, size.heightCells);
        save.wallMap[0][0] = WL_WALL;
        std::unique_ptr<PixelBuffer> picture(SaveRenderer::Instance().Render(&save, true, true));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->width, size.widthCells * kCellSize);
        EXPECT_EQ(picture->height, size.heightCells * kCellSize);
        // Pixel (3, 3) lies in cell (0, 0), the one cell walled above, whatever the save's size.
        EXPECT_EQ(PixelOf(*picture, 3, 3), kWallColour);
    }
}

TEST(SaveRenderer, SaveLargerThanTheFieldIsDrawnAsFarAsItLands)
{
    GameSave save(kCellsHigh, kCellsWide); // a full field turned on its side
    save.wallMap[0][0] = WL_WALL;
    // The save's last row, which lies below the field's last row once the save is placed at the
    // top.
    save.wallMap[kCellsWide - 1][0] = WL_WALL;
    std::unique_ptr<PixelBuffer> picture(SaveRenderer::Instance().Render(&save, true, false));
    ASSERT_NE(picture, nullptr);
    // The picture keeps the save's full height even though only the upper part of it could be
    // drawn.
    EXPECT_EQ(picture->height, kCellsWide * kCellSize);
    EXPECT_EQ(PixelOf(*picture, 0, 0), kWallColour);
    EXPECT_EQ(PixelOf(*picture, 0, picture->height - 1), 0u) << "below the field: nothing landed";
}

TEST(SaveRenderer, PackedSavesArePackedAgainAndUnpackedOnesStayUnpacked)
{
    std::vector<unsigned char> bytes = SampleSaveBytes();
    GameSave packed(bytes);
    ASSERT_TRUE(packed.IsPacked());
    std::unique_ptr<PixelBuffer> fromPacked(SaveRenderer::Instance().Render(&packed, true, true));
    ASSERT_NE(fromPacked, nullptr);
    EXPECT_TRUE(packed.IsPacked());

    GameSave unpacked(bytes);
    // Unpacked by hand before rendering, so the renderer has to remember the state it found and
    // not simply pack every save at the end.
    unpacked.Unpack();
    std::unique_ptr<PixelBuffer> fromUnpacked(SaveRenderer::Instance().Render(&unpacked, true, true));
    ASSERT_NE(fromUnpacked, nullptr);
    EXPECT_FALSE(unpacked.IsPacked());
    EXPECT_EQ(PixelsOf(*fromPacked), PixelsOf(*fromUnpacked));
}

TEST(SaveRenderer, RefusedSavesGiveNoPicture)
{
    // The cast picks the overload for saves; the one for raw bytes also takes a pointer first.
    EXPECT_EQ(SaveRenderer::Instance().Render(static_cast<GameSave*>(nullptr), true, true), nullptr);
    GameSave empty(0, 0);
    EXPECT_EQ(SaveRenderer::Instance().Render(&empty, true, true), nullptr);
    EXPECT_FALSE(empty.IsPacked());
}

TEST(SaveRenderer, UnpackingFailurePassesThroughAndReleasesTheLock)
{
    GameSave save(SampleSaveBytes());
    // The save was built from good bytes, so construction succeeds. Swapping its packed data
    // afterwards moves the failure into the unpacking inside Render, while the lock is held.
    save.sourceBytes.assign(40, 0x5A);
    EXPECT_THROW(SaveRenderer::Instance().Render(&save, true, true), ParseException);
    GameSave next(3, 3);
    std::unique_ptr<PixelBuffer> picture(SaveRenderer::Instance().Render(&next, true, true));
    EXPECT_NE(picture, nullptr) << "the next render is not locked out";
}

TEST(SaveRenderer, DecorationsFollowTheirFlag)
{
    std::vector<unsigned char> bytes = SampleSaveBytes();
    GameSave save(bytes);
    std::unique_ptr<PixelBuffer> plain(SaveRenderer::Instance().Render(&save, false, false));
    // The same save can be drawn twice because the first render leaves it packed as it was.
    std::unique_ptr<PixelBuffer> decorated(SaveRenderer::Instance().Render(&save, true, false));
    ASSERT_TRUE(plain && decorated);
    // A decoration of alpha 255 gives (255 * d) >> 8 of each channel.
    EXPECT_EQ(PixelOf(*decorated, 22, 25), 0x1FBF3Fu) << "the green decoration is shown";
    EXPECT_NE(PixelOf(*plain, 22, 25), 0x1FBF3Fu) << "only black decorations without decorations";
    // The blending formula alone would give (255 * 2) >> 8 = 1 per channel, so the expected 0
    // shows that near-black is handled as a case of its own.
    EXPECT_EQ(PixelOf(*plain, 27, 25), 0u) << "a near-black decoration is drawn pure black";
}

TEST(SaveRenderer, RawBytesRenderLikeTheirSaveOrShowAMark)
{
    std::vector<unsigned char> bytes = SampleSaveBytes();
    std::unique_ptr<PixelBuffer> raw(
        SaveRenderer::Instance().Render(bytes.data(), static_cast<int>(bytes.size()), true, true));
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(PixelsOf(*raw), RenderBytes(bytes, true, true));

    const unsigned char junk[] = "not a save at all";
    std::unique_ptr<PixelBuffer> mark(SaveRenderer::Instance().Render(junk, sizeof junk, true, true));
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->width, 64);
    EXPECT_EQ(mark->height, 64);
    int lit = 0;
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++)
        {
            // The mark is one glyph with its top left corner at (32, 32), at most 8 pixels wide
            // and 10 high; everything outside must stay black.
            bool inGlyph = x >= 32 && x < 40 && y >= 32 && y < 42;
            bool isLit = PixelOf(*mark, x, y) != 0;
            EXPECT_TRUE(inGlyph || !isLit) << x << ", " << y;
            lit += isLit;
        }
    EXPECT_GT(lit, 4);
    // Null bytes give the mark, unlike a null GameSave, which gives no picture.
    std::unique_ptr<PixelBuffer> none(SaveRenderer::Instance().Render(nullptr, 0, true, true));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(PixelsOf(*none), PixelsOf(*mark));
}

TEST(SaveRenderer, ThumbnailWrittenForALook)
{
    std::vector<unsigned char> bytes = SampleSaveBytes();
    GameSave save(bytes);
    std::unique_ptr<PixelBuffer> picture(SaveRenderer::Instance().Render(&save, true, true));
    ASSERT_NE(picture, nullptr);
    // Enlarges the picture in place, so the width and height passed to the PNG writer below are
    // already the tripled ones.
    picture->RescaleBy(3.0f, false);
    testing_support::WriteFile(testing_support::ArtifactPath("save_thumbnail.png"),
                               ImageToPng(picture->width, picture->height, picture->pixels));
}

// Two threads render thumbnails at the same moment while a third runs a field of its own with its own
// renderer: every thumbnail matches the one drawn alone, and the field thread is never disturbed.
TEST(SaveRendererThreads, ConcurrentThumbnailsMatchASingleRenderBesideAPlayingField)
{
    std::vector<unsigned char> bytes = SampleSaveBytes();
    // The reference is drawn before any thread starts, so nothing can disturb it.
    const std::vector<uint32_t> alone = RenderBytes(bytes, true, true);
    ASSERT_FALSE(alone.empty());

    constexpr int kRendersPerThread = 3;
    std::atomic<int> mismatches{0};
    std::atomic<bool> thumbnailsDone{false};
    // Both threads run this same lambda. They only read the bytes and the reference, and count
    // differences in an atomic that the main thread checks after joining them.
    auto renderThumbnails = [&]
    {
        for (int i = 0; i < kRendersPerThread; i++)
            if (RenderBytes(bytes, true, true) != alone)
                mismatches++;
    };
    // A plain int is enough: only the field thread touches it while running, and the main thread
    // reads it after the join.
    int fieldFrames = 0;
    auto playField = [&]
    {
        auto field = std::make_unique<Simulation>();
        auto canvas = std::make_unique<Canvas>();
        auto renderer = std::make_unique<Renderer>(canvas.get(), field.get());
        renderer->ReplaceDisplayModes({DisplayLayer::Pressure});
        GameSave save(bytes);
        field->ImportSave(8, 8, &save);
        // The second condition guarantees two full frames even if the thumbnails finish before
        // this thread gets going.
        while (!thumbnailsDone || fieldFrames < 2)
        {
            for (int x = 200; x < 260; x++)
                field->CreateParticle(-1, x, 40 + fieldFrames % 20, PT_SAND, 0);
            field->air->UpdateFlow();
            field->air->UpdateAmbientHeat();
            // Exporting and importing in every frame makes this thread use the save code on its
            // own simulation while the thumbnail threads use it on the shared renderer's.
            std::unique_ptr<GameSave> exported = field->ExportSave(0, 0, 100, 100);
            field->ImportSave(300, 200, exported.get());
            renderer->WipeScreen(1.0f);
            renderer->RenderFrame();
            renderer->FinishFrame();
            fieldFrames++;
        }
    };
    std::thread field(playField);
    std::thread first(renderThumbnails), second(renderThumbnails);
    first.join();
    second.join();
    // Must be set before the field thread is joined, since its loop does not end without it.
    thumbnailsDone = true;
    field.join();
    EXPECT_EQ(mismatches, 0);
    EXPECT_GE(fieldFrames, 2);
}

namespace
{
// Both flags still false after waiting means that no answer came in time.
struct ThumbnailOutcome
{
    bool done = false;
    bool failed = false;
    std::unique_ptr<PixelBuffer> picture;
};

class ThumbnailListener : public RequestListener
{
public:
    void NotifyRequestDone(void* result, int) override
    {
        outcome.done = true;
        // Takes ownership of the delivered picture, which arrives as an untyped pointer.
        outcome.picture.reset(static_cast<PixelBuffer*>(result));
    }
    void NotifyRequestFailed(int) override { outcome.failed = true; }
    ThumbnailOutcome outcome;
};

// Renders the save through a broker that draws with the shared renderer, as the program does.
ThumbnailOutcome RenderThroughBroker(GameSave* save, int width, int height)
{
    // Declared before the broker that refers to it, so it is destroyed after it.
    Client client;
    RequestBroker broker(client);
    broker.SetThumbnailRenderer(&SaveRenderer::Instance());
    ThumbnailListener listener;
    broker.RenderSaveThumbnail(save, true, false, width, height, &listener);
    // Gives up after 5000 rounds of at least 1 ms each, so a lost answer fails the test instead of
    // hanging it.
    for (int waited = 0; waited < 5000 && !listener.outcome.done && !listener.outcome.failed; waited++)
    {
        broker.DeliverCompleted();
        sys::SleepMs(1);
    }
    // The listener lives on this stack frame, so the broker must drop it before the function
    // returns, above all after a timeout.
    broker.ForgetListener(&listener);
    // The explicit move is needed because a member of a local is not moved on return by itself,
    // and the unique_ptr inside cannot be copied.
    return std::move(listener.outcome);
}
} // namespace

TEST(SaveRenderer, DrawsTheRequestBrokersThumbnailsFittedToTheirSize)
{
    std::vector<unsigned char> bytes = SampleSaveBytes();
    GameSave save(bytes);
    // A height of -1 leaves it to follow from the width: the sample is 40 x 30 cells, so 80 pixels
    // wide gives 80 * 30 / 40 = 60 high.
    ThumbnailOutcome outcome = RenderThroughBroker(&save, 80, -1);
    ASSERT_TRUE(outcome.done);
    std::unique_ptr<PixelBuffer> expected(SaveRenderer::Instance().Render(&save, true, false));
    expected->Rescale(80, -1, true, true);
    EXPECT_EQ(outcome.picture->width, 80);
    EXPECT_EQ(outcome.picture->height, 60);
    EXPECT_EQ(PixelsOf(*outcome.picture), PixelsOf(*expected));
}

TEST(SaveRenderer, SaveThatDoesNotLoadFailsItsThumbnail)
{
    GameSave damaged(SampleSaveBytes());
    // The same damage as in the unpacking test; here the exception has to end as a failure notice
    // to the listener.
    damaged.sourceBytes.assign(40, 0x5A);
    ThumbnailOutcome outcome = RenderThroughBroker(&damaged, 80, -1);
    EXPECT_TRUE(outcome.failed);
    EXPECT_FALSE(outcome.done);
}
