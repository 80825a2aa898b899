#pragma once

#include "LoopbackServer.h"

#include <json/json.h>
#include <string>
#include <vector>

class Client;

// The reference online server (reference_server.py) on a free loopback port, with its database filled from
// a seed (see the script for its form). Every request it receives is recorded. It draws the thumbnails of
// the saves it holds with the program's own renderer (save_thumbnailer).
class ReferenceServer
{
public:
    explicit ReferenceServer(const Json::Value& seed);

    std::string HostAndPort() const { return server.HostAndPort(); }
    // Points the client's main, static and mod server preferences at this server.
    void Serve(Client& client) const;

    // The recorded requests in arrival order: method, path, raw_query, query, headers (lower-case names)
    // and fields (name -> hex, filename).
    std::vector<Json::Value> Requests() const;
    // The bytes of a recorded form field.
    static std::string FieldBytes(const Json::Value& request, const std::string& name);
    // Requests of the path (for example "/Browse.json") are recorded but not answered until Release;
    // requests of other paths go on. Release answers those waiting.
    void Hold(const std::string& path) const;
    void Release(const std::string& path) const;
    // Waits, up to five seconds, until the server has recorded at least count requests of the path;
    // true when it has.
    bool WaitForRequests(const std::string& path, size_t count) const;
    // How many requests of the path the server has recorded.
    size_t RequestCount(const std::string& path) const;

    // Runs one SQL query on the server's database (with Python's sqlite3) and gives its rows, one per line,
    // values separated by '|'.
    std::string Query(const std::string& sql) const;

private:
    std::string HoldFile(const std::string& path) const;

    std::string folder;
    LoopbackServer server;
};
