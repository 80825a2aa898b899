#include "client/Client.h"
#include "client/SaveRecord.h"
#include "client/ServerReplies.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
char folder[] = "/tmp/fuzz-server-replies-XXXXXX";
char* previousFolder;

void RemoveFolder()
{
    rmdir(folder);
}
} // namespace

// Each input gets a client of its own, so that notifications do not pile up from one input to the next;
// the client is made in an empty folder so that it finds no preferences file.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    previousFolder = getcwd(nullptr, 0);
    if (!previousFolder || !mkdtemp(folder))
    {
        abort();
    }
    // The clients leave nothing in it, so a run leaves no folder behind either.
    std::atexit(RemoveFolder);
    return 0;
}

// Every reply parser reads what a server, or anything posing as one, sends.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string body(reinterpret_cast<const char*>(data), size);
    delete server_replies::ParseSaveInfo(body);
    delete server_replies::ParseUserInfo(body);
    delete server_replies::ParseComments(body, "GritboxBot");
    server_replies::ParseStatus(body);

    if (chdir(folder) != 0)
    {
        abort();
    }
    Client client;
    if (chdir(previousFolder) != 0)
    {
        abort();
    }
    client.CheckServerReply(body.c_str(), 200, true);
    client.CheckServerReply(body.c_str(), 200, false);
    client.HandleStartupReply(body, true);
    client.HandleStartupReply(body, false);
    return 0;
}
