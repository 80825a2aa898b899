#pragma once

#include "screens/console/ConsoleHistoryEntry.h"

#include <cstddef>
#include <deque>
#include <list>

class Client;
class ConsoleView;

// The console's history, oldest first and at most kMaxHistory lines, and the selected entry. The
// history is read from the preferences on construction and stored back on destruction.
class ConsoleModel
{
public:
    static constexpr size_t kMaxHistory = 25;

    explicit ConsoleModel(Client& client);
    virtual ~ConsoleModel();
    ConsoleModel(const ConsoleModel&) = delete;
    ConsoleModel& operator=(const ConsoleModel&) = delete;

    size_t CurrentIndex() const { return currentIndex; }
    void SelectEntry(size_t index);
    // The selected entry, or an empty one at the new-line position.
    ConsoleHistoryEntry SelectedEntry() const;
    std::deque<ConsoleHistoryEntry> History() const { return history; }
    void RecordEntry(const ConsoleHistoryEntry& entry);
    void AttachView(ConsoleView* view);

private:
    Client& client;
    size_t currentIndex = 0;
    std::list<ConsoleView*> observers;
    std::deque<ConsoleHistoryEntry> history;

    void NotifyHistoryChanged();
    void NotifySelectionChanged();
};
