#include "client/Client.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
Client* client;
const char* const kPaths[] = {"Scale",
                              "User",
                              "User.ID",
                              "Renderer.RenderModes",
                              "Simulation.ElementsAcquired",
                              "Decoration.Red",
                              "version.update",
                              "a.b.c.d",
                              "",
                              "."};
} // namespace

// The client reads (and may move aside) the preferences file of the working directory: make it in an empty
// folder, then return for libFuzzer's relative corpus paths. Nothing below touches the disk.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    char folder[] = "/tmp/fuzz-preferences-XXXXXX";
    char* previous = getcwd(nullptr, 0);
    if (!previous || !mkdtemp(folder) || chdir(folder) != 0)
    {
        abort();
    }
    client = new Client();
    if (chdir(previous) != 0 || rmdir(folder) != 0)
    {
        abort();
    }
    free(previous);
    return 0;
}

// The preferences file is the player's, and may have been edited by hand or cut short by a full disk.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    client->LoadPreferences(std::string(reinterpret_cast<const char*>(data), size), error);
    client->CurrentUser();
    for (const char* path : kPaths)
    {
        client->PrefString(path, "");
        client->PrefNumber(path, 0);
        client->PrefInteger(path, 0);
        client->PrefUInteger(path, 0);
        client->PrefBool(path, false);
        client->PrefStringArray(path);
        client->PrefUIntegerArray(path);
        client->StorePref(path, 1);
    }
    return 0;
}
