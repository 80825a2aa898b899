#pragma once

#include <initializer_list>
#include <string>

namespace ui_test
{
// "name.Event(1,2,3)", or "name.Event" without arguments: one line of an event log.
inline std::string EventLine(const std::string& name, const std::string& event,
                             std::initializer_list<long> arguments)
{
    std::string line = name + "." + event;
    if (arguments.size() == 0)
        return line;
    line += "(";
    bool first = true;
    for (long argument : arguments)
    {
        if (!first)
            line += ",";
        line += std::to_string(argument);
        first = false;
    }
    return line + ")";
}
} // namespace ui_test
