/*
 * Runs HTTP exchanges as a state machine on non-blocking sockets: one PollRequest call does one
 * step for the record's state, from Resolve through StartConnect, Connecting, Compose, Sending and
 * Receiving to Done. BeginRequest prepares the record, headers can be added until the request is
 * composed, and the finishing calls poll to the end and hand out the body. A kept record starts
 * its next exchange at Compose while its connection is usable, else at Resolve. The settings
 * shared between threads sit in one mutex-guarded state, with the abort flag and the replaceable
 * clock beside it as atomics.
 */
#include "client/Http.h"

#include "client/ProgramVersion.h"
#include "platform/SystemServices.h"

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

namespace web
{
namespace
{
// One poll reads at most this much, so a reply of 10000 bytes takes at least three polls.
constexpr int kReadChunkBytes = 4096;

// Written by Startup and Shutdown on the main thread, read by every thread that polls a request.
struct ModuleState
{
    // Guards the fields below. Holders copy what they need and let go before slow work such as a
    // name lookup or the shutdown hook.
    std::mutex lock;
    bool ready = false;
    // True only when a proxy was named and resolved. Requests then connect to proxyAddress and put
    // the whole URL in the request line.
    bool proxyInForce = false;
    sockaddr_in proxyAddress{};
    std::string userAgent;
    void (*shutdownHook)() = nullptr;
};

// The state is a local static, so it is built on first use, by one thread even when several arrive
// together.
ModuleState& Module()
{
    static ModuleState state;
    return state;
}

// Atomic because Now reads it on whichever thread polls, without taking the module lock.
std::atomic<Clock> testClock{nullptr};
// Set by AbortExchanges, cleared by Startup.
std::atomic<bool> exchangesAborted{false};

std::string BuildUserAgent()
{
    using namespace program_version;
    char text[128];
    snprintf(text, sizeof text, "Gritbox/%d.%d (LIN64; SSE2; M%d) GBXPP/%d.%d.%dB.%d", kMajor, kMinor, kModId,
             kMajor, kMinor, kBuild, kSnapshot);
    return text;
}

// Splits "host[:port]" into the two parts, port "80" when none is given.
void SplitHostPort(const std::string& hostAndPort, std::string& host, std::string& port)
{
    // Without a colon the position is npos and substr takes the whole text: "host" gives port
    // "80", "host:8080" gives "8080".
    size_t colon = hostAndPort.find(':');
    host = hostAndPort.substr(0, colon);
    port = colon == std::string::npos ? "80" : hostAndPort.substr(colon + 1);
}

// The first IPv4 address of the host, or false.
bool ResolveIpv4(const std::string& hostAndPort, sockaddr_in& address)
{
    std::string host, port;
    SplitHostPort(hostAndPort, host, port);
    addrinfo hints{};
    // Restricting the lookup to IPv4 is what lets an answer fit the sockaddr_in that the callers
    // keep.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* answers = nullptr;
    if (getaddrinfo(host.c_str(), port.c_str(), &hints, &answers) != 0 || !answers)
    {
        return false;
    }
    // Only the first answer is looked at. The size test makes the copy below fill the address
    // exactly.
    bool found = answers->ai_family == AF_INET && answers->ai_addrlen == sizeof address;
    if (found)
    {
        memcpy(&address, answers->ai_addr, sizeof address);
    }
    freeaddrinfo(answers);
    return found;
}

// Bytes that would let a URL or header end its line early or split the request line.
bool BreaksRequestLine(const std::string& text)
{
    // Read as unsigned, so that UTF-8 bytes from 0x80 up do not turn negative and count as control
    // characters.
    for (unsigned char c : text)
    {
        if (c < 0x20 || c == ' ' || c == 0x7f)
            return true;
    }
    return false;
}

// Spaces are allowed here, unlike in a URL. CR or LF would end the line and let a value begin a
// header of its own.
bool BreaksHeaderLine(const char* text)
{
    return strpbrk(text, "\r\n") != nullptr;
}

// Moves to the next state; the exchange goes on.
bool Advance(Request* request, int nextState)
{
    request->state = nextState;
    return false;
}

// Returns true, "done", so that a poll step can return it directly. The socket stays open here;
// HandOutReply closes it because the status is 600 or more.
bool Fail(Request* request, int status)
{
    request->status = status;
    request->state = Request::Done;
    return true;
}

// Nothing moved in this poll: the exchange fails with 605 once it has been idle for the time-out.
bool CheckIdleTimeout(Request* request)
{
    // With the last progress at second 100, a poll at 115 goes on and one at 116 fails.
    if (Now() - request->lastProgress >= kIdleTimeoutSeconds)
    {
        return Fail(request, 605);
    }
    return false;
}

// May be called without a connection, which a socket of -1 marks. Clearing connectedHost keeps a
// later request from matching a connection that is gone.
void CloseConnection(Request* request)
{
    if (request->socket >= 0)
    {
        close(request->socket);
        request->socket = -1;
    }
    request->connectedHost.clear();
}

// Joins head and body in one buffer, so that sending needs only an offset and a retry can repeat
// the same bytes. Headers added after this step are not sent.
bool PollCompose(Request* request)
{
    // Tested here as well as in PollResolve, because an exchange on a kept connection starts at
    // Compose and skips that step.
    if (request->rejected)
    {
        return Fail(request, 600);
    }
    std::string userAgent;
    {
        ModuleState& module = Module();
        std::lock_guard<std::mutex> guard(module.lock);
        userAgent = module.userAgent;
    }
    const std::string& headers = request->extraHeaders;
    std::string composed;
    // HTTP/1.1 connections persist by default, so only a request that will not be reused has to
    // say so.
    const char* connectionClose = request->keepAlive ? "" : "Connection: close\r\n";
    // The body alone decides the method: an empty one gives a GET. The extra headers already end
    // in CR LF each, so they are inserted as they are.
    if (!request->requestBody.empty())
    {
        composed = "POST " + request->path + " HTTP/1.1\r\nHost: " + request->host + "\r\n" +
                   connectionClose + headers +
                   "Content-Length: " + std::to_string(request->requestBody.size()) +
                   "\r\nUser-Agent: " + userAgent + "\r\n\r\n";
    }
    else
    {
        composed = "GET " + request->path + " HTTP/1.1\r\nHost: " + request->host + "\r\n" + headers +
                   connectionClose + "User-Agent: " + userAgent + "\r\n\r\n";
    }
    request->sendBuffer.assign(composed.begin(), composed.end());
    request->sendBuffer.insert(request->sendBuffer.end(), request->requestBody.begin(),
                               request->requestBody.end());
    // Swapping with an empty object releases the memory, which clear() need not do. The request
    // now lives in sendBuffer alone.
    std::string().swap(request->extraHeaders);
    std::vector<char>().swap(request->requestBody);
    request->bytesSent = 0;
    request->lastProgress = Now();
    return Advance(request, Request::Sending);
}

// A kept connection that the server closed while it lay idle breaks before any byte of the reply: the
// request is sent once more on a new connection.
bool RetryOnFreshConnection(Request* request)
{
    // A first connection gets no second try, and once a byte of the reply has arrived the request
    // is not repeated.
    if (!request->reusedConnection || request->response.AnyByteSeen())
    {
        return false;
    }
    CloseConnection(request);
    // Clearing the flag limits this to one retry: a break on the new connection fails the
    // exchange. The composed sendBuffer is kept, and PollConnecting sends it again from its start.
    request->reusedConnection = false;
    request->bytesSent = 0;
    request->state = Request::Resolve;
    return true;
}

// Picks the address to connect to. A rejected header ends the exchange here, before a lookup or
// connection is made.
bool PollResolve(Request* request)
{
    if (request->rejected)
    {
        return Fail(request, 600);
    }
    bool viaProxy;
    {
        ModuleState& module = Module();
        std::lock_guard<std::mutex> guard(module.lock);
        viaProxy = module.proxyInForce;
        if (viaProxy)
        {
            request->serverAddress = module.proxyAddress;
        }
    }
    // The lookup can block for long, so it runs after the lock is released and does not hold up
    // other threads' requests.
    if (!viaProxy && !ResolveIpv4(request->host, request->serverAddress))
    {
        return Fail(request, 602);
    }
    return Advance(request, Request::StartConnect);
}

// The first call creates the socket, and each call repeats connect on it. While the attempt is
// pending that gives EINPROGRESS or EALREADY; once it has succeeded, 0 or EISCONN.
bool PollConnecting(Request* request)
{
    if (request->socket < 0)
    {
        // SOCK_CLOEXEC keeps the connection from being inherited by a program started through
        // exec.
        request->socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (request->socket < 0)
        {
            return Fail(request, 600);
        }
        // Records the host asked for even when the connection goes to a proxy; BeginRequest
        // compares it to decide on reuse.
        request->connectedHost = request->host;
        int flags = fcntl(request->socket, F_GETFL);
        if (flags < 0 || fcntl(request->socket, F_SETFL, flags | O_NONBLOCK) < 0)
        {
            return Fail(request, 600);
        }
    }
    if (connect(request->socket, reinterpret_cast<const sockaddr*>(&request->serverAddress),
                sizeof request->serverAddress) == 0 ||
        errno == EISCONN)
    {
        // A request composed before a retry goes out again as it was.
        if (!request->sendBuffer.empty())
        {
            request->lastProgress = Now();
            return Advance(request, Request::Sending);
        }
        return Advance(request, Request::Compose);
    }
    if (errno == EINPROGRESS || errno == EALREADY || errno == EINTR)
    {
        return CheckIdleTimeout(request);
    }
    return Fail(request, 600);
}

// send may take only part of the data: of 10000 bytes it might accept 4000, and the next poll then
// offers the remaining 6000 from offset bytesSent.
bool PollSending(Request* request)
{
    size_t left = request->sendBuffer.size() - request->bytesSent;
    // MSG_NOSIGNAL turns a broken connection into an error return, which the retry below can
    // handle, instead of a signal.
    ssize_t sent = send(request->socket, request->sendBuffer.data() + request->bytesSent, left, MSG_NOSIGNAL);
    if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
    {
        if (RetryOnFreshConnection(request))
            return false;
        return Fail(request, 600);
    }
    // Nothing was accepted because the socket's buffer is full or the call was interrupted. That
    // is no error, but it counts as idle time.
    if (sent <= 0)
    {
        return CheckIdleTimeout(request);
    }
    request->bytesSent += static_cast<size_t>(sent);
    request->lastProgress = Now();
    if (request->bytesSent == request->sendBuffer.size())
    {
        request->state = Request::Receiving;
    }
    return false;
}

bool PollReceiving(Request* request)
{
    unsigned char buffer[kReadChunkBytes];
    ssize_t received = recv(request->socket, buffer, sizeof buffer, 0);
    if (received < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
    {
        if (RetryOnFreshConnection(request))
            return false;
        return Fail(request, 600);
    }
    // A result of 0 means the server closed its side. Without any reply byte on a reused
    // connection that leads to the retry; otherwise the response is told, since a close can also
    // mark the end of a body.
    if (received == 0)
    {
        if (RetryOnFreshConnection(request))
            return false;
        request->response.ConnectionClosed();
    }
    else if (received < 0)
    {
        return CheckIdleTimeout(request);
    }
    else
    {
        request->response.Feed(buffer, static_cast<size_t>(received));
        request->lastProgress = Now();
    }
    // Asked after a feed and after a close alike, since either can complete the reply.
    if (request->response.Done())
    {
        request->status = request->response.Status();
        request->state = Request::Done;
        return true;
    }
    return false;
}

void FreeRecord(Request* request)
{
    CloseConnection(request);
    delete request;
}

// Polls until the exchange is done, 1 ms apart; with limits, gives it up as they say.
void PollToEnd(Request* request, const ExchangeLimits* limits)
{
    // Fixed once at the start, so bytes that arrive later do not extend it, unlike the idle
    // time-out.
    const time_t deadline = limits ? Now() + limits->deadlineSeconds : 0;
    while (!PollRequest(request))
    {
        // The limits are looked at only after an unfinished poll, so a reply completed by that
        // poll is kept. Cancelling is tested first and wins over a passed deadline. Fail sets
        // Done, which ends the loop at its next test.
        if (limits && limits->cancelled && *limits->cancelled)
        {
            Fail(request, 604);
        }
        else if (limits && Now() >= deadline)
        {
            Fail(request, 605);
        }
        else
        {
            sys::SleepMs(1);
        }
    }
}

// Hands out the finished exchange's status, length and body, and frees or recycles the record.
char* HandOutReply(Request* request, int* status, int* length)
{
    std::vector<unsigned char>& received = request->response.Body();
    char* body = nullptr;
    if (!received.empty())
    {
        // One byte more than the body for the terminator: 5 bytes of body allocate 6, while the
        // reported length stays 5. It comes from malloc because callers release it with free.
        body = static_cast<char*>(malloc(received.size() + 1));
        memcpy(body, received.data(), received.size());
        body[received.size()] = '\0';
    }
    if (status)
    {
        *status = request->status;
    }
    if (length)
    {
        *length = static_cast<int>(received.size());
    }
    // A kept record may lie idle for long, so its buffers give their memory back instead of just
    // being emptied.
    std::vector<unsigned char>().swap(received);
    std::string().swap(request->extraHeaders);
    std::vector<char>().swap(request->requestBody);
    std::vector<char>().swap(request->sendBuffer);
    // Tells CloseRequest that the result was already handed out and only the record is left to
    // free.
    request->finished = true;

    // Reuse needs a status from the server rather than one of the module's own, a complete reply
    // and no announced close. Otherwise leftover bytes could be read as the start of the next
    // reply.
    bool connectionUsable = request->status < 600 && request->response.Done() &&
                            !request->response.CloseSeen() && request->socket >= 0;
    // The outputs are written before this point because the record may be gone after it.
    if (!request->keepAlive)
    {
        FreeRecord(request);
    }
    else if (!connectionUsable)
    {
        CloseConnection(request);
        request->state = Request::Resolve;
    }
    else
    {
        // The open connection lets the next exchange skip resolving and connecting.
        request->state = Request::Compose;
    }
    return body;
}
} // namespace

void Startup(const char* proxy)
{
    signal(SIGPIPE, SIG_IGN);
    sockaddr_in proxyAddress{};
    bool hasProxy = proxy && proxy[0];
    // Resolved before the lock is taken, so a slow lookup does not stall threads that are polling.
    bool proxyResolved = hasProxy && ResolveIpv4(proxy, proxyAddress);

    ModuleState& module = Module();
    std::lock_guard<std::mutex> guard(module.lock);
    // A proxy that was asked for but not found keeps the module unready, so requests do not
    // silently go out directly.
    module.ready = !hasProxy || proxyResolved;
    module.proxyInForce = proxyResolved;
    module.proxyAddress = proxyAddress;
    module.userAgent = BuildUserAgent();
    exchangesAborted = false;
}

void Shutdown()
{
    // The hook is copied and then called without the lock. The mutex is not recursive, so a hook
    // that began a request or changed the hook would otherwise deadlock. Readiness ends only after
    // the hook returns.
    void (*hook)();
    {
        ModuleState& module = Module();
        std::lock_guard<std::mutex> guard(module.lock);
        hook = module.shutdownHook;
    }
    if (hook)
    {
        hook();
    }
    ModuleState& module = Module();
    std::lock_guard<std::mutex> guard(module.lock);
    module.ready = false;
}

// Only sets a flag. A thread inside a name lookup notices it after the lookup returns, at its next
// poll.
void AbortExchanges()
{
    exchangesAborted = true;
}

void SetShutdownHook(void (*hook)())
{
    ModuleState& module = Module();
    std::lock_guard<std::mutex> guard(module.lock);
    module.shutdownHook = hook;
}

// Builds the text anew instead of reading the stored one, so it needs no lock and works before
// Startup.
std::string UserAgent()
{
    return BuildUserAgent();
}

void SetClock(Clock clock)
{
    testClock = clock;
}

time_t Now()
{
    // Loaded once into a local, so a SetClock(nullptr) on another thread cannot fall between the
    // test and the call.
    Clock clock = testClock;
    return clock ? clock() : time(nullptr);
}

int SplitUrl(const std::string& url, std::string& host, std::string& path)
{
    size_t start = url.compare(0, 7, "http://") == 0 ? 7 : 0;
    size_t slash = url.find('/', start);
    std::string foundHost = url.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (foundHost.empty() || foundHost.back() == ':')
    {
        return 1;
    }
    host = foundHost;
    path = slash == std::string::npos ? "/" : url.substr(slash);
    return 0;
}

// Each early end returns a record that is Done with its status set, so the caller polls and
// finishes it like any other. The given record may be replaced, so the caller must go on with the
// returned pointer.
Request* BeginRequest(Request* request, const char* url, const char* body, int bodyLength, int keepAlive)
{
    // A record idle this long is freed whole, connection included, because the server may have
    // dropped its side by now.
    if (request && Now() - request->lastProgress >= kIdleTimeoutSeconds)
    {
        FreeRecord(request);
        request = nullptr;
    }
    if (!request)
    {
        request = new Request();
    }

    bool ready, viaProxy;
    {
        ModuleState& module = Module();
        std::lock_guard<std::mutex> guard(module.lock);
        ready = module.ready;
        viaProxy = module.proxyInForce;
    }
    // Set before any early end: FinishRequest frees or keeps the record by it, and a caller that asked to
    // keep it holds on to it either way.
    request->keepAlive = keepAlive;
    if (!ready || exchangesAborted)
    {
        request->response.Reset();
        Fail(request, 604);
        return request;
    }
    // Resolve and Compose are the two states in which HandOutReply leaves a kept record; any other
    // means the last exchange was not finished.
    bool uncleanRestart = request->state != Request::Resolve && request->state != Request::Compose;
    // Stands until a reply or a failure replaces it, so an exchange cut short by ForceDone reports
    // 600.
    request->status = 600;
    request->finished = false;
    request->rejected = false;
    request->extraHeaders.clear();
    request->sendBuffer.clear();
    request->bytesSent = 0;
    request->response.Reset();
    if (uncleanRestart)
    {
        // A record handed back in the middle of an exchange: its connection is in an unknown state.
        fprintf(stderr, "HTTP: unclean request restart state.\n");
        CloseConnection(request);
        Fail(request, 600);
        return request;
    }

    std::string host, path;
    if (SplitUrl(url, host, path) != 0)
    {
        Fail(request, 601);
        return request;
    }
    if (BreaksRequestLine(url))
    {
        Fail(request, 600);
        return request;
    }
    request->host = host;
    // A proxy needs the absolute URL to know which server is meant; a server contacted directly
    // gets just the path.
    request->path = viaProxy ? std::string(url) : path;

    // The comparison is by text, so "host" and "host:80" count as different and open a new
    // connection.
    if (request->socket >= 0 && request->connectedHost != request->host)
    {
        CloseConnection(request);
        request->state = Request::Resolve;
    }
    // Permits the single retry, which makes sense only for a connection that lay idle between two
    // exchanges.
    request->reusedConnection = request->socket >= 0;

    if (body)
    {
        // Without a positive length the body must be NUL-terminated text. Binary data that may
        // hold zero bytes has to pass its length.
        size_t length = bodyLength > 0 ? static_cast<size_t>(bodyLength) : strlen(body);
        request->requestBody.assign(body, body + length);
    }
    else
    {
        request->requestBody.clear();
    }
    request->lastProgress = Now();
    return request;
}

Request* NewRequest(const char* url, const char* body, int bodyLength)
{
    return BeginRequest(nullptr, url, body, bodyLength, 0);
}

bool PollRequest(Request* request)
{
    // An exchange that is already Done keeps its result; the abort does not overwrite it.
    if (exchangesAborted && request->state != Request::Done)
    {
        return Fail(request, 604);
    }
    switch (request->state)
    {
    case Request::Resolve:
        return PollResolve(request);
    case Request::StartConnect:
        // Restarts the idle time, so seconds spent in a blocking name lookup are not charged to
        // the connection attempt.
        request->lastProgress = Now();
        return Advance(request, Request::Connecting);
    case Request::Connecting:
        return PollConnecting(request);
    case Request::Compose:
        return PollCompose(request);
    case Request::Sending:
        return PollSending(request);
    case Request::Receiving:
        return PollReceiving(request);
    case Request::Done:
        return true;
    default:
        return false;
    }
}

char* FinishRequest(Request* request, int* status, int* length)
{
    PollToEnd(request, nullptr);
    return HandOutReply(request, status, length);
}

char* FinishRequestWithin(Request* request, const ExchangeLimits& limits, int* status, int* length)
{
    PollToEnd(request, &limits);
    return HandOutReply(request, status, length);
}

void AddHeader(Request* request, const char* name, const char* value)
{
    if (BreaksHeaderLine(name) || BreaksHeaderLine(value))
    {
        // The caller gets no error here. The mark makes the next Resolve or Compose step end the
        // exchange with 600.
        request->rejected = true;
        return;
    }
    request->extraHeaders += std::string(name) + ": " + value + "\r\n";
}

void ForceDone(Request* request)
{
    request->state = Request::Done;
}

void CloseRequest(Request* request)
{
    if (!request->finished)
    {
        // Without this, FinishRequest would free a record that has no keep-alive, and the
        // FreeRecord below would free it a second time.
        request->keepAlive = 1;
        free(FinishRequest(request, nullptr, nullptr));
    }
    FreeRecord(request);
}

// Writes through both pointers without a test, so neither may be null, unlike those of
// FinishRequest.
void RequestProgress(Request* request, int* total, int* done)
{
    *total = request->response.ContentLength();
    *done = static_cast<int>(request->response.Body().size());
}

char* Get(const char* url, int* status, int* length, const ExchangeLimits& limits)
{
    return FinishRequestWithin(NewRequest(url, nullptr, 0), limits, status, length);
}

char* GetWithAuth(const char* url, const char* user, const char* text, const char* session, int* status,
                  int* length, const ExchangeLimits& limits)
{
    Request* request = NewRequest(url, nullptr, 0);
    // Has to come before the first poll, as the headers are fixed once the request is composed.
    AddAuthHeaders(request, user, text, session);
    return FinishRequestWithin(request, limits, status, length);
}

char* Post(const char* url, const char* body, int bodyLength, int* status, int* length,
           const ExchangeLimits& limits)
{
    return FinishRequestWithin(NewRequest(url, body, bodyLength), limits, status, length);
}
} // namespace web
