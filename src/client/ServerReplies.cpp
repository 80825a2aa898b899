/*
 * Turns JSON reply bodies into records, user information, comments or a plain success flag. Each
 * parser hands a reader to the shared parsing template, which catches the JSON exceptions that the
 * reader throws on a value of the wrong kind. The readers therefore check little themselves and
 * hold unfinished results in unique pointers, releasing them only once everything has been read.
 * The object readers can also be called directly, and then the exceptions reach the caller.
 */
#include "client/ServerReplies.h"

#include "client/SaveRecord.h"
#include "platform/TextHelpers.h"

#include <memory>

namespace server_replies
{
namespace
{
// The colour code put in front of the bot account's name: the escape byte and the letter t.
const char kBotColourCode[] = "\x08t";

const Json::Value& EmptyArray()
{
    // Static because callers receive a reference, which has to outlive this call.
    static const Json::Value empty(Json::arrayValue);
    return empty;
}

// Runs a reader over the parsed body; null when the body is not JSON or has a value of the wrong kind.
template <typename Result, typename Read> Result* ParseWith(const std::string& body, Read read)
{
    // Assigned only when the reader returns normally, so a reader that throws leaves it null. The
    // error text is dropped here: callers learn only that parsing failed.
    Result* result = nullptr;
    std::string error;
    ReadReply(
        body, [&](const Json::Value& reply) { result = read(reply); }, error);
    return result;
}
} // namespace

const Json::Value& ArrayMember(const Json::Value& object, const char* key)
{
    // Looking up a key in a const value adds nothing to it. An absent key gives a null value, but
    // an object that is really an array or a text throws here.
    const Json::Value& member = object[key];
    if (member.isNull())
    {
        return EmptyArray();
    }
    // Without this check a loop over the member would accept an object and walk through its
    // values, or treat a number as empty.
    if (!member.isArray())
    {
        throw Json::LogicError(std::string("\"") + key + "\" is not an array");
    }
    return member;
}

std::list<std::string> ReadTags(const Json::Value& reply)
{
    std::list<std::string> tags;
    for (const Json::Value& tag : ArrayMember(reply, "Tags"))
    {
        tags.push_back(tag.asString());
    }
    return tags;
}

SaveRecord* ReadSaveInfo(const Json::Value& info)
{
    // The unique pointer frees the record if one of the later fields throws.
    std::unique_ptr<SaveRecord> record(new SaveRecord(
        info["ID"].asInt(), info["Date"].asInt(), info["ScoreUp"].asInt(), info["ScoreDown"].asInt(),
        info["ScoreMine"].asInt(), info["Username"].asString(), info["Name"].asString(),
        info["Description"].asString(), info["Published"].asBool(), ReadTags(info)));
    record->favourite = info["Favourite"].asBool();
    record->comments = info["Comments"].asInt();
    record->views = info["Views"].asInt();
    record->SetVersion(info["Version"].asInt());
    return record.release();
}

SaveRecord* ParseSaveInfo(const std::string& body)
{
    return ParseWith<SaveRecord>(body, [](const Json::Value& reply) { return ReadSaveInfo(reply); });
}

UserInfo* ParseUserInfo(const std::string& body)
{
    return ParseWith<UserInfo>(body,
                               [](const Json::Value& reply)
                               {
                                   // An absent "User" reads as null, and looking up keys in null
                                   // gives null again, so the nested objects below need no checks:
                                   // the numbers become 0 and the texts empty.
                                   const Json::Value& user = reply["User"];
                                   std::unique_ptr<UserInfo> info(new UserInfo());
                                   info->userId = user["ID"].asInt();
                                   info->age = user["Age"].asInt();
                                   info->userName = user["Username"].asString();
                                   info->biography = user["Biography"].asString();
                                   info->location = user["Location"].asString();
                                   info->website = user["Website"].asString();
                                   const Json::Value& saves = user["Saves"];
                                   info->saveCount = saves["Count"].asInt();
                                   info->averageScore = static_cast<float>(saves["AverageScore"].asInt());
                                   info->highestScore = saves["HighestScore"].asInt();
                                   const Json::Value& forum = user["Forum"];
                                   info->topicCount = forum["Topics"].asInt();
                                   info->topicReplies = forum["Replies"].asInt();
                                   info->reputation = forum["Reputation"].asInt();
                                   return info.release();
                               });
}

std::vector<CommentRecord>* ParseComments(const std::string& body, const std::string& botAccountName)
{
    return ParseWith<std::vector<CommentRecord>>(
        body,
        [&botAccountName](const Json::Value& reply)
        {
            // Anything but an array has to fail here, because looping over a number or a text
            // would simply give no comments. An empty array is valid and returns an empty vector,
            // not null.
            if (!reply.isArray())
            {
                throw Json::LogicError("the comments are not an array");
            }
            std::unique_ptr<std::vector<CommentRecord>> comments(new std::vector<CommentRecord>());
            for (const Json::Value& entry : reply)
            {
                CommentRecord comment;
                // Going through text accepts the ID both as a JSON number and as a quoted one.
                comment.authorId = ParseInt(entry["UserID"].asString());
                comment.authorName = entry["Username"].asString();
                comment.authorNameFormatted = entry["FormattedUsername"].asString();
                // Only the formatted name is compared and changed; the plain author name stays as
                // received.
                if (comment.authorNameFormatted == botAccountName)
                {
                    comment.authorNameFormatted = kBotColourCode + comment.authorNameFormatted;
                }
                comment.comment = entry["Text"].asString();
                comments->push_back(comment);
            }
            return comments.release();
        });
}

bool ParseStatus(const std::string& body)
{
    // Stays false when the body cannot be parsed, when "Status" is absent and so reads as 0, and
    // when it is a text such as "1", which makes asInt throw.
    bool succeeded = false;
    std::string error;
    ReadReply(
        body, [&succeeded](const Json::Value& reply) { succeeded = reply["Status"].asInt() == 1; }, error);
    return succeeded;
}
} // namespace server_replies
