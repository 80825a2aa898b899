#pragma once

class SearchModel;

// What the online save browser's model tells the windows that show it, always on the main thread.
class SearchObserver
{
public:
    virtual ~SearchObserver() = default;

    virtual void NotifySaveListChanged(SearchModel* model) = 0;
    virtual void NotifyTagListChanged(SearchModel* model) = 0;
    virtual void NotifyPageChanged(SearchModel* model) = 0;
    virtual void NotifySortChanged(SearchModel* model) = 0;
    virtual void NotifyOwnOnlyChanged(SearchModel* model) = 0;
    virtual void NotifyFavouritesOnlyChanged(SearchModel* model) = 0;
    virtual void NotifySelectionChanged(SearchModel* model) = 0;
};
