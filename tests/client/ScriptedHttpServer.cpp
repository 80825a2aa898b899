/*
 * Runs the scripted server and talks to it through files in a scratch folder. The constructor
 * writes the exchanges as JSON and passes the server the paths of that script and of a record
 * file. The query methods read the record again on each call, so their answers follow what the
 * server has written so far. Replies travel as hex, since they may hold bytes that JSON text can't
 * carry.
 */
#include "ScriptedHttpServer.h"

#include "JsonLines.h"
#include "support/TestSupport.h"

#include <json/json.h>

namespace
{
using testing_support::Hex;

// Reads two digits at a time, so "4A6f" gives "Jo". A single digit left at the end is dropped, and
// std::stoi throws on a pair that doesn't start with a hex digit.
std::string Unhex(const std::string& hex)
{
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
    {
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    return bytes;
}

// Returns the script's path and sets recordPath as a second result, which the constructor relies
// on.
std::string WriteScript(const std::vector<ScriptedExchange>& exchanges, std::string& recordPath)
{
    std::string folder = testing_support::MakeScratchDir("scripted-http");
    Json::Value script;
    script["exchanges"] = Json::Value(Json::arrayValue);
    for (const ScriptedExchange& exchange : exchanges)
    {
        Json::Value entry;
        entry["reply"] = Hex(exchange.reply);
        entry["then"] = exchange.then;
        if (!exchange.path.empty())
            entry["path"] = exchange.path;
        entry["hold"] = exchange.hold;
        entry["drip"] = exchange.drip;
        script["exchanges"].append(entry);
    }
    std::string scriptPath = folder + "/script.json";
    testing_support::WriteFile(scriptPath, Json::writeString(Json::StreamWriterBuilder(), script));
    recordPath = folder + "/record.jsonl";
    return scriptPath;
}

// The counts as the last line of the record gives them.
Json::Value LastCounts(const std::string& path)
{
    std::vector<Json::Value> lines = ReadJsonLines(path);
    return lines.empty() ? Json::Value() : lines.back();
}
} // namespace

// The order matters twice. recordPath is declared before server, so it exists when WriteScript
// assigns it, and a braced list is evaluated from left to right, so the second argument already
// sees the path.
ScriptedHttpServer::ScriptedHttpServer(const std::vector<ScriptedExchange>& exchanges)
    : server("scripted_http_server.py", {WriteScript(exchanges, recordPath), recordPath})
{
}

int ScriptedHttpServer::Connections() const
{
    // With no line recorded yet, LastCounts gives a null value and the result is 0.
    return LastCounts(recordPath)["connections"].asInt();
}

int ScriptedHttpServer::MostOpenConnections() const
{
    return LastCounts(recordPath)["most_open"].asInt();
}

void ScriptedHttpServer::Release() const
{
    testing_support::WriteFile(recordPath + ".release", "");
}

std::vector<std::string> ScriptedHttpServer::RequestPaths() const
{
    std::vector<std::string> paths;
    for (const RecordedRequest& request : Requests())
    {
        // In "GET /a HTTP/1.1" the first space is at 3 and the next at 6, so two characters from 4
        // on are taken: "/a".
        size_t start = request.bytes.find(' ') + 1;
        paths.push_back(request.bytes.substr(start, request.bytes.find(' ', start) - start));
    }
    return paths;
}

std::vector<RecordedRequest> ScriptedHttpServer::Requests() const
{
    std::vector<RecordedRequest> requests;
    for (const Json::Value& line : ReadJsonLines(recordPath))
    {
        if (line.isMember("bytes"))
            requests.push_back({line["connection"].asInt(), Unhex(line["bytes"].asString())});
    }
    return requests;
}
