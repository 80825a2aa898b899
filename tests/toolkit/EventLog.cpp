/*
 * Keeps the recorded lines and runs the reactions registered for a line before Record returns.
 */
#include "EventLog.h"

namespace ui_test
{
void EventLog::Record(const std::string& line)
{
    // Stored before any reaction runs, so lines a reaction records come after the one that set it
    // off.
    lines.push_back(line);
    auto found = reactions.find(line);
    if (found == reactions.end())
        return;
    // Copied, because a reaction may register further reactions.
    const std::vector<std::function<void()>> actions = found->second;
    for (const auto& action : actions)
        action();
}

void EventLog::When(const std::string& line, std::function<void()> action)
{
    reactions[line].push_back(std::move(action));
}

std::vector<std::string> EventLog::Take()
{
    std::vector<std::string> taken;
    taken.swap(lines);
    return taken;
}
} // namespace ui_test
