/*
 * Runs the HTTP client against scripted servers on this machine and checks status, body, sent
 * bytes and number of connections. HttpTest drives requests by polling under a clock that moves
 * only when a test moves it, so time-outs are reached without waiting. BlockingExchangeTest uses
 * the real clock for the blocking calls, which a deadline, a cancel flag or a quit can end. The
 * client keeps its start-up state and clock for the whole process, so both fixtures start it
 * afresh before and after each test.
 */
#include "client/Http.h"

#include "LoopbackServer.h"
#include "ScriptedHttpServer.h"
#include "support/TestSupport.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>

namespace
{
// Tests only add to this and nothing sets it back, so time never runs backwards for the client;
// what counts is the difference within a test.
time_t fakeNow = 1000000;
time_t FakeClock()
{
    return fakeNow;
}

// hasBody keeps a missing body (null pointer) apart from one that is present but empty, which the
// string alone cannot do.
struct Reply
{
    int status = 0;
    bool hasBody = false;
    std::string body;
};

// Polls the request to its end without sleeping for real time-outs: the clock is frozen, so a client that
// waits for one would loop here until the bound and fail the test instead of hanging it.
bool PollUntilDone(web::Request* request)
{
    // 5000 rounds with a pause of a millisecond allow at least five seconds of real time, in which
    // the server can do its part.
    for (int i = 0; i < 5000; i++)
    {
        if (web::PollRequest(request))
            return true;
        usleep(1000);
    }
    return false;
}

// Polls a request to its end and collects the result. A request from NewRequest must not be used
// afterwards; one begun with the keep argument set stays valid for BeginRequest or CloseRequest.
Reply Finish(web::Request* request)
{
    Reply reply;
    // The function returns a value, so a fatal ASSERT is not possible here; a stuck exchange is
    // reported and then collected all the same.
    EXPECT_TRUE(PollUntilDone(request)) << "the exchange did not end";
    // Starts at -1 so that a FinishRequest that leaves the length unset is noticed; without a body
    // it has to write 0.
    int length = -1;
    char* body = web::FinishRequest(request, &reply.status, &length);
    reply.hasBody = body != nullptr;
    if (body)
        reply.body.assign(body, static_cast<size_t>(length));
    else
        EXPECT_EQ(length, 0);
    free(body);
    return reply;
}

class HttpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The clock is set before Startup, so that the client takes no time from the real clock
        // and then compares it with the frozen one.
        web::SetClock(FakeClock);
        web::Startup(nullptr);
    }
    void TearDown() override
    {
        // Undoes what a test may leave behind, such as a proxy or a client that has been shut
        // down. The null clock then gives the real one back to the tests that follow.
        web::Startup(nullptr);
        web::SetClock(nullptr);
    }
};

// Just the status line: each use adds its own headers and the empty line that ends them.
const std::string kOk = "HTTP/1.1 200 OK\r\n";

struct WireCase
{
    const char* name;
    // One entry for each connection or kept request in turn: the bytes to send, then what the
    // server does with the connection. With "hang" it stays open and silent, so the client has to
    // find the end of the reply by itself.
    std::vector<ScriptedExchange> exchanges;
    const char* path; // appended to the server's address; null: the URL below is used as it stands
    const char* url;
    int status;
    const char* body; // null: no body at all
    // Counts what reached the server; 0 shows that the request failed before it connected.
    int connections;
};

TEST_F(HttpTest, WireCasesEndWithTheRightStatusAndBody)
{
    // The local codes tell the failures apart: 601 for an address that cannot be read, 602 for a
    // host that does not resolve, 603 for a broken reply. Bytes that arrived before an early close
    // are kept beside the 603. In the first chunked case the sizes 5 and 3 join to "helloabc", and
    // the text after the semicolon is skipped; in the next, the size A is hexadecimal for ten
    // bytes. Lengths that are negative, too large or not numbers end the exchange at once, though
    // the server stays open.
    const WireCase cases[] = {
        {"no content ends at its empty line",
         {{"HTTP/1.1 204 No Content\r\n\r\n", "hang"}},
         "/",
         nullptr,
         204,
         nullptr,
         1},
        {"content length drops trailing bytes",
         {{kOk + "Content-Length: 5\r\n\r\nhelloEXTRA", "hang"}},
         "/",
         nullptr,
         200,
         "hello",
         1},
        {"chunked with extensions",
         {{kOk + "Transfer-Encoding: chunked\r\n\r\n5;name=x\r\nhello\r\n3\r\nabc\r\n0\r\n\r\n", "hang"}},
         "/",
         nullptr,
         200,
         "helloabc",
         1},
        {"chunked with trailers and upper-case hex",
         {{kOk + "Transfer-Encoding: chunked\r\n\r\nA\r\n0123456789\r\n0\r\nX-Trailer: 1\r\n\r\n", "hang"}},
         "/",
         nullptr,
         200,
         "0123456789",
         1},
        {"interim 100 then 200",
         {{"HTTP/1.1 100 Continue\r\n\r\n" + kOk + "Content-Length: 2\r\n\r\nok", "hang"}},
         "/",
         nullptr,
         200,
         "ok",
         1},
        {"lower-case header names",
         {{kOk + "content-length: 3\r\nconnection: close\r\n\r\nabc", "hang"}},
         "/",
         nullptr,
         200,
         "abc",
         1},
        {"lower-case chunked",
         {{kOk + "transfer-encoding: Chunked\r\n\r\n2\r\nhi\r\n0\r\n\r\n", "hang"}},
         "/",
         nullptr,
         200,
         "hi",
         1},
        {"body delimited by the close",
         {{kOk + "\r\nthe whole body", "close"}},
         "/",
         nullptr,
         200,
         "the whole body",
         1},
        {"error status keeps its body",
         {{"HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\ngone", "hang"}},
         "/",
         nullptr,
         404,
         "gone",
         1},
        {"early close is a broken reply",
         {{kOk + "Content-Length: 10\r\n\r\nabc", "close"}},
         "/",
         nullptr,
         603,
         "abc",
         1},
        {"close before any byte", {{"", "close"}}, "/", nullptr, 603, nullptr, 1},
        {"close inside the headers", {{kOk + "Content-Le", "close"}}, "/", nullptr, 603, nullptr, 1},
        {"close inside a chunk",
         {{kOk + "Transfer-Encoding: chunked\r\n\r\n9\r\nabc", "close"}},
         "/",
         nullptr,
         603,
         "abc",
         1},
        {"status line without a blank", {{"HTTP/1.1\r\n\r\n", "hang"}}, "/", nullptr, 603, nullptr, 1},
        {"status without digits", {{"HTTP/1.1 abc\r\n\r\n", "hang"}}, "/", nullptr, 603, nullptr, 1},
        {"content length over the cap",
         {{kOk + "Content-Length: 99999999999\r\n\r\n", "hang"}},
         "/",
         nullptr,
         603,
         nullptr,
         1},
        {"negative content length",
         {{kOk + "Content-Length: -1\r\n\r\n", "hang"}},
         "/",
         nullptr,
         603,
         nullptr,
         1},
        {"chunk size overflow",
         {{kOk + "Transfer-Encoding: chunked\r\n\r\nfffffffffffff\r\n", "hang"}},
         "/",
         nullptr,
         603,
         nullptr,
         1},
        {"chunk size without digits",
         {{kOk + "Transfer-Encoding: chunked\r\n\r\nzz\r\n", "hang"}},
         "/",
         nullptr,
         603,
         nullptr,
         1},
        {"header line over the line cap",
         {{kOk + "X-Long: " + std::string(web::ResponseParser::kMaxLineBytes, 'a') + "\r\n\r\n", "hang"}},
         "/",
         nullptr,
         603,
         nullptr,
         1},
        {"empty host", {}, nullptr, "http:///path", 601, nullptr, 0},
        {"host ending in a colon", {}, nullptr, "http://127.0.0.1:/path", 601, nullptr, 0},
        {"host that does not resolve", {}, nullptr, "http://:80/path", 602, nullptr, 0},
    };
    for (const WireCase& wire : cases)
    {
        SCOPED_TRACE(wire.name);
        // A new server for each case keeps its connection count free of the cases before.
        ScriptedHttpServer server(wire.exchanges);
        ASSERT_NE(server.Port(), 0);
        std::string url = wire.path ? server.Url(wire.path) : wire.url;
        Reply reply = Finish(web::NewRequest(url.c_str(), nullptr, 0));
        EXPECT_EQ(reply.status, wire.status);
        EXPECT_EQ(reply.hasBody, wire.body != nullptr);
        if (wire.body)
        {
            EXPECT_EQ(reply.body, wire.body);
        }
        // Only counted once the exchange has ended, so a second, unwanted connection would show
        // here as well.
        EXPECT_EQ(server.Connections(), wire.connections);
    }
}

TEST_F(HttpTest, GetAndPostAreLaidOutInTheirOrder)
{
    ScriptedHttpServer server(
        {{kOk + "Content-Length: 0\r\n\r\n", "close"}, {kOk + "Content-Length: 0\r\n\r\n"}});
    std::string host = server.HostAndPort();
    std::string agent = "Gritbox/91.3 (LIN64; SSE2; M1) GBXPP/91.3.328B.1";
    // Compared on its own first, so that a changed agent text is not mistaken for a wrong layout
    // below.
    EXPECT_EQ(web::UserAgent(), agent);

    web::Request* get = web::NewRequest(server.Url("/a/b?x=1").c_str(), nullptr, 0);
    web::AddHeader(get, "X-One", "1");
    EXPECT_EQ(Finish(get).status, 200);
    // The length is passed because the body has a zero byte in its middle: 4 + 1 + 5 = 10 bytes,
    // of which a C string would show four. The address has no path, and the request line must
    // still carry a slash.
    web::Request* post = web::NewRequest(server.Url("").c_str(), "body\0bytes", 10);
    web::AddHeader(post, "X-Two", "2");
    EXPECT_EQ(Finish(post).status, 200);

    std::vector<RecordedRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    // In a GET the added header stands before Connection, in a POST after it and before
    // Content-Length. The agent comes last in both.
    EXPECT_EQ(requests[0].bytes, "GET /a/b?x=1 HTTP/1.1\r\nHost: " + host +
                                     "\r\nX-One: 1\r\nConnection: close\r\nUser-Agent: " + agent +
                                     "\r\n\r\n");
    EXPECT_EQ(requests[1].bytes,
              "POST / HTTP/1.1\r\nHost: " + host +
                  "\r\nConnection: close\r\nX-Two: 2\r\nContent-Length: 10\r\nUser-Agent: " + agent +
                  "\r\n\r\n" + std::string("body\0bytes", 10));
}

TEST_F(HttpTest, BytesThatWouldBreakTheRequestFailBeforeSending)
{
    ScriptedHttpServer server({});
    // A carriage return or line feed, alone or together, would end the header line and turn the
    // rest of the value into a header of its own.
    const char* headerValues[] = {"a\r\nX-Injected: 1", "a\nb", "a\rb"};
    for (const char* value : headerValues)
    {
        web::Request* request = web::NewRequest(server.Url("/").c_str(), nullptr, 0);
        web::AddHeader(request, "X-Name", value);
        EXPECT_EQ(Finish(request).status, 600) << value;
    }
    // The path stands between two blanks in the request line, so a blank, tab or line break inside
    // it would change how a server splits that line.
    const char* paths[] = {"/a b", "/a\r\nHost: x", "/a\tb"};
    for (const char* path : paths)
    {
        EXPECT_EQ(Finish(web::NewRequest(server.Url(path).c_str(), nullptr, 0)).status, 600) << path;
    }
    // The status alone does not tell whether something was sent; the count shows that no
    // connection was even opened.
    EXPECT_EQ(server.Connections(), 0);
}

TEST_F(HttpTest, SilentServerTimesOutAfterSixteenIdleSeconds)
{
    ScriptedHttpServer server({{kOk + "Content-Length: 10\r\n\r\nabc", "hang"}});
    web::Request* request = web::NewRequest(server.Url("/").c_str(), nullptr, 0);
    // All three bytes must have arrived before the clock is moved, since arriving bytes start the
    // idle time anew and would shift the limit checked below.
    while (request->state != web::Request::Receiving || request->response.Body().size() < 3)
    {
        ASSERT_FALSE(web::PollRequest(request));
        usleep(1000);
    }
    // One second short of the limit the request must still be running, and at the limit it must
    // end: the two polls pin the exact border.
    fakeNow += web::kIdleTimeoutSeconds - 1;
    EXPECT_FALSE(web::PollRequest(request));
    fakeNow += 1;
    EXPECT_TRUE(web::PollRequest(request));
    // The request is done already; Finish polls it once more, which has to report the same end.
    EXPECT_EQ(Finish(request).status, 605);
}

TEST_F(HttpTest, KeptConnectionIsReusedForTheSameHostWithinTheIdleWindow)
{
    const std::string reply = kOk + "Content-Length: 2\r\n\r\nok";
    ScriptedHttpServer server({{reply, "keep"}, {reply, "keep"}, {reply, "keep"}, {reply, "keep"}});
    // The last argument asks for the connection to be kept. The same request object is then passed
    // to the next BeginRequest, which returns it, until CloseRequest gives it up.
    web::Request* request = web::BeginRequest(nullptr, server.Url("/1").c_str(), nullptr, 0, 1);
    EXPECT_EQ(Finish(request).body, "ok");
    // Compose means that the next request can be written straight away: name lookup and connecting
    // are already behind it.
    EXPECT_EQ(request->state, web::Request::Compose);

    // Still inside the idle window, so the open connection is used again and the server counts
    // one.
    fakeNow += web::kIdleTimeoutSeconds - 1;
    web::Request* again = web::BeginRequest(request, server.Url("/2").c_str(), nullptr, 0, 1);
    EXPECT_EQ(again, request);
    EXPECT_EQ(Finish(again).body, "ok");
    EXPECT_EQ(server.Connections(), 1);

    // Another name for the same server is another host: a new connection.
    std::string otherHost = "http://localhost:" + std::to_string(server.Port()) + "/3";
    again = web::BeginRequest(again, otherHost.c_str(), nullptr, 0, 1);
    EXPECT_EQ(Finish(again).body, "ok");
    EXPECT_EQ(server.Connections(), 2);

    // The host is the same as before, so the full idle time alone is the reason for the third
    // connection.
    fakeNow += web::kIdleTimeoutSeconds;
    again = web::BeginRequest(again, otherHost.c_str(), nullptr, 0, 1);
    EXPECT_EQ(Finish(again).body, "ok");
    EXPECT_EQ(server.Connections(), 3);
    web::CloseRequest(again);

    std::vector<RecordedRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 4u);
    // Seen from the server too, the first two requests came over one connection, and the request
    // did not ask for it to be closed.
    EXPECT_EQ(requests[1].connection, requests[0].connection);
    EXPECT_EQ(requests[1].bytes.find("Connection: close"), std::string::npos);
}

TEST_F(HttpTest, KeptConnectionIsDroppedWhenTheServerClosesIt)
{
    const std::string reply = kOk + "Content-Length: 2\r\n\r\nok";
    // Three scripts for three connections: the first reply announces the close, the second closes
    // without a word, the third stays open.
    ScriptedHttpServer server({{kOk + "Connection: close\r\nContent-Length: 2\r\n\r\nok", "close"},
                               {reply, "close"},
                               {reply, "keep"}});
    web::Request* request = web::BeginRequest(nullptr, server.Url("/").c_str(), nullptr, 0, 1);
    EXPECT_EQ(Finish(request).status, 200);
    // The announced close sends the request back to Resolve, so its next use starts from the name
    // lookup instead of writing to a dead connection.
    EXPECT_EQ(request->state, web::Request::Resolve);
    request = web::BeginRequest(request, server.Url("/").c_str(), nullptr, 0, 1);
    EXPECT_EQ(Finish(request).status, 200);
    // This time the server closed without saying so: the next request goes out once more on a new one.
    request = web::BeginRequest(request, server.Url("/").c_str(), nullptr, 0, 1);
    Reply third = Finish(request);
    EXPECT_EQ(third.status, 200);
    EXPECT_EQ(third.body, "ok");
    web::CloseRequest(request);
    // One connection for each request. The failed attempt on the closed connection adds none, as
    // it went out on the second one.
    EXPECT_EQ(server.Connections(), 3);
}

TEST_F(HttpTest, ProxyCarriesTheWholeUrlAndRestartsTakeEffect)
{
    ScriptedHttpServer proxy({{kOk + "Content-Length: 2\r\n\r\nok"}});
    // The proxy is fixed at start-up, so changing it takes another Startup.
    web::Startup(proxy.HostAndPort().c_str());
    Reply reply = Finish(web::NewRequest("http://target.example:81/a?b=c", nullptr, 0));
    EXPECT_EQ(reply.body, "ok");
    std::vector<RecordedRequest> requests = proxy.Requests();
    ASSERT_EQ(requests.size(), 1u);
    // A proxy needs the whole address in the request line, while Host names the target and not the
    // proxy. The target's name is not looked up here, so it need not exist.
    EXPECT_EQ(requests[0].bytes.rfind(
                  "GET http://target.example:81/a?b=c HTTP/1.1\r\nHost: target.example:81\r\n", 0),
              0u);

    // A proxy whose name does not resolve leaves the network unavailable.
    web::Startup(":3128");
    EXPECT_EQ(Finish(web::NewRequest(proxy.Url("/").c_str(), nullptr, 0)).status, 604);

    // Without a proxy, requests go straight to the server again.
    ScriptedHttpServer direct({{kOk + "Content-Length: 1\r\n\r\nd"}});
    web::Startup(nullptr);
    EXPECT_EQ(Finish(web::NewRequest(direct.Url("/").c_str(), nullptr, 0)).body, "d");
    // Still the one connection from the first request: neither the failed start-up nor the direct
    // request came back to the proxy.
    EXPECT_EQ(proxy.Connections(), 1);
}

TEST_F(HttpTest, NoRequestLeavesBeforeStartupOrAfterShutdown)
{
    ScriptedHttpServer server({});
    // Static, so that the hook can reach it without a capture. It is initialised only once per
    // process, hence the separate reset for repeated runs.
    static int hookCalls;
    hookCalls = 0;
    web::SetShutdownHook([] { hookCalls++; });
    web::Shutdown();
    // The hook is removed before TearDown and later tests can touch the client again.
    web::SetShutdownHook(nullptr);
    EXPECT_EQ(hookCalls, 1);
    int status = 0, length = -1;
    // Get reports the failure through all its results: no body, status 604, and the length changed
    // from -1 to 0.
    EXPECT_EQ(web::Get(server.Url("/").c_str(), &status, &length), nullptr);
    EXPECT_EQ(status, 604);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(server.Connections(), 0);
}

TEST_F(HttpTest, RestartInTheMiddleOfAnExchangeFailsTheRequest)
{
    ScriptedHttpServer server({{kOk + "Content-Length: 10\r\n\r\n", "hang"}});
    web::Request* request = web::BeginRequest(nullptr, server.Url("/").c_str(), nullptr, 0, 1);
    // The server promises ten bytes and sends none, so the request stays in Receiving and cannot
    // finish before the restart.
    while (request->state != web::Request::Receiving)
    {
        ASSERT_FALSE(web::PollRequest(request));
    }
    testing::internal::CaptureStderr();
    // A request in mid-exchange cannot take a new address. The same object comes back marked as
    // failed, so the caller learns of it from the status 600 and still has to close it.
    web::Request* restarted = web::BeginRequest(request, server.Url("/").c_str(), nullptr, 0, 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "HTTP: unclean request restart state.\n");
    EXPECT_EQ(restarted, request);
    EXPECT_EQ(Finish(restarted).status, 600);
    web::CloseRequest(restarted);
}

TEST_F(HttpTest, ProgressReportsTheContentLengthAndBytesSoFar)
{
    ScriptedHttpServer server({{kOk + "Content-Length: 8\r\n\r\nabcd", "hang"}});
    web::Request* request = web::NewRequest(server.Url("/").c_str(), nullptr, 0);
    int total = 0, done = 0;
    // Half of the promised eight bytes arrive and the server then falls silent, so the loop ends
    // at 4 with the request still running.
    while (done < 4)
    {
        ASSERT_FALSE(web::PollRequest(request));
        web::RequestProgress(request, &total, &done);
    }
    EXPECT_EQ(total, 8);
    // The request is given up without being finished, so it is ended by force before it is closed.
    web::ForceDone(request);
    web::CloseRequest(request);
}

TEST_F(HttpTest, StatusTextsCoverServerAndLocalCodes)
{
    // Covers the ends of the lookup: 0 has a text of its own, the 600 codes are made by the
    // client, and a gap such as 299 or a negative number gets the common answer.
    const std::pair<int, const char*> texts[] = {
        {0, "Status code 0 (bug?)"},
        {200, "OK"},
        {302, "Found"},
        {418, "I'm a teapot"},
        {509, "Bandwidth Limit Exceeded"},
        {600, "Internal Client Error"},
        {603, "Malformed Response"},
        {605, "Request Timed Out"},
        {299, "Unknown Status Code"},
        {-1, "Unknown Status Code"},
    };
    for (const auto& text : texts)
    {
        EXPECT_STREQ(web::StatusText(text.first), text.second) << text.first;
    }
}

TEST_F(HttpTest, PlainGetAgainstAnIndependentServer)
{
    std::string folder = testing_support::MakeScratchDir("http-server");
    std::string content(100000, '\0');
    // Adding 7 at each step passes through all 256 byte values before repeating, so zeros and line
    // breaks occur, and a lost or doubled block of another length would shift the pattern.
    for (size_t i = 0; i < content.size(); i++)
        content[i] = static_cast<char>(i * 7 + 3);
    testing_support::WriteFile(folder + "/file.bin", content);
    LoopbackServer server =
        LoopbackServer::Module("http.server", {"--bind", "127.0.0.1", "--directory", folder, "0"});
    ASSERT_NE(server.Port(), 0);

    int status = 0, length = 0;
    char* body = web::Get((server.BaseUrl() + "/file.bin").c_str(), &status, &length);
    EXPECT_EQ(status, 200);
    ASSERT_NE(body, nullptr);
    // Built from pointer and length, because the content has zero bytes in it.
    EXPECT_EQ(std::string(body, static_cast<size_t>(length)), content);
    free(body);
}
// Blocking exchanges on the real clock: what ends them before the server does.
class BlockingExchangeTest : public ::testing::Test
{
protected:
    void SetUp() override { web::Startup(nullptr); }
    // Starting again also lifts the stop that AbortExchanges leaves behind, which would otherwise
    // fail the tests that follow.
    void TearDown() override { web::Startup(nullptr); }

    struct Outcome
    {
        int status = 0;
        std::string body;
        double seconds = 0;
    };
    // Measures the call with a steady clock, which adjustments of the system time cannot disturb.
    // The body is copied and freed here, so callers have nothing to release.
    static Outcome TimedGet(const std::string& url, const web::ExchangeLimits& limits)
    {
        Outcome outcome;
        const auto start = std::chrono::steady_clock::now();
        int length = 0;
        char* body = web::Get(url.c_str(), &outcome.status, &length, limits);
        outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (body)
            outcome.body.assign(body, static_cast<size_t>(length));
        free(body);
        return outcome;
    }
};

TEST_F(BlockingExchangeTest, AServerThatDripsBytesEndsAtTheDeadlineAndOneThatFinishesInTimeIsRead)
{
    struct DripCase
    {
        const char* name;
        std::string reply;
        double drip;
        int deadline;
        int status;
        std::string body;
        double longest;
    };
    const std::string slow = kOk + "Content-Length: 100\r\n\r\n" + std::string(100, 'x');
    const std::string quick = kOk + "Content-Length: 3\r\n\r\nabc";
    // The slow reply needs 40 bytes for its headers alone, 20 seconds at half a second each, so
    // the deadline of 2 falls long before the body. The quick one has 41 bytes in all, about 0.8
    // seconds at 0.02 each, well within its 4.
    const DripCase cases[] = {
        // A byte every half second never trips the idle time-out; only the deadline ends it.
        {"drip", slow, 0.5, 2, 605, "", 5.0},
        {"slow but in time", quick, 0.02, 4, 200, "abc", 3.9},
    };
    for (const DripCase& drip : cases)
    {
        SCOPED_TRACE(drip.name);
        ScriptedExchange exchange{drip.reply};
        exchange.drip = drip.drip;
        ScriptedHttpServer server({exchange});
        Outcome outcome = TimedGet(server.Url("/"), web::ExchangeLimits{drip.deadline, nullptr});
        EXPECT_EQ(outcome.status, drip.status);
        // Compares only as much as the case expects; for the dripping reply that is nothing.
        EXPECT_EQ(outcome.body.substr(0, drip.body.size()), drip.body);
        if (drip.status == 605)
        {
            // One second of slack, because the client's clock counts whole seconds and a deadline
            // of 2 can therefore fall early in real time.
            EXPECT_GE(outcome.seconds, drip.deadline - 1.0);
        }
        EXPECT_LT(outcome.seconds, drip.longest);
    }
}

TEST_F(BlockingExchangeTest, ACancelFromAnotherThreadOrTheQuitEndsAStuckExchangeAtOnce)
{
    // Both ways end the exchange with the same 604; they differ in what happens to the next one,
    // checked at the end of the round.
    for (bool byQuit : {false, true})
    {
        SCOPED_TRACE(byQuit ? "quit" : "cancel");
        web::Startup(nullptr);
        ScriptedHttpServer server(
            {{kOk + "Content-Length: 10\r\n\r\nabc", "hang"}, {kOk + "Content-Length: 0\r\n\r\n"}});
        std::atomic<bool> cancelled{false};
        // The pause lets the exchange connect, read its three bytes and get stuck waiting for the
        // other seven. The signal has to come from a second thread, as Get blocks this one.
        std::thread giver(
            [&]
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                if (byQuit)
                    web::AbortExchanges();
                else
                    cancelled = true;
            });
        Outcome outcome =
            TimedGet(server.Url("/"), web::ExchangeLimits{web::kExchangeDeadlineSeconds, &cancelled});
        // Joined before the checks, so the thread is finished with the flag and the client before
        // the round goes on.
        giver.join();
        EXPECT_EQ(outcome.status, 604);
        // Far more than the 0.3 seconds before the signal, to allow for a busy machine, yet short
        // enough to show that the silent server was not waited for.
        EXPECT_LT(outcome.seconds, 3.0);
        // A cancel gives up one exchange; after the quit none starts until the next start-up.
        EXPECT_EQ(TimedGet(server.Url("/"), web::ExchangeLimits()).status, byQuit ? 604 : 200);
    }
}
} // namespace
