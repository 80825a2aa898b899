/*
 * Holds the save being edited and sends each tag change through the client before touching the
 * save, so a change shows in the views only once the client has returned the new tags.
 */
#include "screens/tags/TagsModel.h"

#include <list>
#include <memory>

#include "client/Client.h"
#include "client/SaveRecord.h"
#include "screens/tags/TagsModelException.h"
#include "screens/tags/TagsView.h"

void TagsModel::SetSave(SaveRecord* newSave)
{
    save = newSave;
    NotifyTagsChanged();
}

void TagsModel::AttachView(TagsView* view)
{
    observers.push_back(view);
    view->NotifyTagsChanged(this);
}

void TagsModel::AddTag(const std::string& tag)
{
    ApplyChange([&tag](Client& client, int saveId) { return client.AddSaveTag(saveId, tag); });
}

void TagsModel::RemoveTag(const std::string& tag)
{
    ApplyChange([&tag](Client& client, int saveId) { return client.RemoveSaveTag(saveId, tag); });
}

// Both changes hand back a whole new list, owned here, which replaces the save's tags. Null means
// failure: the throw comes first, so the save and the views stay as they were. Without a save
// nothing happens.
template <typename Change> void TagsModel::ApplyChange(Change change)
{
    if (!save)
        return;
    Client& client = Client::Instance();
    std::unique_ptr<std::list<std::string>> tags(change(client, save->GetId()));
    if (!tags)
        throw TagsModelException(client.LastError());
    save->SetTags(*tags);
    NotifyTagsChanged();
}

void TagsModel::NotifyTagsChanged()
{
    for (TagsView* view : observers)
        view->NotifyTagsChanged(this);
}
