/*
 * Checks that thumbnails drawn by a real request broker reach the upload window that asked for
 * them, and that a window deleted earlier is left alone. A window asks through
 * BrokerSaveThumbnails, and the result comes back only when the test calls DeliverCompleted, so
 * the test decides when windows can be notified. The fixture builds client, broker and thumbnails
 * in the order in which each needs the one before.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "UiHarness.h"
#include "client/Client.h"
#include "client/GameSave.h"
#include "client/RequestBroker.h"
#include "client/SaveRecord.h"
#include "client/ScratchWorkingFolder.h"
#include "platform/SystemServices.h"
#include "render/PixelBuffer.h"
#include "render/field/SaveRenderer.h"
#include "screens/save/BrokerSaveThumbnails.h"
#include "screens/save/ServerSaveActivity.h"

namespace
{
// The upload form, counting the thumbnails that reach it.
class CountingSaveWindow : public ServerSaveActivity
{
public:
    CountingSaveWindow(SaveRecord save, SaveThumbnailRequests* thumbnails)
        : ServerSaveActivity(save, nullptr, thumbnails)
    {
    }
    void NotifyRequestDone(void* result, int identifier) override
    {
        // Count and width are taken before the base class receives the picture, so they do not
        // depend on what it does with it. The cast relies on thumbnails being the only results
        // sent to this window.
        delivered++;
        width = static_cast<PixelBuffer*>(result)->width;
        ServerSaveActivity::NotifyRequestDone(result, identifier);
    }
    int delivered = 0;
    int width = 0;
};

class BrokerSaveThumbnailsTest : public ScratchWorkingFolder
{
protected:
    void SetUp() override
    {
        ScratchWorkingFolder::SetUp();
        harness = std::make_unique<ui_test::UiHarness>();
        client = std::make_unique<Client>();
        broker = std::make_unique<RequestBroker>(*client);
        broker->SetThumbnailRenderer(&SaveRenderer::Instance());
        thumbnails = std::make_unique<BrokerSaveThumbnails>(*broker);
    }
    void TearDown() override
    {
        // Windows still open forget their thumbnails as they go.
        harness.reset();
        // The rest goes in reverse order of creation, as the thumbnails refer to the broker and
        // the broker to the client.
        thumbnails.reset();
        broker.reset();
        client.reset();
        ScratchWorkingFolder::TearDown();
    }

    static SaveRecord Record()
    {
        SaveRecord record(0, 0, 0, 0, "alice", "Sand castle");
        record.SetGameSave(new GameSave(8, 6));
        return record;
    }

    // Delivers the broker's results until the condition holds, for at most five seconds.
    bool DeliverUntil(const std::function<bool()>& condition)
    {
        // A monotonic clock keeps the limit right even if the system time is changed. The
        // condition is tested before the first delivery, so one that already holds returns at
        // once.
        const int64_t deadline = sys::MonotonicMs() + 5000;
        while (!condition())
        {
            if (sys::MonotonicMs() > deadline)
                return false;
            sys::SleepMs(1);
            broker->DeliverCompleted();
        }
        return true;
    }

    std::unique_ptr<ui_test::UiHarness> harness;
    std::unique_ptr<Client> client;
    std::unique_ptr<RequestBroker> broker;
    std::unique_ptr<BrokerSaveThumbnails> thumbnails;
};

// Each window gets its own thumbnail, fitted into the right half; one deleted before its picture is drawn
// never hears of it.
TEST_F(BrokerSaveThumbnailsTest, TheBrokersPictureReachesOnlyTheWindowsStillOpen)
{
    // Deleted before any delivery has run, so its request is either still waiting or finished but
    // not handed over.
    auto* closed = new CountingSaveWindow(Record(), thumbnails.get());
    delete closed;
    auto* open = new CountingSaveWindow(Record(), thumbnails.get());
    ASSERT_TRUE(DeliverUntil([&] { return open->delivered == 1; }));
    EXPECT_EQ(open->width, 204);
    // Goes on delivering for at least 20 milliseconds, giving a duplicate, or a late result for
    // the deleted window, time to turn up; the count must stay at one.
    for (int round = 0; round < 20; round++)
    {
        sys::SleepMs(1);
        broker->DeliverCompleted();
    }
    EXPECT_EQ(open->delivered, 1);
    delete open;
}
} // namespace
