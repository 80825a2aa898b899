/*
 * Exercises RequestBroker against a scripted HTTP server and small fake thumbnail renderers. A
 * test queues requests, then calls DeliverCompleted, usually through DeliverUntil, and the results
 * arrive as events in a RecordingListener. Replies are held back where downloads must stay in
 * flight, and the server's request count tells a download from a merged request or a cache hit.
 * The broker refers to the client and keeps pointers to listeners, so the fixture destroys it
 * before the client, and tests make it forget listeners that die earlier.
 */
#include "client/RequestBroker.h"
#include "ScratchWorkingFolder.h"
#include "ScriptedHttpServer.h"
#include "client/Client.h"
#include "client/GameSave.h"
#include "client/Http.h"
#include "client/ImageRequest.h"
#include "client/ParseException.h"
#include "client/RequestListener.h"
#include "client/ThumbnailRenderer.h"
#include "platform/SystemServices.h"
#include "render/GbiImage.h"
#include "render/PixelBuffer.h"
#include "toolkit/AvatarButton.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <vector>

namespace
{
// Stops after the status line: Reply adds the length header and the blank line that ends the
// headers.
const std::string kOk = "HTTP/1.1 200 OK\r\n";

// The head must end with a line break, since the length header follows it directly. An empty body
// gives "Content-Length: 0", so the client need not wait for more.
std::string Reply(const std::string& head, const std::string& body)
{
    return head + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// A GBi image of the size, every pixel one colour.
std::string GbiBody(int width, int height, uint32_t colour)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(width * height), colour);
    int length = 0;
    unsigned char* data = EncodeGbiImage(pixels.data(), width, height, &length);
    std::string bytes(reinterpret_cast<char*>(data), static_cast<size_t>(length));
    // The encoder's buffer is released with free, not delete, once its bytes have been copied into
    // the string.
    free(data);
    return bytes;
}

std::string GbiReply(int width, int height)
{
    // The colour is neither black nor white, so a decoded picture can be told from the placeholder
    // with its white 'x'.
    return Reply(kOk, GbiBody(width, height, 0x336699));
}

// A failure is stored with both sizes 0. A success without a picture also has sizes 0, so done is
// what tells them apart.
struct Event
{
    bool done;
    int identifier;
    int width;
    int height;
};

// Keeps what it is told; pictures are measured and freed.
class RecordingListener : public RequestListener
{
public:
    // The listener owns the picture it is handed. The size is noted first, because the picture may
    // be deleted right after.
    void NotifyRequestDone(void* result, int identifier) override
    {
        auto* picture = static_cast<PixelBuffer*>(result);
        events.push_back({true, identifier, picture ? picture->width : 0, picture ? picture->height : 0});
        // Just the first non-null picture is kept for a look at its pixels; later ones are
        // measured and deleted, so kept still shows the first result after a second fetch.
        if (keepPicture && !kept)
            kept.reset(picture);
        else
            delete picture;
    }
    void NotifyRequestFailed(int identifier) override { events.push_back({false, identifier, 0, 0}); }

    std::vector<Event> events;
    bool keepPicture = false;
    std::unique_ptr<PixelBuffer> kept;
};

// Gives a 100 x 50 picture whatever the save, so a test can work out the fitted size: a width of
// 50 must give a height of 25. The flags are atomic because the test reads them while rendering
// may happen on the worker's thread.
class FixedRenderer : public ThumbnailRenderer
{
public:
    PixelBuffer* Render(GameSave*, bool decorations, bool fire) override
    {
        lastDecorations = decorations;
        lastFire = fire;
        return new PixelBuffer(100, 50);
    }
    std::atomic<bool> lastDecorations{false};
    std::atomic<bool> lastFire{false};
};

// Stands for a renderer that gives no picture; the listener must then be told of a failure rather
// than handed a null result.
class RefusingRenderer : public ThumbnailRenderer
{
public:
    PixelBuffer* Render(GameSave*, bool, bool) override { return nullptr; }
};

// The exception must be caught on the broker's side and reach the listener as an ordinary failure.
class ThrowingRenderer : public ThumbnailRenderer
{
public:
    PixelBuffer* Render(GameSave*, bool, bool) override
    {
        throw ParseException(ParseException::Corrupt, "bad");
    }
};

// Held replies of small images for the paths "/0.gbi", "/1.gbi" and on.
std::vector<ScriptedExchange> HeldImages(int count)
{
    // Replies are tied to paths because parallel downloads may reach the server in any order. The
    // final true holds each one until Release.
    std::vector<ScriptedExchange> replies;
    for (int i = 0; i < count; i++)
        replies.push_back(ScriptedExchange::ForPath("/" + std::to_string(i) + ".gbi", GbiReply(2, 2), true));
    return replies;
}

// Atomic because the test moves the time while the worker may be reading it through FakeClock.
std::atomic<time_t> fakeNow{5000};
time_t FakeClock()
{
    return fakeNow;
}

class RequestBrokerTest : public ScratchWorkingFolder
{
protected:
    void SetUp() override
    {
        // The scratch folder comes first, so that the client is created inside it, and the client
        // must exist before the broker that takes a reference to it.
        ScratchWorkingFolder::SetUp();
        web::Startup(nullptr);
        client = std::make_unique<Client>();
        broker = std::make_unique<RequestBroker>(*client);
    }
    void TearDown() override
    {
        // The reverse of SetUp: the broker goes while the client it refers to is still alive.
        broker.reset();
        client.reset();
        ScratchWorkingFolder::TearDown();
    }

    // Serves images from the scripted server as the static content host.
    void ServeStatic(const ScriptedHttpServer& server)
    {
        client->StorePref("Servers.Static", server.HostAndPort());
    }

    void FetchNumberedImages(const ScriptedHttpServer& server, int count, RecordingListener& listener)
    {
        for (int i = 0; i < count; i++)
            broker->FetchImage(server.Url("/" + std::to_string(i) + ".gbi"), 2, 2, &listener);
    }

    // Delivers until the condition holds, for up to twenty seconds: the limit only ends a failing test, and
    // a loaded sanitizer run takes seconds over hundreds of downloads.
    bool DeliverUntil(const std::function<bool()>& condition)
    {
        // Uses the monotonic clock, so neither a change of the system time nor a test's fake clock
        // can stretch or cut the limit.
        int64_t deadline = sys::MonotonicMs() + 20000;
        for (;;)
        {
            // Delivery comes before the check, because listeners hear of results through this
            // call. Even past the deadline the condition is tested once more before giving up.
            broker->DeliverCompleted();
            if (condition())
                return true;
            if (sys::MonotonicMs() > deadline)
                return false;
            sys::SleepMs(1);
        }
    }

    // Declared before the broker so that, even without TearDown, members are destroyed in the
    // right order: broker first, then client.
    std::unique_ptr<Client> client;
    std::unique_ptr<RequestBroker> broker;
};

TEST_F(RequestBrokerTest, TwoListenersOfOneUrlShareOneDownloadAtTheirOwnSizes)
{
    // The 64 x 32 picture keeps its shape inside each asked box: halved it is 32 x 16, quartered
    // it is 16 x 8.
    ScriptedHttpServer server({{GbiReply(64, 32)}});
    RecordingListener first, second;
    broker->FetchImage(server.Url("/shared.gbi"), 32, 32, &first);
    broker->FetchImage(server.Url("/shared.gbi"), 16, 16, &second);
    ASSERT_TRUE(DeliverUntil([&] { return first.events.size() == 1 && second.events.size() == 1; }));
    EXPECT_TRUE(first.events[0].done);
    EXPECT_EQ(first.events[0].width, 32);
    EXPECT_EQ(first.events[0].height, 16);
    EXPECT_TRUE(second.events[0].done);
    EXPECT_EQ(second.events[0].width, 16);
    EXPECT_EQ(second.events[0].height, 8);
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(RequestBrokerTest, ListenersOfAMergedDownloadThatFailsAreAllTold)
{
    // The reply is held so that the download is still under way when the second listener asks for
    // the same URL.
    ScriptedHttpServer server(
        {ScriptedExchange::ForPath("/gone.gbi", Reply("HTTP/1.1 404 Not Found\r\n", ""), true)});
    RecordingListener first, second;
    broker->FetchImage(server.Url("/gone.gbi"), 32, 32, &first);
    // The second request may be made only after the server has seen the first, or the two could be
    // joined before the download starts.
    ASSERT_TRUE(DeliverUntil([&] { return server.Requests().size() == 1; }));
    broker->FetchImage(server.Url("/gone.gbi"), 16, 16, &second);
    // Leaves the worker time to join the second request to the running download before the failure
    // arrives.
    sys::SleepMs(20);
    server.Release();
    ASSERT_TRUE(DeliverUntil([&] { return !first.events.empty() && !second.events.empty(); }));
    EXPECT_FALSE(first.events[0].done);
    ASSERT_EQ(second.events.size(), 1u) << "merging alone is no failure";
    EXPECT_FALSE(second.events[0].done);
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(RequestBrokerTest, FailedDownloadIsNotCachedAndIsAskedForAgain)
{
    // The replies are used in turn: a 404 first, then a picture. A cached failure would leave the
    // second one unused and the count at 1.
    ScriptedHttpServer server({{Reply("HTTP/1.1 404 Not Found\r\n", "")}, {GbiReply(8, 8)}});
    RecordingListener listener;
    broker->FetchImage(server.Url("/late.gbi"), 8, 8, &listener);
    ASSERT_TRUE(DeliverUntil([&] { return listener.events.size() == 1; }));
    EXPECT_FALSE(listener.events[0].done);
    broker->FetchImage(server.Url("/late.gbi"), 8, 8, &listener);
    ASSERT_TRUE(DeliverUntil([&] { return listener.events.size() == 2; }));
    EXPECT_TRUE(listener.events[1].done);
    EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(RequestBrokerTest, BodyThatIsNoImageGivesAMarkedPlaceholderThatIsCached)
{
    ScriptedHttpServer server({{Reply(kOk, "not an image")}});
    RecordingListener listener;
    listener.keepPicture = true;
    broker->FetchImage(server.Url("/odd.gbi"), 32, 32, &listener);
    ASSERT_TRUE(DeliverUntil([&] { return listener.events.size() == 1; }));
    ASSERT_TRUE(listener.kept);
    const PixelBuffer& picture = *listener.kept;
    ASSERT_EQ(picture.width, 32);
    ASSERT_EQ(picture.height, 32);
    // The corner is black and some pixels are white, so this is a drawn placeholder and not an
    // evenly filled picture.
    EXPECT_EQ(picture.pixels[0], 0u);
    int white = 0;
    for (int i = 0; i < 32 * 32; i++)
        white += picture.pixels[i] == 0xFFFFFFu ? 1 : 0;
    EXPECT_GT(white, 0) << "the white 'x'";

    // Another size is asked for on purpose. The request count stays at 1, so the second picture
    // must come from what was cached, not from a new download.
    broker->FetchImage(server.Url("/odd.gbi"), 64, 64, &listener);
    ASSERT_TRUE(DeliverUntil([&] { return listener.events.size() == 2; }));
    EXPECT_EQ(listener.events[1].width, 64);
    EXPECT_EQ(server.Requests().size(), 1u);
}

// "GBi", version 1, 4096 × 4096, then Python's bz2.compress(bytes(3 * 4096 * 4096), 9): 86 bytes that
// stand for 48 MiB of planes.
std::string HugeImageOf86Bytes()
{
    const std::string hex =
        "4742690100100010425a68393141592653590e09e2df015f8e4000c0000008200030804d4642a025a9"
        "0a8097314159265359da26d9b70021f44000c000000820003080291b348aa834515507177245385090"
        "c6351c09";
    std::string bytes;
    for (size_t i = 0; i < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// Compares whole 32-bit values, so a white pixel with anything in its top byte is not counted.
int WhitePixels(const PixelBuffer& picture)
{
    return static_cast<int>(
        std::count(picture.pixels, picture.pixels + picture.width * picture.height, 0xFFFFFFu));
}

TEST_F(RequestBrokerTest, ImageFarLargerThanEveryAskedSizeIsRefusedForThePlaceholder)
{
    const std::string huge = HugeImageOf86Bytes();
    // Guards the literal above: with a digit pair lost, the image could be refused for being
    // damaged instead of for its size, and the test would still pass.
    ASSERT_EQ(huge.size(), 86u);
    ScriptedHttpServer server({{Reply(kOk, huge)}});
    RecordingListener listener;
    listener.keepPicture = true;
    broker->FetchImage(server.Url("/huge.gbi"), 32, 32, &listener);
    ASSERT_TRUE(DeliverUntil([&] { return listener.events.size() == 1; }));
    ASSERT_TRUE(listener.kept);
    EXPECT_EQ(listener.kept->width, 32);
    // The planes are all zero, so a decoded image would be black at every size. A white pixel can
    // therefore only come from the placeholder.
    EXPECT_GT(WhitePixels(*listener.kept), 0)
        << "the placeholder's 'x', not 4096 × 4096 decoded black pixels";
}

TEST_F(RequestBrokerTest, ImageOfTheWholeFieldDecodesForAnyAskedSize)
{
    ScriptedHttpServer server({{GbiReply(612, 384)}});
    RecordingListener listener;
    listener.keepPicture = true;
    broker->FetchImage(server.Url("/field.gbi"), 20, 20, &listener);
    ASSERT_TRUE(DeliverUntil([&] { return listener.events.size() == 1; }));
    ASSERT_TRUE(listener.kept);
    EXPECT_EQ(listener.kept->width, 20);
    // The width sets the scale: 384 * 20 / 612 is about 12.5, which is rounded down to 12.
    EXPECT_EQ(listener.kept->height, 12);
    // No white pixel means that the picture was really decoded, since the placeholder would show
    // its 'x'.
    EXPECT_EQ(WhitePixels(*listener.kept), 0);
}

TEST_F(RequestBrokerTest, CacheEvictsTheOldestImagesPastItsBytes)
{
    // Straight into the cache, as the worker's image steps fill it: downloading and fitting tens of
    // megabytes of pictures would only make the test slow.
    const int side = 1024;
    // A picture of 1024 x 1024 pixels at 4 bytes each takes 4 MiB, so this is how many whole
    // pictures the byte limit holds.
    const size_t fitting = RequestBroker::kCacheBytes / (static_cast<size_t>(side) * side * 4);
    ASSERT_GT(fitting, 1u);
    // The limit on the number of images must lie higher, or it could cause the eviction and the
    // test would say nothing about bytes.
    ASSERT_LT(fitting, RequestBroker::kCacheSize);
    // Runs to fitting inclusive, which puts in exactly one picture too many.
    for (size_t i = 0; i <= fitting; i++)
        broker->CacheImage(std::to_string(i), std::make_unique<PixelBuffer>(side, side));
    EXPECT_EQ(broker->CachedImage("0"), nullptr) << "the oldest made room";
    for (size_t i = 1; i <= fitting; i++)
        EXPECT_NE(broker->CachedImage(std::to_string(i)), nullptr) << i;
}

TEST_F(RequestBrokerTest, CacheKeepsTheNewest256Images)
{
    // One reply for each of the kCacheSize + 1 URLs and one for the repeated first URL. With a
    // size of 256 that is 257 URLs and 258 replies. Pictures of one pixel keep the byte limit out
    // of play.
    std::vector<ScriptedExchange> replies(RequestBroker::kCacheSize + 2, ScriptedExchange{GbiReply(1, 1)});
    ScriptedHttpServer server(replies);
    RecordingListener listener;
    const int urls = static_cast<int>(RequestBroker::kCacheSize) + 1;
    // The first alone, so that it is the oldest in the cache; the others finish in any order.
    broker->FetchImage(server.Url("/0.gbi"), 1, 1, &listener);
    ASSERT_TRUE(DeliverUntil([&] { return listener.events.size() == 1; }));
    for (int i = 1; i < urls; i++)
        broker->FetchImage(server.Url("/" + std::to_string(i) + ".gbi"), 1, 1, &listener);
    ASSERT_TRUE(DeliverUntil([&] { return listener.events.size() == static_cast<size_t>(urls); }));
    ASSERT_EQ(server.Requests().size(), static_cast<size_t>(urls));

    // This must come before the repeat of "/0.gbi": that download evicts another picture, and as
    // the others finished in any order, it could be this one.
    broker->FetchImage(server.Url("/" + std::to_string(urls - 1) + ".gbi"), 1, 1, &listener);
    ASSERT_TRUE(DeliverUntil([&] { return listener.events.size() == static_cast<size_t>(urls) + 1; }));
    EXPECT_EQ(server.Requests().size(), static_cast<size_t>(urls)) << "a later one comes from the cache";
    broker->FetchImage(server.Url("/0.gbi"), 1, 1, &listener);
    ASSERT_TRUE(DeliverUntil([&] { return listener.events.size() == static_cast<size_t>(urls) + 2; }));
    EXPECT_EQ(server.Requests().size(), static_cast<size_t>(urls) + 1) << "the first was evicted";
}

TEST_F(RequestBrokerTest, AtMostSixRequestsAreInFlight)
{
    // With every reply held, no download can finish and free a place, so the seventh request has
    // to stay back until Release.
    ScriptedHttpServer server(HeldImages(7));
    RecordingListener listener;
    FetchNumberedImages(server, 7, listener);
    ASSERT_TRUE(DeliverUntil([&] { return server.Requests().size() == 6; }));
    // Gives a seventh request, if one were wrongly started, time to reach the server before the
    // count is checked again.
    sys::SleepMs(100);
    EXPECT_EQ(server.Requests().size(), 6u) << "the seventh waits for a free place";
    server.Release();
    ASSERT_TRUE(DeliverUntil([&] { return listener.events.size() == 7; }));
    EXPECT_EQ(server.Requests().size(), 7u);
    // The highest number over the whole run, so it also covers the time after Release, when places
    // are freed and filled again.
    EXPECT_LE(server.MostOpenConnections(), 6);
}

TEST_F(RequestBrokerTest, ForgottenListenerGetsNothingAndItsResultIsFreed)
{
    ScriptedHttpServer server({{GbiReply(4, 4)}});
    auto forgotten = std::make_unique<RecordingListener>();
    RecordingListener kept;
    broker->FetchImage(server.Url("/a.gbi"), 4, 4, forgotten.get());
    // The same URL for both listeners: forgetting one must not cancel the download the other still
    // waits for.
    broker->FetchImage(server.Url("/a.gbi"), 4, 4, &kept);
    broker->ForgetListener(forgotten.get());
    // The listener stays alive although forgotten, so a stray delivery would show up as a second
    // event beside this marker.
    forgotten->events.push_back({false, -1, 0, 0});
    ASSERT_TRUE(DeliverUntil([&] { return kept.events.size() == 1; }));
    EXPECT_EQ(forgotten->events.size(), 1u) << "only the marker this test put there";
}

TEST_F(RequestBrokerTest, NestedDeliveryFromAListenerDoesNothing)
{
    ScriptedHttpServer server({{GbiReply(4, 4)}});
    struct NestingListener : RecordingListener
    {
        RequestBroker* broker = nullptr;
        size_t eventsAfterNestedDelivery = 0;
        void NotifyRequestDone(void* result, int identifier) override
        {
            // The base class records the event first, so the count is already 1 when the nested
            // delivery is tried.
            RecordingListener::NotifyRequestDone(result, identifier);
            // Nests on the first event alone; the second would otherwise overwrite the recorded
            // count with 2.
            if (events.size() == 1)
            {
                broker->DeliverCompleted();
                eventsAfterNestedDelivery = events.size();
            }
        }
    } listener;
    listener.broker = broker.get();
    broker->FetchImage(server.Url("/n.gbi"), 4, 4, &listener);
    broker->FetchImage(server.Url("/n.gbi"), 2, 2, &listener);
    // Lets both results get ready before the first delivery. With just one ready, the nested call
    // would have nothing to hand out and the test would prove nothing.
    sys::SleepMs(200);
    ASSERT_TRUE(DeliverUntil([&] { return listener.events.size() == 2; }));
    // Still 1, so the nested call returned without delivering the waiting second result. The outer
    // delivery hands that one over afterwards.
    EXPECT_EQ(listener.eventsAfterNestedDelivery, 1u);
    EXPECT_EQ(listener.events[0].width, 4);
    EXPECT_EQ(listener.events[1].width, 2);
}

TEST_F(RequestBrokerTest, SaveThumbnailsAndAvatarsComeFromTheStaticHost)
{
    ScriptedHttpServer server({{GbiReply(2, 2)}, {GbiReply(2, 2)}, {GbiReply(2, 2)}});
    ServeStatic(server);
    RecordingListener listener;
    broker->FetchSaveThumbnail(100, 4, 4, &listener);
    // Each result is awaited before the next request, since parallel downloads could arrive in
    // another order and the list of paths is compared in order.
    ASSERT_TRUE(DeliverUntil([&] { return listener.events.size() == 1; }));
    // The extra number selects the overload for one version of a save: 100 and 7 become
    // "/100_7_small.gbi".
    broker->FetchSaveThumbnail(100, 7, 4, 4, &listener);
    ASSERT_TRUE(DeliverUntil([&] { return listener.events.size() == 2; }));
    broker->FetchAvatar("alice", 4, 4, &listener);
    ASSERT_TRUE(DeliverUntil([&] { return listener.events.size() == 3; }));
    EXPECT_EQ(server.RequestPaths(),
              (std::vector<std::string>{"/100_small.gbi", "/100_7_small.gbi", "/avatars/alice.gbi"}));
}

TEST_F(RequestBrokerTest, AvatarButtonsGetPicturesOfNamesEncodedInThePath)
{
    GRITBOX_REQUIRE_PYTHON("urllib");
    // Each name would damage a path if put in as it is: a space, an extra slash, a step to the
    // parent folder, a bare percent sign and a line break that could end the request line.
    const std::vector<std::string> names = {"a b", "x/y", "../up", "100%", "cr\r\nlf"};
    std::vector<ScriptedExchange> replies(names.size(), ScriptedExchange{GbiReply(4, 4)});
    ScriptedHttpServer server(replies);
    ServeStatic(server);
    ui::AvatarRequests::Install(broker.get());
    std::vector<std::unique_ptr<ui::AvatarButton>> buttons;
    for (const std::string& name : names)
    {
        buttons.push_back(std::make_unique<ui::AvatarButton>(ui::Vec2i(0, 0), ui::Vec2i(4, 4), name));
        buttons.back()->Tick(0);
    }
    ASSERT_TRUE(DeliverUntil(
        [&]
        {
            for (const auto& button : buttons)
                if (!button->GetAvatar())
                    return false;
            return true;
        }));
    std::vector<std::string> paths = server.RequestPaths();
    // One request per name also shows that the line break did not split a request in two.
    ASSERT_EQ(paths.size(), names.size());
    std::vector<std::string> arguments;
    for (const std::string& path : paths)
    {
        ASSERT_EQ(path.rfind("/avatars/", 0), 0u) << path;
        // Cuts off the 9 characters of "/avatars/" and the 4 of ".gbi". A path
        // "/avatars/a%20b.gbi" has 18 characters and leaves the 5 of "a%20b".
        arguments.push_back(path.substr(9, path.size() - 9 - 4));
    }
    std::string output;
    // Python's own decoder checks the encoding independently. It prints hex so that the name with
    // a line break still takes one line of output.
    ASSERT_EQ(
        testing_support::RunPython("import sys, urllib.parse\n"
                                   "for a in sys.argv[1:]: print(urllib.parse.unquote(a).encode().hex())\n",
                                   arguments, &output),
        0);
    // The downloads run side by side, so their requests arrive in any order.
    std::vector<std::string> decoded, expected;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        decoded.push_back(line);
    for (const std::string& name : names)
    {
        static const char kDigits[] = "0123456789abcdef";
        std::string hex;
        // Builds the same lower-case hex as Python, high half first: "a b" becomes "612062". The
        // unsigned char keeps the table index from going negative.
        for (unsigned char c : name)
            hex += {kDigits[c >> 4], kDigits[c & 15]};
        expected.push_back(hex);
    }
    std::sort(decoded.begin(), decoded.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(decoded, expected);
    // The buttons go while the broker is still installed. The shared pointer is cleared next,
    // because TearDown destroys the broker it points to.
    buttons.clear();
    ui::AvatarRequests::Install(nullptr);
}

TEST_F(RequestBrokerTest, DeletedAvatarButtonGetsNoPicture)
{
    ScriptedHttpServer server({{GbiReply(4, 4)}, {GbiReply(4, 4)}});
    ServeStatic(server);
    ui::AvatarRequests::Install(broker.get());
    auto gone = std::make_unique<ui::AvatarButton>(ui::Vec2i(0, 0), ui::Vec2i(4, 4), "alice");
    ui::AvatarButton stays(ui::Vec2i(0, 0), ui::Vec2i(4, 4), "bob");
    gone->Tick(0);
    stays.Tick(0);
    // Nothing has been delivered yet, as DeliverCompleted has not been called. A result for the
    // deleted button can therefore at most be waiting, and delivery must skip it.
    gone.reset();
    EXPECT_TRUE(DeliverUntil([&] { return stays.GetAvatar() != nullptr; }));
    ui::AvatarRequests::Install(nullptr);
    // The button on the stack dies at the end of this test, before TearDown destroys the broker,
    // so the broker must drop its pointer now.
    broker->ForgetListener(&stays);
}

TEST_F(RequestBrokerTest, ThumbnailRendersAreFittedOrFail)
{
    FixedRenderer fixed;
    RefusingRenderer refusing;
    ThrowingRenderer throwing;
    struct Case
    {
        ThumbnailRenderer* renderer;
        bool withSave;
        bool done;
        int width;
        int height;
    };
    // A fitted picture, a null result, an exception, no renderer and no save; the last four must
    // each end as a failure with sizes 0.
    const Case cases[] = {
        {&fixed, true, true, 50, 25}, {&refusing, true, false, 0, 0}, {&throwing, true, false, 0, 0},
        {nullptr, true, false, 0, 0}, {&fixed, false, false, 0, 0},
    };
    GameSave save(4, 4);
    for (const Case& test : cases)
    {
        broker->SetThumbnailRenderer(test.renderer);
        RecordingListener listener;
        // Decorations are on and fire is off. The height of -1 sets no limit, so the width alone
        // scales 100 x 50 down to 50 x 25.
        broker->RenderSaveThumbnail(test.withSave ? &save : nullptr, true, false, 50, -1, &listener);
        ASSERT_TRUE(DeliverUntil([&] { return listener.events.size() == 1; }));
        EXPECT_EQ(listener.events[0].done, test.done);
        EXPECT_EQ(listener.events[0].width, test.width);
        EXPECT_EQ(listener.events[0].height, test.height);
        // The listener lives for one pass of the loop while the broker lives on, so its pointer
        // must not stay behind.
        broker->ForgetListener(&listener);
    }
    broker->SetThumbnailRenderer(&fixed);
    RecordingListener listener;
    broker->RenderSaveThumbnail(&save, 50, 50, &listener);
    ASSERT_TRUE(DeliverUntil([&] { return listener.events.size() == 1; }));
    EXPECT_TRUE(fixed.lastDecorations);
    // The cases above rendered with fire off, so a true here must come from this last call.
    EXPECT_TRUE(fixed.lastFire) << "the short form draws fire too";
}

TEST_F(RequestBrokerTest, WorkerEndsAfterThreeIdleSecondsAndStartsAgain)
{
    // Set again because the variable is shared by the whole program and keeps its value between
    // tests.
    fakeNow = 5000;
    broker->SetClock(FakeClock);
    FixedRenderer renderer;
    broker->SetThumbnailRenderer(&renderer);
    GameSave save(4, 4);
    RecordingListener listener;
    broker->RenderSaveThumbnail(&save, 10, 10, &listener);
    ASSERT_TRUE(DeliverUntil([&] { return listener.events.size() == 1; }));
    // The worker marks the end of its pass after the result is already on its way: the clock moves on
    // only once that mark is taken.
    sys::SleepMs(100);
    // At 5002 the worker has been idle for two seconds and must still be running. The short sleep
    // gives it a chance to end too early.
    fakeNow += 2;
    sys::SleepMs(20);
    EXPECT_TRUE(broker->WorkerRunning());
    // At 5003 the three seconds are full. The end is awaited instead of checked at once, as the
    // worker has to notice the new time first.
    fakeNow += 1;
    ASSERT_TRUE(DeliverUntil([&] { return !broker->WorkerRunning(); }));
    // Needs no explicit start: a new request must bring the worker back by itself.
    broker->RenderSaveThumbnail(&save, 10, 10, &listener);
    ASSERT_TRUE(DeliverUntil([&] { return listener.events.size() == 2; }));
    EXPECT_TRUE(listener.events[1].done);
}

TEST_F(RequestBrokerTest, StopFreesActiveQueuedAndUndeliveredRequests)
{
    // Eight held downloads leave six in flight and two queued, while the thumbnail may already be
    // finished but undelivered. StopWorker thus meets requests in each of these stages.
    ScriptedHttpServer server(HeldImages(8));
    FixedRenderer renderer;
    broker->SetThumbnailRenderer(&renderer);
    GameSave save(4, 4);
    RecordingListener listener;
    broker->RenderSaveThumbnail(&save, 10, 10, &listener);
    FetchNumberedImages(server, 8, listener);
    int64_t deadline = sys::MonotonicMs() + 5000;
    // A plain wait instead of DeliverUntil, which would deliver the finished thumbnail and leave
    // an event in the list that must stay empty.
    while (server.Requests().size() < 6 && sys::MonotonicMs() < deadline)
        sys::SleepMs(1);
    ASSERT_EQ(server.Requests().size(), 6u);
    // The replies are still held, so stopping must not depend on a download finishing by itself.
    broker->StopWorker();
    EXPECT_FALSE(broker->WorkerRunning());
    // Asks for delivery once more, to show that the finished thumbnail was dropped by the stop and
    // is not still waiting.
    broker->DeliverCompleted();
    EXPECT_TRUE(listener.events.empty()) << "nothing is delivered after stop";
    server.Release();
}
} // namespace
