/*
 * Wraps the C-style HTTP calls, which return a raw buffer and fill in a status and length, into a
 * value that owns its body. Both kinds of request lend out pointers into their arguments and
 * locals for the blocking call, then hand the buffer to one helper that copies and frees it.
 */
#include "client/ServerExchange.h"

#include "client/Http.h"

#include <cstdlib>

namespace
{
ServerExchange TakeReply(char* body, int status, int length)
{
    ServerExchange exchange;
    exchange.status = status;
    // Keeps an empty body apart from none at all, which the string alone could not show.
    exchange.hasBody = body != nullptr;
    if (body)
    {
        // Copying by length keeps any zero bytes within the body.
        exchange.body.assign(body, static_cast<size_t>(length));
        free(body);
    }
    return exchange;
}
} // namespace

ServerExchange ServerExchange::Get(const std::string& url, const SessionUser* user,
                                   const web::ExchangeLimits& limits)
{
    int status = 0, length = 0;
    char* body;
    if (user)
    {
        body = web::GetWithAuth(url.c_str(), FormatInt(user->ID).c_str(), nullptr, user->SessionID.c_str(),
                                &status, &length, limits);
    }
    else
    {
        body = web::Get(url.c_str(), &status, &length, limits);
    }
    return TakeReply(body, status, length);
}

ServerExchange ServerExchange::Post(const std::string& url, const FormFields& fields, const SessionUser* user,
                                    const web::ExchangeLimits& limits)
{
    std::vector<const char*> names, parts;
    std::vector<size_t> lengths;
    for (const auto& field : fields)
    {
        names.push_back(field.first.c_str());
        parts.push_back(field.second.data());
        lengths.push_back(field.second.size());
    }
    // No field count is passed, so the null marks the end of the names.
    names.push_back(nullptr);
    // Held in a local because the call below borrows its characters; a temporary inside the
    // conditional would be gone too early.
    std::string userId = user ? FormatInt(user->ID) : "";
    int status = 0, length = 0;
    char* body = web::PostMultipart(url.c_str(), names.data(), parts.data(), lengths.data(),
                                    user ? userId.c_str() : nullptr, nullptr,
                                    user ? user->SessionID.c_str() : nullptr, &status, &length, limits);
    return TakeReply(body, status, length);
}
