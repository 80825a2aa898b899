#pragma once

#include "LoopbackServer.h"

#include <string>
#include <vector>

// One reply of the scripted server and what it does with the connection afterwards.
struct ScriptedExchange
{
    std::string reply;
    // "keep": wait for the next request; "close": close the connection; "hang": hold it open, silent.
    std::string then = "close";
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
    std::vector<RecordedRequest> Requests() const;

private:
    std::string recordPath;
    LoopbackServer server;
};
