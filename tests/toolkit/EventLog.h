#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ui_test
{
// The events that recording components and windows saw, one line each ("a.DownOver(5,5,1)"), and
// reactions to run inside a handler when a given line is recorded: that is how tests remove components,
// stop events or close windows from within a dispatch.
class EventLog
{
public:
    std::vector<std::string> lines;

    void Record(const std::string& line);
    // Runs the action each time exactly this line is recorded, right after recording it.
    void When(const std::string& line, std::function<void()> action);
    // The lines recorded since the last call (all of them the first time), then forgets them.
    std::vector<std::string> Take();

private:
    std::map<std::string, std::vector<std::function<void()>>> reactions;
};
} // namespace ui_test
