/*
 * Builds the request objects for profile, save and comment calls and hands them back as bare
 * pointers without waiting for a reply. An APIRequest gets an address and its own newly made
 * parser. The parser's Parse turns the reply text into a result behind a void pointer and its
 * FreeResult undoes that allocation, so the two must agree on the type. Save data needs no parser
 * and goes through a plain WebRequest.
 */
#include "client/Client.h"

#include "client/APIRequest.h"
#include "client/APIResultParser.h"
#include "client/SaveRecord.h"
#include "client/ServerReplies.h"
#include "client/UserInfo.h"
#include "client/WebRequest.h"
#include "platform/TextHelpers.h"

#include <map>

namespace
{
// Parsers whose result is one object of a type, made by a reply parser of the client.
template <typename Result, Result* (*ParseBody)(const std::string&)>
class ObjectParser : public APIResultParser
{
public:
    void* Parse(const std::string& body) override { return ParseBody(body); }
    // The cast back to Result is needed because a delete through a void pointer would not run the
    // destructor.
    void FreeResult(void* result) override { delete static_cast<Result*>(result); }
};
} // namespace

APIRequest* Client::GetUserInfoAsync(const std::string& userName)
{
    class UserInfoParser : public ObjectParser<UserInfo, server_replies::ParseUserInfo>
    {
    };
    return new APIRequest(MainUrl("/User.json?Name=" + UrlEncode(userName)), new UserInfoParser, 0, nullptr,
                          0);
}

APIRequest* Client::SaveUserInfoAsync(const UserInfo& info)
{
    class StatusParser : public APIResultParser
    {
    public:
        void* Parse(const std::string& body) override
        {
            // The result is only a verdict: the address of this static byte means success, null
            // means failure. FreeResult stays empty because static storage must not be deleted.
            static char savedToken;
            return server_replies::ParseStatus(body) ? &savedToken : nullptr;
        }
        void FreeResult(void*) override {}
    };
    std::map<std::string, std::string> fields = {{"Location", info.location}, {"Biography", info.biography}};
    return new APIRequest(MainUrl("/Profile.json"), std::move(fields), new StatusParser, 0, nullptr, 0);
}

APIRequest* Client::GetSaveAsync(int saveId, int date)
{
    class SaveInfoParser : public ObjectParser<SaveRecord, server_replies::ParseSaveInfo>
    {
    };
    return new APIRequest(SaveInfoUrl(saveId, date), new SaveInfoParser, 0, nullptr, 0);
}

APIRequest* Client::GetCommentsAsync(int saveId, int start, int count)
{
    class CommentsParser : public APIResultParser
    {
    public:
        // The parser keeps its own copy of the name, so Parse needs nothing from the Client.
        explicit CommentsParser(std::string botAccountName) : botAccountName(std::move(botAccountName)) {}
        void* Parse(const std::string& body) override
        {
            return server_replies::ParseComments(body, botAccountName);
        }
        void FreeResult(void* result) override { delete static_cast<std::vector<CommentRecord>*>(result); }

    private:
        std::string botAccountName;
    };
    return new APIRequest(CommentsUrl(saveId, start, count), new CommentsParser(BotAccountName()), 0, nullptr,
                          0);
}

WebRequest* Client::FetchSaveDataAsync(int saveId, int date)
{
    return new WebRequest(SaveDataUrl(saveId, date), 0, nullptr, 0);
}
