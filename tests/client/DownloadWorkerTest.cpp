/*
 * Drives DownloadJob and DownloadWorker against a scripted HTTP server. A test creates a job on a
 * worker, begins it, waits for its end and collects or aborts it, while the worker's thread polls
 * the exchange and deletes the job once it is given up. Collecting gives up a plain job, so its
 * pointer must not be used afterwards; a kept-alive job lasts until it is aborted. Timing is
 * steered by replacing the worker's clock or its poll function. The last test uses the
 * program-wide worker instead of the fixture's own.
 */
#include "client/DownloadWorker.h"
#include "ScriptedHttpServer.h"
#include "client/DownloadJob.h"
#include "client/Http.h"
#include "platform/SystemServices.h"

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>

namespace
{
// Just the status line: each scripted answer adds its own headers and the blank line that ends
// them.
const std::string kOk = "HTTP/1.1 200 OK\r\n";

// Atomic because the worker's thread may read it while a test moves it forward. SetUp puts it back
// to 1000 for each test.
std::atomic<time_t> fakeNow{1000};
time_t FakeClock()
{
    return fakeNow;
}

// Every reading of this clock is more than the idle span after the one before, so the worker wants to
// end after each pass that polled nothing.
std::atomic<time_t> racingNow{0};
time_t RacingClock()
{
    // The addition is one atomic step that returns the new value, so two threads cannot get the
    // same reading.
    return racingNow += DownloadWorker::kIdleSeconds + 1;
}

// Waits up to two seconds for the condition.
bool WaitFor(const std::function<bool()>& condition)
{
    int64_t deadline = sys::MonotonicMs() + 2000;
    // The condition is tried before the deadline is looked at, so it runs at least once. It may
    // run many times, a millisecond apart, and must bear repeating.
    while (!condition())
    {
        if (sys::MonotonicMs() > deadline)
            return false;
        sys::SleepMs(1);
    }
    return true;
}

// A first poll held as a slow name lookup would hold it, until the test lets it go.
struct HeldLookup
{
    // Guards the flags below, which the test and the worker's thread both use.
    std::mutex lock;
    std::condition_variable changed;
    // True once a poll has been caught; later polls then pass straight through. A test may set it
    // beforehand to let polls pass, and clear it to catch the next one.
    bool entered = false;
    bool released = false;
    // Set when the hold ran out after five seconds without a release, which shows that the test
    // itself was stuck.
    bool timedOut = false;
};
// The poll function receives nothing but the request, so it finds its state here. This must be set
// before SetPoll and stay valid for as long as the worker may poll.
HeldLookup* heldLookup = nullptr;

bool PollWithHeldLookup(web::Request* request)
{
    HeldLookup& held = *heldLookup;
    std::unique_lock<std::mutex> guard(held.lock);
    if (!held.entered)
    {
        held.entered = true;
        held.changed.notify_all();
        // Waiting gives up the lock, so the test can see the entered flag and set the released
        // one. The limit lets the worker go on even if the test never gets that far.
        held.timedOut = !held.changed.wait_for(guard, std::chrono::seconds(5), [&] { return held.released; });
    }
    // The real poll runs without the lock, so a test that needs the flags does not have to wait
    // for it.
    guard.unlock();
    return web::PollRequest(request);
}

class DownloadWorkerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        web::Startup(nullptr);
        fakeNow = 1000;
    }
    void TearDown() override
    {
        // The worker goes first, because its polls use the HTTP layer that is shut down next.
        worker.reset();
        web::Shutdown();
    }

    // Begins a job and waits for its end; the body is freed, the status returned (-1: it never finished).
    int Fetch(DownloadJob* job)
    {
        job->Begin();
        if (!WaitFor([&] { return job->IsFinished(); }))
            return -1;
        int length = 0, status = 0;
        // The job pointer is spent after this unless the job is kept alive. A missing body is
        // harmless, as free accepts null.
        free(job->Collect(&length, &status));
        return status;
    }

    std::unique_ptr<DownloadWorker> worker = std::make_unique<DownloadWorker>();
};

TEST_F(DownloadWorkerTest, CollectedJobHandsOutBodyAndIsDeletedOnTheNextPass)
{
    ScriptedHttpServer server({{kOk + "Content-Length: 5\r\n\r\nhello"}});
    auto* job = new DownloadJob(server.Url("/a"), false, *worker);
    // Creating a job hands it to the worker but does not start it; that takes Begin.
    EXPECT_FALSE(job->IsRunning());
    job->Begin();
    ASSERT_TRUE(WaitFor([&] { return job->IsFinished(); }));
    int length = 0, status = 0;
    char* body = job->Collect(&length, &status);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(std::string(body, static_cast<size_t>(length)), "hello");
    EXPECT_EQ(status, 200);
    free(body);
    // The deletion happens on the worker's thread, so the count has to be waited for.
    EXPECT_TRUE(WaitFor([&] { return worker->JobsHeld() == 0; }));
}

TEST_F(DownloadWorkerTest, AbortedJobWhoseServerNeverAnswersEndsAtOnce)
{
    ScriptedHttpServer server({ScriptedExchange{"", "hang"}});
    auto* job = new DownloadJob(server.Url("/silent"), false, *worker);
    job->Begin();
    // Waiting for the request makes sure that the abort meets an exchange under way and not a job
    // still waiting its turn.
    ASSERT_TRUE(WaitFor([&] { return server.Requests().size() == 1; }));
    job->Abort();
    // Far sooner than the exchange's own 16-second time-out.
    EXPECT_TRUE(WaitFor([&] { return worker->JobsHeld() == 0; }));
}

TEST_F(DownloadWorkerTest, ProgressShowsTheFiguresOfARunningExchange)
{
    // Eight bytes are announced but four are sent before the server hangs, so the figures 8 and 4
    // stay put until the test has seen them.
    ScriptedHttpServer server({{kOk + "Content-Length: 8\r\n\r\nabcd", "hang"}});
    auto* job = new DownloadJob(server.Url("/slow"), false, *worker);
    // Starting from -1 shows that Progress really writes the zeros for a job that has not begun.
    int total = -1, done = -1;
    job->Progress(&total, &done);
    EXPECT_EQ(total, 0);
    EXPECT_EQ(done, 0);
    job->Begin();
    EXPECT_TRUE(WaitFor(
        [&]
        {
            job->Progress(&total, &done);
            return total == 8 && done == 4;
        }));
    job->Abort();
}

TEST_F(DownloadWorkerTest, ThreadEndsWhenIdleAndTheNextJobStartsANewOne)
{
    worker->SetClock(FakeClock);
    ScriptedHttpServer server({{kOk + "Content-Length: 1\r\n\r\na"}, {kOk + "Content-Length: 1\r\n\r\nb"}});
    EXPECT_EQ(Fetch(new DownloadJob(server.Url("/1"), false, *worker)), 200);
    // A job that is never begun does not keep the thread alive.
    auto* idle = new DownloadJob(server.Url("/never"), false, *worker);
    // The limit itself does not count as idle for too long: with the clock exactly kIdleSeconds
    // further the thread must still run, and one second more ends it. The short sleep gives a
    // thread that ends too early time to do so.
    fakeNow += DownloadWorker::kIdleSeconds;
    sys::SleepMs(20);
    EXPECT_TRUE(worker->ThreadRunning()) << "ends only after more than the idle span";
    fakeNow += 1;
    ASSERT_TRUE(WaitFor([&] { return !worker->ThreadRunning(); }));

    EXPECT_EQ(Fetch(new DownloadJob(server.Url("/2"), false, *worker)), 200);
    EXPECT_TRUE(worker->ThreadRunning());
    idle->Abort();
    // Two requests for three jobs: the one that was never begun sent nothing.
    EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(DownloadWorkerTest, BeginningAJobAfterTheThreadEndedStartsItAgain)
{
    worker->SetClock(FakeClock);
    ScriptedHttpServer server({{kOk + "Content-Length: 1\r\n\r\na"}});
    auto* job = new DownloadJob(server.Url("/late"), false, *worker);
    // The thread ends while the job is already waiting, so here Begin has to start a new one;
    // creating a job cannot do it.
    fakeNow += DownloadWorker::kIdleSeconds + 1;
    ASSERT_TRUE(WaitFor([&] { return !worker->ThreadRunning(); }));
    EXPECT_EQ(Fetch(job), 200);
}

TEST_F(DownloadWorkerTest, KeptAliveJobIsRestartedOnTheSameConnection)
{
    // "keep" leaves the connection open after the first answer, so the second can follow on it.
    // The count of one connection below proves the reuse.
    ScriptedHttpServer server(
        {{kOk + "Content-Length: 3\r\n\r\none", "keep"}, {kOk + "Content-Length: 3\r\n\r\ntwo"}});
    auto* job = new DownloadJob(server.Url("/first"), true, *worker);
    EXPECT_FALSE(job->Restart(server.Url("/early"))) << "not finished yet";
    EXPECT_EQ(Fetch(job), 200);
    EXPECT_FALSE(job->IsAborted());
    ASSERT_TRUE(job->Restart(server.Url("/second")));
    ASSERT_TRUE(WaitFor([&] { return job->IsFinished(); }));
    int length = 0, status = 0;
    char* body = job->Collect(&length, &status);
    EXPECT_EQ(std::string(body, static_cast<size_t>(length)), "two");
    free(body);
    // Collecting does not give up a kept-alive job, so it takes an Abort for the worker to delete
    // it.
    job->Abort();
    EXPECT_EQ(server.Connections(), 1);
    // "/early" is absent, so the refused Restart did not change the job's address.
    ASSERT_EQ(server.RequestPaths(), (std::vector<std::string>{"/first", "/second"}));

    ScriptedHttpServer other({{kOk + "Content-Length: 1\r\n\r\na"}});
    auto* plain = new DownloadJob(other.Url("/plain"), false, *worker);
    plain->Begin();
    ASSERT_TRUE(WaitFor([&] { return plain->IsFinished(); }));
    EXPECT_FALSE(plain->Restart(other.Url("/again"))) << "only kept-alive jobs restart";
    // A collected plain job is given up: the worker deletes it, so it is not touched again.
    free(plain->Collect(nullptr, nullptr));
}

TEST_F(DownloadWorkerTest, RestartedJobShowsNoFiguresOfItsEarlierExchange)
{
    HeldLookup held;
    // Not held for the first exchange; armed below for the first poll of the restarted one.
    held.entered = true;
    heldLookup = &held;
    worker->SetPoll(PollWithHeldLookup);
    ScriptedExchange dripped{kOk + "Content-Length: 8\r\n\r\nabcdefgh", "keep"};
    // Slows the answer down, so that the wait below can catch the total of 8.
    dripped.drip = 0.01;
    ScriptedHttpServer server({dripped, {kOk + "Content-Length: 0\r\n\r\n"}});
    auto* job = new DownloadJob(server.Url("/first"), true, *worker);
    job->Begin();
    int total = -1, done = -1;
    ASSERT_TRUE(WaitFor(
        [&]
        {
            job->Progress(&total, &done);
            return total == 8;
        }));
    ASSERT_TRUE(WaitFor([&] { return job->IsFinished(); }));
    free(job->Collect(nullptr, nullptr));
    {
        std::lock_guard<std::mutex> guard(held.lock);
        // Arms the hold for the next poll. It is done between the two exchanges, when the first
        // can no longer be caught, and under the lock because the worker's thread reads the flag.
        held.entered = false;
    }
    ASSERT_TRUE(job->Restart(server.Url("/second")));
    {
        std::unique_lock<std::mutex> guard(held.lock);
        // From here the worker sits in front of the first real poll of the second exchange. The
        // zeros checked next must therefore come from the restart itself; figures left over from
        // the first would still show a total of 8.
        ASSERT_TRUE(held.changed.wait_for(guard, std::chrono::seconds(2), [&] { return held.entered; }));
    }
    job->Progress(&total, &done);
    EXPECT_EQ(total, 0);
    EXPECT_EQ(done, 0);
    {
        std::lock_guard<std::mutex> guard(held.lock);
        held.released = true;
    }
    held.changed.notify_all();
    ASSERT_TRUE(WaitFor([&] { return job->IsFinished(); }));
    free(job->Collect(nullptr, nullptr));
    job->Abort();
    EXPECT_TRUE(WaitFor([&] { return worker->JobsHeld() == 0; }));
    // Cleared after the worker holds no more jobs, since a poll would still follow the pointer.
    heldLookup = nullptr;
}

TEST_F(DownloadWorkerTest, KeptAliveJobBegunWhileTheNetworkIsDownKeepsItsRecord)
{
    ScriptedHttpServer server({{kOk + "Content-Length: 5\r\n\r\nlater"}});
    web::Shutdown();
    auto* job = new DownloadJob(server.Url("/down"), true, *worker);
    // The status comes from the client side: the server sees no request while the layer is down,
    // and at the end its list holds "/up" alone.
    EXPECT_EQ(Fetch(job), 604);
    web::Startup(nullptr);
    // The record the job kept is the one it begins again.
    ASSERT_TRUE(job->Restart(server.Url("/up")));
    ASSERT_TRUE(WaitFor([&] { return job->IsFinished(); }));
    int length = 0, status = 0;
    char* body = job->Collect(&length, &status);
    EXPECT_EQ(status, 200);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(std::string(body, static_cast<size_t>(length)), "later");
    free(body);
    job->Abort();
    EXPECT_TRUE(WaitFor([&] { return worker->JobsHeld() == 0; }));
    EXPECT_EQ(server.RequestPaths(), (std::vector<std::string>{"/up"}));
}

TEST_F(DownloadWorkerTest, CredentialsOfNobodySendNoAuthenticationHeaders)
{
    struct Case
    {
        const char* userId;
        bool sendsUser;
    };
    const Case cases[] = {{"0", false}, {"7", true}};
    for (const Case& credentials : cases)
    {
        // A new server for each case keeps the request count at one.
        ScriptedHttpServer server({{kOk + "Content-Length: 0\r\n\r\n"}});
        auto* job = new DownloadJob(server.Url("/info"), false, *worker);
        job->SetCredentials(credentials.userId, "session-1");
        EXPECT_EQ(Fetch(job), 200);
        ASSERT_EQ(server.Requests().size(), 1u);
        std::string request = server.Requests()[0].bytes;
        EXPECT_EQ(request.find("X-Auth-User-Id: 7\r\n") != std::string::npos, credentials.sendsUser)
            << request;
        // The wider search catches any header of that family, so for user "0" the session must not
        // be sent on its own either.
        EXPECT_EQ(request.find("X-Auth") != std::string::npos, credentials.sendsUser) << request;
    }
}

TEST_F(DownloadWorkerTest, FormFieldsArePostedAsAMultipartBody)
{
    ScriptedHttpServer server({{kOk + "Content-Length: 0\r\n\r\n"}});
    auto* job = new DownloadJob(server.Url("/form"), false, *worker);
    job->SetFormFields("Name", "value");
    EXPECT_EQ(Fetch(job), 200);
    std::string request = server.Requests().at(0).bytes;
    // Searching backwards from position 0 can match just at the start, so this tests how the
    // request begins.
    EXPECT_EQ(request.rfind("POST /form ", 0), 0u) << request;
    EXPECT_NE(request.find("Content-type: multipart/form-data; boundary="), std::string::npos) << request;
    EXPECT_NE(request.find("name=\"Name\"\r\n\r\nvalue\r\n"), std::string::npos) << request;
}

TEST_F(DownloadWorkerTest, NothingRunsAfterStop)
{
    // The first answer hangs to keep its job running until Stop. The second stands ready, so a
    // request sent too late would be accepted and counted.
    ScriptedHttpServer server({{"", "hang"}, {kOk + "Content-Length: 0\r\n\r\n"}});
    auto* running = new DownloadJob(server.Url("/running"), false, *worker);
    running->Begin();
    new DownloadJob(server.Url("/queued"), false, *worker);
    ASSERT_TRUE(WaitFor([&] { return server.Requests().size() == 1; }));
    worker->Stop();
    EXPECT_FALSE(worker->ThreadRunning());
    auto* late = new DownloadJob(server.Url("/late"), false, *worker);
    late->Begin();
    // Gives a thread started by mistake time to show itself before the checks.
    sys::SleepMs(50);
    EXPECT_FALSE(worker->ThreadRunning());
    EXPECT_FALSE(late->IsFinished());
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(DownloadWorkerTest, HandOversAtTheEndDecisionAllFinish)
{
    worker->SetClock(RacingClock);
    // No host: each exchange ends on its first poll, without the network.
    for (int i = 0; i < 2000; i++)
    {
        // Each job is handed over just as the thread may be deciding to end. One lost in that gap
        // would never finish, and Fetch would return -1 after two seconds. The assertion stops at
        // the first loss, so that later ones do not each add their wait.
        ASSERT_EQ(Fetch(new DownloadJob("http:///job", false, *worker)), 601) << "job " << i;
    }
}

TEST_F(DownloadWorkerTest, SlowLookupOfOneJobDoesNotHoldTheOwners)
{
    HeldLookup held;
    heldLookup = &held;
    worker->SetPoll(PollWithHeldLookup);
    ScriptedHttpServer server({{kOk + "Content-Length: 0\r\n\r\n"}});
    auto* slow = new DownloadJob(server.Url("/slow"), false, *worker);
    slow->Begin();
    {
        std::unique_lock<std::mutex> guard(held.lock);
        ASSERT_TRUE(held.changed.wait_for(guard, std::chrono::seconds(2), [&] { return held.entered; }));
    }
    // Everything an owner does while the worker is inside the lookup returns at once.
    for (int i = 0; i < 50; i++)
    {
        // If any of these calls waited for the worker, the hold would run its full five seconds
        // and set timedOut.
        auto* job = new DownloadJob(server.Url("/other"), false, *worker);
        job->Begin();
        int total = 0, done = 0;
        job->Progress(&total, &done);
        EXPECT_FALSE(job->IsFinished());
        job->Abort();
    }
    slow->Abort();
    {
        std::lock_guard<std::mutex> guard(held.lock);
        held.released = true;
    }
    held.changed.notify_all();
    EXPECT_TRUE(WaitFor([&] { return worker->JobsHeld() == 0; }));
    // With the worker gone no thread can still write timedOut, so it is read without the lock.
    worker.reset();
    EXPECT_FALSE(held.timedOut) << "the owner's calls waited for the lookup";
    heldLookup = nullptr;
}

TEST_F(DownloadWorkerTest, ShutdownOfTheHttpLayerStopsTheProgramWorker)
{
    DownloadWorker& program = DownloadWorker::Instance();
    ScriptedHttpServer server({ScriptedExchange{"", "hang"}});
    // Without a worker argument the job goes to the program-wide one.
    auto* job = new DownloadJob(server.Url("/held"), false);
    job->Begin();
    ASSERT_TRUE(WaitFor([&] { return server.Requests().size() == 1; }));
    web::Shutdown();
    // Checked without waiting: by the time Shutdown returns, the thread must have ended and the
    // hanging job must be gone.
    EXPECT_FALSE(program.ThreadRunning());
    EXPECT_EQ(program.JobsHeld(), 0);
}
} // namespace
