/*
 * Fetches save lists, tags, save details and save files with blocking calls, and builds addresses
 * that the asynchronous requests use as well. A fetch clears the last error, performs one
 * ServerExchange and turns the body into objects or bytes that the caller then owns. The two
 * listing calls return a list even on failure, so the last error has to be checked, while
 * FetchSaveInfo and FetchSaveData return null. Browsing and save details carry the session of a
 * logged-in user; tags and save data go without one.
 */
#include "client/Client.h"

#include "client/Http.h"
#include "client/SaveRecord.h"
#include "client/ServerExchange.h"
#include "client/ServerReplies.h"
#include "platform/TextHelpers.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{
// The user whose header form of authentication goes with a reading call: the logged-in one, or none.
const SessionUser* LoggedIn(const SessionUser& user)
{
    // ID 0 stands for nobody logged in. The pointer refers to the caller's object, so callers keep
    // their local copy from CurrentUser alive until the exchange is over.
    return user.ID != 0 ? &user : nullptr;
}

std::string DateSuffix(const char* separator, int date)
{
    // Date 0 adds nothing. For save 12 and date 34 the separator "&Date=" gives "ID=12&Date=34" in
    // the details address, and "_" gives "12_34.cgs" in the data address.
    return date != 0 ? separator + FormatInt(date) : "";
}
} // namespace

std::vector<SaveRecord*>* Client::BrowseSaves(int start, int count, const std::string& query,
                                              const std::string& sort, const std::string& category,
                                              int& total)
{
    SetLastError("");
    // Zeroed before the exchange, so a failed request leaves the caller with 0 and not with a
    // value from an earlier call.
    total = 0;
    std::unique_ptr<std::vector<SaveRecord*>> saves(new std::vector<SaveRecord*>());
    std::string address = "/Browse.json?Start=" + FormatInt(start) + "&Count=" + FormatInt(count);
    if (!query.empty() || !sort.empty())
    {
        address += "&Search_Query=" + UrlEncode(query);
        // Only "date" becomes a search term; other sort values add none. With the query "fire" the
        // search text before encoding is "fire sort:date", and with an empty query it is
        // "sort:date" without the leading space.
        if (sort == "date")
        {
            address += (query.empty() ? "" : UrlEncode(" ")) + UrlEncode("sort:") + UrlEncode(sort);
        }
    }
    if (!category.empty())
    {
        address += "&Category=" + UrlEncode(category);
    }
    SessionUser user = CurrentUser();
    ServerExchange exchange = ServerExchange::Get(MainUrl(address), LoggedIn(user), Limits());
    // Called for the last error it sets; the verdict is not used. A 200 reply with a body goes on
    // to the parsing below either way.
    CheckServerReply(exchange.Body(), exchange.status, true);
    if (exchange.status != 200 || !exchange.hasBody)
    {
        return saves.release();
    }
    std::string error;
    if (!server_replies::ReadReply(
            exchange.body,
            [&](const Json::Value& reply)
            {
                total = reply["Count"].asInt();
                for (const Json::Value& entry : server_replies::ArrayMember(reply, "Saves"))
                {
                    // The unique_ptr frees the record if reading one of the later members throws
                    // before the list has taken it over.
                    std::unique_ptr<SaveRecord> save(new SaveRecord(
                        entry["ID"].asInt(), entry["Date"].asInt(), entry["ScoreUp"].asInt(),
                        entry["ScoreDown"].asInt(), entry["Username"].asString(), entry["Name"].asString()));
                    save->SetVersion(entry["Version"].asInt());
                    save->SetPublished(entry["Published"].asBool());
                    saves->push_back(save.release());
                }
            },
            error))
    {
        SetLastError(error);
    }
    return saves.release();
}

std::vector<TagCount>* Client::ListTags(int start, int count, const std::string& query, int& total)
{
    SetLastError("");
    total = 0;
    std::unique_ptr<std::vector<TagCount>> tags(new std::vector<TagCount>());
    std::string address = "/Browse/Tags.json?Start=" + FormatInt(start) + "&Count=" + FormatInt(count);
    if (!query.empty())
    {
        address += "&Search_Query=" + UrlEncode(query);
    }
    ServerExchange exchange = ServerExchange::Get(MainUrl(address), nullptr, Limits());
    if (exchange.status != 200 || !exchange.hasBody)
    {
        SetLastError(web::StatusText(exchange.status));
        return tags.release();
    }
    std::string error;
    if (!server_replies::ReadReply(
            exchange.body,
            [&](const Json::Value& reply)
            {
                total = reply["TagTotal"].asInt();
                for (const Json::Value& entry : server_replies::ArrayMember(reply, "Tags"))
                {
                    std::string tag = entry["Tag"].asString();
                    tags->emplace_back(tag, entry["Count"].asInt());
                }
            },
            error))
    {
        SetLastError(error);
    }
    return tags.release();
}

SaveRecord* Client::FetchSaveInfo(int saveId, int date)
{
    SetLastError("");
    SessionUser user = CurrentUser();
    ServerExchange exchange = ServerExchange::Get(SaveInfoUrl(saveId, date), LoggedIn(user), Limits());
    if (exchange.status != 200 || !exchange.hasBody)
    {
        SetLastError(web::StatusText(exchange.status));
        return nullptr;
    }
    // Stays null when the reply cannot be read as a save; the last error then holds the reason.
    SaveRecord* record = nullptr;
    std::string error;
    if (!server_replies::ReadReply(
            exchange.body,
            [&record](const Json::Value& reply) { record = server_replies::ReadSaveInfo(reply); }, error))
    {
        SetLastError(error);
    }
    return record;
}

std::string Client::SaveInfoUrl(int saveId, int date)
{
    return MainUrl("/Browse/View.json?ID=" + FormatInt(saveId) + DateSuffix("&Date=", date));
}

std::string Client::CommentsUrl(int saveId, int start, int count)
{
    return MainUrl("/Browse/Comments.json?ID=" + FormatInt(saveId) + "&Start=" + FormatInt(start) +
                   "&Count=" + FormatInt(count));
}

std::string Client::SaveDataUrl(int saveId, int date)
{
    return "http://" + StaticServer() + "/" + FormatInt(saveId) + DateSuffix("_", date) + ".cgs";
}

unsigned char* Client::FetchSaveData(int saveId, int date, int& length)
{
    SetLastError("");
    length = 0;
    ServerExchange exchange = ServerExchange::Get(SaveDataUrl(saveId, date), nullptr, Limits());
    if (exchange.status != 200 || !exchange.hasBody)
    {
        // Turns the failure into error text. A status of 200 without a body also lands here and is
        // reported as 603.
        CheckServerReply(exchange.Body(), exchange.status, false);
        return nullptr;
    }
    // The buffer comes from malloc, so whoever receives it must release it with free and not with
    // delete.
    unsigned char* data = static_cast<unsigned char*>(malloc(exchange.body.size()));
    memcpy(data, exchange.body.data(), exchange.body.size());
    length = static_cast<int>(exchange.body.size());
    return data;
}

std::vector<unsigned char> Client::FetchSaveBytes(int saveId, int date)
{
    int length = 0;
    unsigned char* data = FetchSaveData(saveId, date, length);
    // After a failed fetch data is null and length is 0, which makes an empty vector here, and
    // free accepts the null pointer.
    std::vector<unsigned char> bytes(data, data + length);
    free(data);
    return bytes;
}
