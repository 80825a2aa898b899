#pragma once

#include "client/HttpRequest.h"

#include <atomic>
#include <cstddef>
#include <ctime>
#include <map>
#include <string>

// The program's HTTP/1.1 client: plain HTTP over IPv4, optionally through a proxy, with keep-alive reuse
// and chunked decoding. Nothing blocks except name resolution and the blocking helpers, which poll one
// request to its end on the calling thread. Failures that never reach the server are the module's own
// statuses: 600 internal, 601 bad URL, 602 server not found, 603 malformed response, 604 network not
// available (not started or the proxy did not resolve), 605 timed out.
namespace web
{
// Seconds without progress after which connecting, sending or receiving gives up, and after which a kept
// connection is no longer reused.
constexpr int kIdleTimeoutSeconds = 16;

// The longest a blocking exchange may run from its beginning to its end. The idle time-out alone never
// ends a reply that trickles in a byte every few seconds. Two minutes carry a save of more than a megabyte
// over a link of 10 KB/s; a well-behaved server answers every call of the program far sooner.
constexpr int kExchangeDeadlineSeconds = 120;

// What ends a blocking exchange before its server does: the deadline, in seconds from the call (605), and
// a flag that another thread sets to give the exchange up (604; null: none).
struct ExchangeLimits
{
    int deadlineSeconds = kExchangeDeadlineSeconds;
    const std::atomic<bool>* cancelled = nullptr;
};

// Starts the module (again): ignores SIGPIPE for the process, builds the User-Agent and sets the proxy,
// a host optionally followed by ':' and a port (80 when none); null or empty means no proxy. A proxy that
// cannot be resolved leaves the module not ready, so that every request ends with 604.
void Startup(const char* proxy);
// Stops the download worker (through the hook) and ends readiness: new requests end with 604.
void Shutdown();
// For quitting: every exchange still running, on any thread, ends at its next poll with 604, and every new
// one at once, until the next Startup, so that no thread the program waits for at exit waits for a server.
void AbortExchanges();
// The hook that web::Shutdown calls first; the download worker registers its stop here.
void SetShutdownHook(void (*hook)());

// The User-Agent the requests carry.
std::string UserAgent();

// The clock the time-outs read, in whole seconds; null restores time(). Tests replace it so that no test
// waits for a time-out.
using Clock = time_t (*)();
void SetClock(Clock clock);
time_t Now();

// Splits "http://host[:port]/path" (the scheme is optional) into host and path ("/" when none): 0, or 1
// when the host is empty or ends with ':'.
int SplitUrl(const std::string& url, std::string& host, std::string& path);

// Begins an exchange, in the given record when one is given and its connection may be reused (kept alive
// for the same host and active within the idle time-out), else in a new one. A body length of 0 with a
// body means the body's length as text; no body means GET. Returns the record carrying the exchange.
Request* BeginRequest(Request* request, const char* url, const char* body, int bodyLength, int keepAlive);
// BeginRequest with a new record and no keep-alive.
Request* NewRequest(const char* url, const char* body, int bodyLength);
// Advances the exchange by one step without blocking (except name resolution); true when it is done.
bool PollRequest(Request* request);
// Polls to the end (1 ms apart) and hands out the status, the body length and the body: a malloc'd,
// NUL-terminated buffer the caller frees, null when no body arrived. Without keep-alive the record is
// freed; with it, the record stays with the caller for the next BeginRequest or CloseRequest.
char* FinishRequest(Request* request, int* status, int* length);
// The same, ending the exchange early as the limits say.
char* FinishRequestWithin(Request* request, const ExchangeLimits& limits, int* status, int* length);
// Adds a header line "name: value". A name or value holding CR or LF makes the request fail with 600
// before anything is sent.
void AddHeader(Request* request, const char* name, const char* value);
// Marks the exchange as done without touching its status, so that CloseRequest does not wait for it.
void ForceDone(Request* request);
// Ends a record for good: finishes it if that has not happened (waiting for a running exchange unless
// ForceDone was called), closes its connection and frees it.
void CloseRequest(Request* request);
// The Content-Length seen so far (0 when none, also for chunked replies) and the body bytes received.
void RequestProgress(Request* request, int* total, int* done);

// Blocking helpers; they never reuse a connection and return as FinishRequestWithin does.
char* Get(const char* url, int* status, int* length, const ExchangeLimits& limits = ExchangeLimits());
char* GetWithAuth(const char* url, const char* user, const char* text, const char* session, int* status,
                  int* length, const ExchangeLimits& limits = ExchangeLimits());
char* Post(const char* url, const char* body, int bodyLength, int* status, int* length,
           const ExchangeLimits& limits = ExchangeLimits());

// The reason text of an HTTP status or of the module's own codes; "Unknown Status Code" for others.
const char* StatusText(int code);

// Authentication headers for a user (nothing when user is null or empty): "X-Auth-Hash" with the MD5 of
// user "-" text when a text is given; then "X-Auth-User-Id" and "X-Auth-Session-Key" when a non-empty
// session is given, else "X-Auth-User".
void AddAuthHeaders(Request* request, const char* user, const char* text, const char* session);

// Multipart form posts. names ends with a null entry; each name is a field name, or a field name, ':' and
// a file name. lengths null means every part's length is its length as text. No names means a GET.
// Returns null with status 600 and length 0 when no boundary of at most 31 characters exists.
char* PostMultipart(const char* url, const char* const* names, const char* const* parts,
                    const size_t* lengths, const char* user, const char* text, const char* session,
                    int* status, int* length, const ExchangeLimits& limits = ExchangeLimits());
// The same request begun but not finished (the caller polls and finishes it); null when no boundary exists.
Request* BeginMultipartPost(const char* url, const char* const* names, const char* const* parts,
                            const int* lengths, const char* user, const char* text, const char* session);

// The map form used by download jobs: a boundary grown from the prefix that occurs in no value, the body
// of every entry in key order, and the Content-type header for a boundary.
std::string FindBoundary(const std::map<std::string, std::string>& fields, const std::string& prefix);
std::string BuildMultipartBody(const std::map<std::string, std::string>& fields, const std::string& boundary);
void SetMultipartContentType(Request* request, const std::string& boundary);
} // namespace web
