/*
 * Runs the Python reference server over a scratch folder and communicates with it through files
 * there. The seed goes in as JSON before the process starts, received requests come back from a
 * JSON lines record, and an empty file in the holds folder marks a path whose answers must wait.
 * Nothing is remembered on this side, so each count or query reads the current state again.
 */
#include "ReferenceServer.h"

#include "JsonLines.h"
#include "client/Client.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>

namespace
{
// Fills folder as a side effect and also returns it, which lets the constructor prepare the files
// in the middle of its argument list.
std::string StartArguments(const Json::Value& seed, std::string& folder)
{
    folder = testing_support::MakeScratchDir("reference-server");
    testing_support::WriteFile(folder + "/seed.json", Json::writeString(Json::StreamWriterBuilder(), seed));
    mkdir((folder + "/holds").c_str(), 0755);
    return folder;
}
} // namespace

// The order matters twice: folder is declared before server, so it exists when StartArguments
// assigns it, and a braced list is evaluated left to right, so the later paths see the assigned
// value.
ReferenceServer::ReferenceServer(const Json::Value& seed)
    : server("reference_server.py",
             {"--thumbnailer", GRITBOX_SAVE_THUMBNAILER, StartArguments(seed, folder) + "/seed.json",
              folder + "/server.db", folder + "/record.jsonl", folder + "/holds"})
{
}

void ReferenceServer::Serve(Client& client) const
{
    for (const char* preference : {"Servers.Main", "Servers.Static", "Servers.Mod"})
    {
        client.StorePref(preference, HostAndPort());
    }
}

std::vector<Json::Value> ReferenceServer::Requests() const
{
    return ReadJsonLines(folder + "/record.jsonl");
}

std::string ReferenceServer::HoldFile(const std::string& path) const
{
    // Slashes become underscores to give one flat file name: "/Browse.json" is held by
    // "holds/_Browse.json".
    std::string name = path;
    std::replace(name.begin(), name.end(), '/', '_');
    return folder + "/holds/" + name;
}

void ReferenceServer::Hold(const std::string& path) const
{
    testing_support::WriteFile(HoldFile(path), std::string());
}

void ReferenceServer::Release(const std::string& path) const
{
    std::remove(HoldFile(path).c_str());
}

size_t ReferenceServer::RequestCount(const std::string& path) const
{
    const std::vector<Json::Value> requests = Requests();
    return static_cast<size_t>(std::count_if(requests.begin(), requests.end(),
                                             [&](const Json::Value& request)
                                             { return request["path"].asString() == path; }));
}

bool ReferenceServer::WaitForRequests(const std::string& path, size_t count) const
{
    // The step is empty because the server runs in its own process and needs no driving from here.
    return testing_support::StepUntil([&] { return RequestCount(path) >= count; }, [] {});
}

std::string ReferenceServer::FieldBytes(const Json::Value& request, const std::string& name)
{
    std::string hex = request["fields"][name]["hex"].asString();
    std::string bytes;
    // Two hex digits make one byte, so "0a41" gives a newline and 'A'. A missing field reads as an
    // empty string and gives no bytes.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

std::string ReferenceServer::Query(const std::string& sql) const
{
    std::string output;
    // The path and the SQL travel as arguments, so quotes in the query need no escaping. An SQL
    // NULL is printed as "None".
    testing_support::RunPython("import sqlite3, sys\n"
                               "for row in sqlite3.connect(sys.argv[1]).execute(sys.argv[2]):\n"
                               "    print('|'.join(str(value) for value in row))\n",
                               {folder + "/server.db", sql}, &output);
    return output;
}
