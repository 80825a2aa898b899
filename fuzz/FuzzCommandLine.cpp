#include "app/entry/CommandLine.h"
#include "app/entry/SaveLink.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The command line and the save link in it come from whoever starts the program (a desktop link
// included). The input is the arguments after the program's name, separated by zero bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> arguments{"gritbox"};
    std::string current;
    for (size_t i = 0; i < size; i++)
    {
        if (data[i] == 0)
        {
            arguments.push_back(current);
            current.clear();
        }
        else
        {
            current += static_cast<char>(data[i]);
        }
    }
    arguments.push_back(current);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    const ArgumentTable table = ParseArguments(static_cast<int>(argv.size()), argv.data());
    if (table.size() != 6)
        __builtin_trap();
    const SaveLink link = ParseSaveLink(table.at("gbsave"));
    if ((link.id == 0) == link.error.empty())
        __builtin_trap();
    return 0;
}
