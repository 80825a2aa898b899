#pragma once

#include <string>
#include <vector>

class SaveRecord;
class TagsView;

// The save whose tags are edited and the views that show them. Every change goes to the server at once
// and, when accepted, replaces the save's tags with the server's answer. Main thread only.
class TagsModel
{
public:
    virtual ~TagsModel() = default;

    // Not owned: the game's current save (null: none). Tells every view.
    void SetSave(SaveRecord* newSave);
    SaveRecord* GetSave() const { return save; }
    // Not owned. The view is filled at once.
    void AttachView(TagsView* view);

    // Both do nothing without a save, block until the server answers and throw TagsModelException with
    // the client's error text when the change is refused; the save is then left as it was.
    void AddTag(const std::string& tag);
    void RemoveTag(const std::string& tag);

private:
    SaveRecord* save = nullptr;
    std::vector<TagsView*> observers;

    template <typename Change> void ApplyChange(Change change);
    void NotifyTagsChanged();
};
