/*
 * Keeps the two promises of a record: its tags are in sorted order and it alone owns its save.
 * Both the constructors and the setter pass tags through one sorting helper, while the copy
 * constructor, the destructor and the save setter divide up the save's lifetime.
 */
#include "client/SaveRecord.h"

#include "client/GameSave.h"
#include "platform/OwnedPointer.h"

namespace
{
// Takes the list by value, so the caller's own list keeps its order. Duplicates stay, next to each
// other.
std::list<std::string> Sorted(std::list<std::string> tags)
{
    tags.sort();
    return tags;
}
} // namespace

SaveRecord::SaveRecord(int id, int date, int votesUp, int votesDown, const std::string& userName,
                       const std::string& name)
    : date(date), id(id), votesUp(votesUp), votesDown(votesDown), userName(userName), name(name)
{
}

SaveRecord::SaveRecord(int id, int date, int votesUp, int votesDown, int ownVote, const std::string& userName,
                       const std::string& name, const std::string& description, bool published,
                       const std::list<std::string>& tags)
    : date(date), id(id), votesUp(votesUp), votesDown(votesDown), ownVote(ownVote), userName(userName),
      name(name), description(description), published(published), tags(Sorted(tags))
{
}

// The save is copied last, as the last member declared: if that copy throws, the members already
// built clean up after themselves.
SaveRecord::SaveRecord(const SaveRecord& other)
    : date(other.date), comments(other.comments), views(other.views), id(other.id), votesUp(other.votesUp),
      votesDown(other.votesDown), ownVote(other.ownVote), version(other.version), userName(other.userName),
      name(other.name), description(other.description), published(other.published), tags(Sorted(other.tags)),
      gameSave(other.gameSave ? new GameSave(*other.gameSave) : nullptr)
{
}

SaveRecord::~SaveRecord()
{
    delete gameSave;
}

void SaveRecord::SetGameSave(GameSave* save)
{
    ReplaceOwned(gameSave, save);
}

void SaveRecord::SetTags(const std::list<std::string>& newTags)
{
    tags = Sorted(newTags);
}
