#include "app/entry/CommandLine.h"

namespace
{
struct ValueOption
{
    const char* prefix;
    const char* key;
};

// Options whose value is the rest of the same argument.
constexpr ValueOption kInlineOptions[] = {
    {"scale:", "scale"},
    {"proxy:", "proxy"},
};

// Options whose value is the next argument; the one that stops the parsing comes last.
constexpr const char* kSeparateOptions[] = {"open", "ddir", "gbsave"};
constexpr const char kLastOption[] = "gbsave";
constexpr const char kKiosk[] = "kiosk";

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Applies an inline option or the kiosk flag; false when the argument is neither.
bool ApplyInlineOption(const std::string& argument, ArgumentTable& table)
{
    for (const ValueOption& option : kInlineOptions)
        if (StartsWith(argument, option.prefix))
        {
            table[option.key] = argument.substr(std::string(option.prefix).size());
            return true;
        }
    if (!StartsWith(argument, kKiosk))
        return false;
    table[kKiosk] = "true";
    return true;
}
} // namespace

ArgumentTable ParseArguments(int argc, char** argv)
{
    ArgumentTable table = {{"scale", ""}, {"proxy", ""}, {"kiosk", "false"},
                           {"open", ""},  {"ddir", ""},  {"gbsave", ""}};
    for (int i = 1; i < argc; i++)
    {
        const std::string argument = argv[i];
        if (ApplyInlineOption(argument, table) || i + 1 >= argc)
            continue;
        for (const char* option : kSeparateOptions)
        {
            if (argument != option)
                continue;
            table[option] = argv[++i];
            if (argument == kLastOption)
                return table;
            break;
        }
    }
    return table;
}
