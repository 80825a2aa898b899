#pragma once

#include <cstdint>
#include <list>
#include <string>

class GameSave;

// One save of the online server while it is listed, viewed, voted on, tagged, uploaded or opened. The
// record owns its save; records passed around the user interface are copied, never shared.
class SaveRecord
{
public:
    // A search result's entry: no description, tags or save, not published.
    SaveRecord(int id, int date, int votesUp, int votesDown, const std::string& userName,
               const std::string& name);
    // A save's full information; the tags are kept sorted.
    SaveRecord(int id, int date, int votesUp, int votesDown, int ownVote, const std::string& userName,
               const std::string& name, const std::string& description, bool published,
               const std::list<std::string>& tags);
    // Deep copy of everything but the favourite flag, which is false in the copy.
    SaveRecord(const SaveRecord& other);
    SaveRecord& operator=(const SaveRecord&) = delete;
    ~SaveRecord();

    // May be null; the record keeps ownership.
    GameSave* GetGameSave() const { return gameSave; }
    // Takes ownership of the save (null allowed); a different save held so far is deleted.
    void SetGameSave(GameSave* save);

    std::list<std::string> GetTags() const { return tags; }
    // Replaces the tags with a sorted copy.
    void SetTags(const std::list<std::string>& newTags);

    int GetId() const { return id; }
    void SetId(int newId) { id = newId; }
    int GetVotesUp() const { return votesUp; }
    void SetVotesUp(int votes) { votesUp = votes; }
    int GetVotesDown() const { return votesDown; }
    void SetVotesDown(int votes) { votesDown = votes; }
    // 1 up, -1 down, 0 none.
    int GetOwnVote() const { return ownVote; }
    void SetOwnVote(int vote) { ownVote = vote; }
    int GetVersion() const { return version; }
    void SetVersion(int newVersion) { version = newVersion; }
    std::string GetUserName() const { return userName; }
    void SetUserName(const std::string& newUserName) { userName = newUserName; }
    std::string GetName() const { return name; }
    void SetName(const std::string& newName) { name = newName; }
    std::string GetDescription() const { return description; }
    void SetDescription(const std::string& newDescription) { description = newDescription; }
    bool GetPublished() const { return published; }
    void SetPublished(bool isPublished) { published = isPublished; }

    // Filled directly by the reader of the server's replies. The date names the save's version;
    // 0 asks for the current one.
    int32_t date;
    bool favourite = false;
    int32_t comments = 0;
    int32_t views = 0;

private:
    int32_t id;
    int32_t votesUp;
    int32_t votesDown;
    int32_t ownVote = 0;
    int32_t version = 0;
    std::string userName;
    std::string name;
    std::string description;
    bool published = false;
    std::list<std::string> tags;
    GameSave* gameSave = nullptr;
};
