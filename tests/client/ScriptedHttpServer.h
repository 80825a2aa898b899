#pragma once

#include "LoopbackServer.h"

#include <string>
#include <utility>
#include <vector>

// One reply of the scripted server and what it does with the connection afterwards.
struct ScriptedExchange
{
    // An exchange for one path only, optionally held.
    static ScriptedExchange ForPath(std::string path, std::string reply, bool hold = false)
    {
        return {std::move(reply), "close", std::move(path), hold};
    }

    std::string reply;
    // "keep": wait for the next request; "close": close the connection; "hang": hold it open, silent.
    std::string then = "close";
    // Only a request for this path takes the exchange; empty: any request.
    std::string path = "";
    // The reply waits for ScriptedHttpServer::Release.
    bool hold = false;
    // Seconds between the reply's bytes, which then go one at a time; 0: all at once.
    double drip = 0;
};

struct RecordedRequest
{
    int connection;
    std::string bytes;
};

// The scripted loopback server (scripted_http_server.py): each request, on any connection, gets the next
// scripted reply; every connection and request is recorded.
class ScriptedHttpServer
{
public:
    explicit ScriptedHttpServer(const std::vector<ScriptedExchange>& exchanges);

    // "http://127.0.0.1:<port>" followed by the path.
    std::string Url(const std::string& path) const { return server.BaseUrl() + path; }
    std::string HostAndPort() const { return server.HostAndPort(); }
    int Port() const { return server.Port(); }

    int Connections() const;
    // The most connections open at once (accepted and not yet given their last reply).
    int MostOpenConnections() const;
    std::vector<RecordedRequest> Requests() const;
    // The paths of the recorded requests, as they stand in the request lines.
    std::vector<std::string> RequestPaths() const;
    // Lets every held reply go, now and from now on.
    void Release() const;

private:
    std::string recordPath;
    LoopbackServer server;
};
