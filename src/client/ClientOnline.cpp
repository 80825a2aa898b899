/*
 * Carries out the calls that sign a user in or act for a signed-in user, and judges what the
 * server answers. Most actions only build an address and form fields and pass them to
 * AuthenticatedCall, which requires a login, adds the session key where marked, performs the
 * exchange and has CheckServerReply store the error text. Signing in is split into building the
 * fields, sending them and reading the reply, with SignIn running the three in order. Results come
 * back as ApiOk or ApiFailed, or as null from the tag calls, and the last error holds the reason.
 */
#include "client/Client.h"

#include "client/GameSave.h"
#include "client/Http.h"
#include "client/JsonInput.h"
#include "client/Md5.h"
#include "client/SaveRecord.h"
#include "client/ServerExchange.h"
#include "client/ServerReplies.h"
#include "platform/TextHelpers.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace
{
const char kNotAuthenticated[] = "Not authenticated";
const char kCouldNotRead[] = "Could not read response: ";

std::string HttpErrorText(long status)
{
    // The status may come from strtol and exceed an int. The message still shows the full number,
    // while the lookup of its text falls back to -1.
    int code = status >= INT_MIN && status <= INT_MAX ? static_cast<int>(status) : -1;
    return "HTTP Error " + std::to_string(status) + ": " + web::StatusText(code);
}

std::string Md5Text(const std::string& data)
{
    // An MD5 digest is 16 bytes, so 32 hexadecimal digits and the terminating zero need 33
    // characters.
    char text[33];
    md5::HexDigest(text, data.data(), static_cast<unsigned int>(data.size()));
    return text;
}

// Overwrites a text that held a secret before its memory is given back.
void Wipe(std::string& secret)
{
    // Writing through a volatile pointer keeps the compiler from dropping the stores as useless,
    // since the string is not read again. The length stays unchanged.
    volatile char* bytes = &secret[0];
    for (size_t i = 0; i < secret.size(); i++)
        bytes[i] = 0;
}
} // namespace

std::string Client::MainUrl(const std::string& pathAndQuery)
{
    return "http://" + MainServer() + pathAndQuery;
}

bool Client::RequireLogin(SessionUser& user)
{
    // The caller gets a copy of the session to use for the whole call. ID 0 means that nobody is
    // logged in.
    user = CurrentUser();
    if (user.ID == 0)
    {
        SetLastError(kNotAuthenticated);
        return false;
    }
    return true;
}

std::string Client::KeyQuery(const SessionUser& user)
{
    // Starts with "&", so it must follow an address that already has a query parameter.
    return "&Key=" + user.SessionKey;
}

ApiResult Client::CheckServerReply(const char* body, int status, bool expectJson)
{
    std::string error;
    ApiResult result = JudgeServerReply(body, status, expectJson, error);
    SetLastError(error);
    return result;
}

ApiResult Client::JudgeServerReply(const char* body, int status, bool expectJson, std::string& error)
{
    error.clear();
    // A null body passes only with a status other than 200 from here on, so the comparisons and
    // the parser below can rely on a body being there.
    if (status == 200 && !body)
    {
        status = 603;
    }
    // The server answers some successful actions with a redirect.
    if (status == 302)
    {
        return ApiOk;
    }
    if (status != 200)
    {
        error = HttpErrorText(status);
        return ApiFailed;
    }
    if (!expectJson)
    {
        // In a plain reply only the first two characters decide, so data may follow the "OK", as
        // PostSave expects. Otherwise the whole body becomes the error text.
        if (strncmp(body, "OK", 2) == 0)
        {
            return ApiOk;
        }
        error = body;
        return ApiFailed;
    }

    Json::Value parsed;
    std::string parseError;
    if (!json_input::Parse(body, parsed, parseError))
    {
        // The server can report an error as text inside a 200 reply. From "Error: 404" the 7
        // characters of the prefix are skipped and 404 is worded like a real HTTP status.
        if (strncmp(body, "Error: ", 7) == 0)
            error = HttpErrorText(strtol(body + 7, nullptr, 10));
        else
            error = kCouldNotRead + parseError;
        return ApiFailed;
    }
    // An empty object or array, null or a plain value carries no verdict of failure: the server sends
    // them for actions that succeeded. A non-empty array cannot say "Status" and fails below.
    if (parsed.size() == 0)
    {
        return ApiOk;
    }
    try
    {
        const Json::Value& reply = parsed;
        // A missing "Status" counts as 1, so an object with other members is a success. On a
        // non-empty array get throws, and the handler turns that into a failure.
        if (reply.get("Status", 1).asInt() == 1)
        {
            return ApiOk;
        }
        error = reply.get("Error", "Unspecified Error").asString();
    }
    catch (const Json::Exception& exception)
    {
        error = kCouldNotRead + std::string(exception.what());
    }
    return ApiFailed;
}

ApiResult Client::AuthenticatedCall(const std::string& pathAndQuery, const FormFields* fields,
                                    bool expectJson, std::string* reply)
{
    SetLastError("");
    SessionUser user;
    if (!RequireLogin(user))
    {
        return ApiFailed;
    }
    // The key goes into the address only where the server asks for it: the caller marks the place.
    std::string address = pathAndQuery;
    // With the key "abc", "/Browse/Report.json?ID=7{Key}" becomes
    // "/Browse/Report.json?ID=7&Key=abc". Only the first mark is replaced, and an address without
    // one is sent as it is.
    size_t keyMark = address.find("{Key}");
    if (keyMark != std::string::npos)
    {
        address.replace(keyMark, 5, KeyQuery(user));
    }
    // Form fields, even an empty set, make this a POST; a null pointer makes it a GET.
    ServerExchange exchange = fields ? ServerExchange::Post(MainUrl(address), *fields, &user, Limits())
                                     : ServerExchange::Get(MainUrl(address), &user, Limits());
    ApiResult result = CheckServerReply(exchange.Body(), exchange.status, expectJson);
    // The body is handed over even when the verdict is a failure, but not when the login check
    // above has already ended the call.
    if (reply)
    {
        *reply = exchange.body;
    }
    return result;
}

web::ExchangeLimits Client::Limits(const std::atomic<bool>* cancelled) const
{
    // Only the pointer to the flag is stored, so the flag must outlive the exchange that uses
    // these limits.
    return web::ExchangeLimits{exchangeDeadlineSeconds, cancelled};
}

ApiResult Client::SignIn(const std::string& userName, const std::string& password, SessionUser& user)
{
    return ReadSignInReply(SendSignIn(SignInUrl(), SignInFields(userName, password), Limits()), userName,
                           user);
}

ServerExchange Client::SendSignIn(const std::string& url, FormFields fields,
                                  const web::ExchangeLimits& limits)
{
    ServerExchange exchange = ServerExchange::Post(url, fields, nullptr, limits);
    // The fields were passed by value, so this wipes the function's own copy, and only after the
    // exchange has used it.
    for (auto& field : fields)
        Wipe(field.second);
    return exchange;
}

std::string Client::SignInUrl()
{
    return MainUrl("/Login.json");
}

FormFields Client::SignInFields(const std::string& userName, const std::string& password)
{
    // Only the name and this hash leave the program; the password and its digest are wiped here.
    std::string passwordDigest = Md5Text(password);
    // For the user "ann" the hashed text is "ann-" followed by the 32 digits of the password's
    // MD5. It contains that digest, so it is wiped as well.
    std::string hashInput = userName + "-" + passwordDigest;
    FormFields fields = {{"Username", userName}, {"Hash", Md5Text(hashInput)}};
    Wipe(passwordDigest);
    Wipe(hashInput);
    return fields;
}

ApiResult Client::ReadSignInReply(const ServerExchange& exchange, const std::string& userName,
                                  SessionUser& user)
{
    SetLastError("");
    // Cleared before the reply is judged, so a failed sign-in leaves ID 0, which the other calls
    // take as not logged in.
    user.ID = 0;
    user.Username.clear();
    user.SessionID.clear();
    user.SessionKey.clear();
    if (CheckServerReply(exchange.Body(), exchange.status, true) != ApiOk)
    {
        return ApiFailed;
    }

    std::string error;
    bool read = server_replies::ReadReply(
        exchange.body,
        [&](const Json::Value& reply)
        {
            // All values are read into locals before user is touched. A member of the wrong type
            // makes the conversion throw, and user then keeps its cleared identity instead of a
            // half-filled one.
            int userId = reply["UserID"].asInt();
            std::string sessionId = reply["SessionID"].asString();
            std::string sessionKey = reply["SessionKey"].asString();
            std::string elevation = reply["Elevation"].asString();
            AnnounceNotifications(reply);
            user.ID = userId;
            user.Username = userName;
            user.SessionID = sessionId;
            user.SessionKey = sessionKey;
            user.Elevation = SessionUser::ElevationFromName(elevation);
        },
        error);
    if (!read)
    {
        SetLastError(error);
        return ApiFailed;
    }
    return ApiOk;
}

ApiResult Client::Vote(int saveId, int direction)
{
    // Only 1 votes up; every other direction, 0 included, is sent as "Down".
    FormFields fields = {{"ID", FormatInt(saveId)}, {"Action", direction == 1 ? "Up" : "Down"}};
    return AuthenticatedCall("/Vote.api", &fields, false);
}

ApiResult Client::PostComment(int saveId, const std::string& comment)
{
    FormFields fields = {{"Comment", comment}};
    return AuthenticatedCall("/Browse/Comments.json?ID=" + FormatInt(saveId), &fields, true);
}

ApiResult Client::SendReport(int saveId, const std::string& reason)
{
    FormFields fields = {{"Reason", reason}};
    return AuthenticatedCall("/Browse/Report.json?ID=" + FormatInt(saveId) + "{Key}", &fields, true);
}

ApiResult Client::SetSavePublished(int saveId)
{
    // The value is a single zero byte. It is built by count because a "\0" literal would be read
    // as an empty C string.
    FormFields fields = {{"ActionPublish", std::string(1, '\0')}};
    return AuthenticatedCall("/Browse/View.json?ID=" + FormatInt(saveId) + "{Key}", &fields, true);
}

ApiResult Client::SetFavourite(int saveId, bool favourite)
{
    // Both directions use the same address: adding is the default, and "&Mode=Remove" after the
    // key turns it into removal.
    return AuthenticatedCall("/Browse/Favourite.json?ID=" + FormatInt(saveId) + "{Key}" +
                                 (favourite ? "" : "&Mode=Remove"),
                             nullptr, true);
}

ApiResult Client::DeleteOnlineSave(int saveId)
{
    return AuthenticatedCall("/Browse/Delete.json?ID=" + FormatInt(saveId) + "&Mode=Delete{Key}", nullptr,
                             true);
}

ApiResult Client::SetSaveUnpublished(int saveId)
{
    return AuthenticatedCall("/Browse/Delete.json?ID=" + FormatInt(saveId) + "&Mode=Unpublish{Key}", nullptr,
                             true);
}

std::list<std::string>* Client::AddSaveTag(int saveId, const std::string& tag)
{
    return EditTag("add", saveId, tag);
}

std::list<std::string>* Client::RemoveSaveTag(int saveId, const std::string& tag)
{
    return EditTag("delete", saveId, tag);
}

std::list<std::string>* Client::EditTag(const char* operation, int saveId, const std::string& tag)
{
    std::string body;
    if (AuthenticatedCall(std::string("/Browse/EditTag.json?Op=") + operation + "&ID=" + FormatInt(saveId) +
                              "&Tag=" + UrlEncode(tag) + "{Key}",
                          nullptr, true, &body) != ApiOk)
    {
        return nullptr;
    }
    // Stays null if the reply holds no readable tag list. Otherwise the caller owns the list and
    // must delete it.
    std::list<std::string>* tags = nullptr;
    std::string error;
    if (!server_replies::ReadReply(
            body,
            [&tags](const Json::Value& reply)
            { tags = new std::list<std::string>(server_replies::ReadTags(reply)); },
            error))
    {
        SetLastError(error);
    }
    return tags;
}

ApiResult Client::PostSave(SaveRecord& record)
{
    SetLastError("");
    SessionUser user;
    // AuthenticatedCall checks the login again, but testing it here ends the call before the
    // record's ID is reset and the save is serialized.
    if (!RequireLogin(user))
    {
        return ApiFailed;
    }
    if (!record.GetGameSave())
    {
        SetLastError("Empty game save");
        return ApiFailed;
    }
    // The record gives up its old ID before the upload and gets a new one only at the end, so a
    // failure from here on leaves it at 0.
    record.SetId(0);
    std::vector<unsigned char> bytes = record.GetGameSave()->ToByteVector();
    if (bytes.empty())
    {
        SetLastError("Cannot upload game save");
        return ApiFailed;
    }
    // The save is binary and may contain zero bytes; building the string from a range of iterators
    // keeps them all.
    FormFields fields = {{"Name", record.GetName()},
                         {"Description", record.GetDescription()},
                         {"Data:save.bin", std::string(bytes.begin(), bytes.end())},
                         {"Publish", record.GetPublished() ? "Public" : "Private"}};
    std::string reply;
    if (AuthenticatedCall("/Save.api", &fields, false, &reply) != ApiOk)
    {
        return ApiFailed;
    }
    // A reply "OK 1234" yields 1234 from its fourth character on. The size test guards substr,
    // which throws when the start lies beyond the end, so a bare "OK" gives 0 and is reported as a
    // missing ID.
    int saveId = reply.size() >= 3 ? ParseInt(reply.substr(3)) : 0;
    if (saveId == 0)
    {
        SetLastError("Server did not return Save ID");
        return ApiFailed;
    }
    record.SetId(saveId);
    return ApiOk;
}
