#pragma once

#include "client/CommentRecord.h"
#include "client/JsonInput.h"
#include "client/UserInfo.h"

#include <json/json.h>
#include <list>
#include <string>
#include <vector>

class SaveRecord;

// Readers of the servers' JSON replies, shared by the blocking calls and the asynchronous requests. A
// value of the wrong kind (a text where a number is expected, an array where an object is expected or
// the reverse) is an error; absent keys read as 0, false or empty.
namespace server_replies
{
// Parses the body and runs read on the reply (a const Json::Value&); false, with error set to "Could not
// read response: " and the reason, when the body is not JSON or read meets a value of the wrong kind.
template <typename Read> bool ReadReply(const std::string& body, Read read, std::string& error)
{
    static const char kCouldNotRead[] = "Could not read response: ";
    Json::Value parsed;
    if (!json_input::Parse(body, parsed, error))
    {
        error = kCouldNotRead + error;
        return false;
    }
    try
    {
        read(static_cast<const Json::Value&>(parsed));
        return true;
    }
    catch (const Json::Exception& exception)
    {
        error = kCouldNotRead + std::string(exception.what());
        return false;
    }
}

// The member as an array: an empty one when absent or null; throws Json::LogicError when it is not an array.
const Json::Value& ArrayMember(const Json::Value& object, const char* key);
// The texts of the "Tags" array in order; throws Json::Exception for wrong kinds.
std::list<std::string> ReadTags(const Json::Value& reply);
// A new record from a save information object, without a save; throws Json::Exception for wrong kinds.
SaveRecord* ReadSaveInfo(const Json::Value& info);

// The parsers of the asynchronous requests: null (false) when the body cannot be used. The caller owns
// what they return.
SaveRecord* ParseSaveInfo(const std::string& body);
UserInfo* ParseUserInfo(const std::string& body);
// Comments in reply order; an author whose formatted name is exactly the bot account's is marked with the
// colour code of bot comments.
std::vector<CommentRecord>* ParseComments(const std::string& body, const std::string& botAccountName);
// True when the reply's "Status" is 1.
bool ParseStatus(const std::string& body);
} // namespace server_replies
