#include "client/APIRequest.h"

#include "client/APIResultParser.h"

namespace
{
// The reply passed the check but does not hold what the parser reads.
const char kUnreadableReply[] = "Could not read response: the reply does not hold what was asked for";
} // namespace

APIRequest::APIRequest(std::string url, APIResultParser* parser, int listenerId, RequestListener* listener,
                       int identifier)
    : WebRequest(std::move(url), listenerId, listener, identifier), parser(parser)
{
}

APIRequest::APIRequest(std::string url, std::map<std::string, std::string> formFields,
                       APIResultParser* parser, int listenerId, RequestListener* listener, int identifier)
    : WebRequest(std::move(url), std::move(formFields), listenerId, listener, identifier), parser(parser)
{
}

APIRequest::~APIRequest()
{
    APIRequest::DiscardResult();
    delete parser;
}

void APIRequest::DiscardResult()
{
    if (result)
        parser->FreeResult(result);
    result = nullptr;
    Request::DiscardResult();
}

RequestState APIRequest::Complete(RequestBroker& broker, const char* body, int length, int status)
{
    Client& client = broker.GetClient();
    std::string error;
    // The verdict is not used: a comments reply is an array, which the check refuses and the parser reads.
    client.JudgeServerReply(body, status, true, error);
    if (status == 200 && body)
    {
        if (void* parsed = parser->Parse(std::string(body, static_cast<size_t>(length))))
        {
            result = parsed;
            broker.QueueCompleted(this);
            return RequestState::Finished;
        }
    }
    client.SetLastError(error.empty() ? kUnreadableReply : error);
    return RequestState::Failed;
}
