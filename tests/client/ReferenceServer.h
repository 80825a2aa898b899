#pragma once

#include "LoopbackServer.h"

#include <json/json.h>
#include <string>
#include <vector>

class Client;

// The reference online server (reference_server.py) on a free loopback port, with its database filled from
// a seed (see the script for its form). Every request it receives is recorded.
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
    // Runs one SQL query on the server's database (with Python's sqlite3) and gives its rows, one per line,
    // values separated by '|'.
    std::string Query(const std::string& sql) const;

private:
    std::string folder;
    LoopbackServer server;
};
