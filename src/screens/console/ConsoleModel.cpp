/*
 * Keeps the console's lines in memory between a load from the preferences and a store at
 * destruction, and tells the attached views what changed. Recording a line drops the oldest beyond
 * the cap and moves the selection past the end. Views are held as plain pointers, so they must
 * stay alive while notices can be sent.
 */
#include "screens/console/ConsoleModel.h"

#include "client/Client.h"
#include "screens/console/ConsoleView.h"

#include <string>
#include <vector>

namespace
{
const char* const kHistoryPreference = "Console.History";
}

ConsoleModel::ConsoleModel(Client& client) : client(client)
{
    std::vector<std::string> stored = client.PrefStringArray(kHistoryPreference);
    // Walking from the newest line makes the cap drop the oldest ones, and push_front restores the
    // oldest-first order.
    for (auto line = stored.rbegin(); line != stored.rend() && history.size() < kMaxHistory; ++line)
    {
        history.push_front(ConsoleHistoryEntry{*line, 0, ""});
    }
    currentIndex = history.size();
}

ConsoleModel::~ConsoleModel()
{
    std::vector<Json::Value> lines;
    for (const ConsoleHistoryEntry& entry : history)
    {
        // Only the text is stored, which is why restored lines have no status or result.
        lines.emplace_back(entry.Text);
    }
    client.StorePrefArray(kHistoryPreference, lines);
}

void ConsoleModel::SelectEntry(size_t index)
{
    currentIndex = index;
    NotifySelectionChanged();
}

ConsoleHistoryEntry ConsoleModel::SelectedEntry() const
{
    return currentIndex < history.size() ? history[currentIndex] : ConsoleHistoryEntry{};
}

void ConsoleModel::RecordEntry(const ConsoleHistoryEntry& entry)
{
    history.push_back(entry);
    while (history.size() > kMaxHistory)
    {
        history.pop_front();
    }
    currentIndex = history.size();
    NotifyHistoryChanged();
}

void ConsoleModel::AttachView(ConsoleView* view)
{
    observers.push_back(view);
    view->NotifyHistoryChanged(this);
}

void ConsoleModel::NotifyHistoryChanged()
{
    for (ConsoleView* view : observers)
    {
        view->NotifyHistoryChanged(this);
    }
}

void ConsoleModel::NotifySelectionChanged()
{
    for (ConsoleView* view : observers)
    {
        view->NotifySelectionChanged(this);
    }
}
