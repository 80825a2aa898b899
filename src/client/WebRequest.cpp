/*
 * Carries one HTTP exchange through repeated Advance calls. The first call starts it, later calls
 * poll without finishing, and the call that finds it done collects the body and lets Complete
 * decide the outcome. The http handle marks the stage: it is null before the start and again once
 * the exchange is finished.
 */
#include "client/WebRequest.h"

#include "client/Http.h"

#include <cstdlib>
#include <vector>

WebRequest::WebRequest(std::string url, int listenerId, RequestListener* listener, int identifier)
    : Request(RequestBroker::Api, listenerId, listener, identifier), post(false), url(std::move(url))
{
}

WebRequest::WebRequest(std::string url, std::map<std::string, std::string> formFields, int listenerId,
                       RequestListener* listener, int identifier)
    : Request(RequestBroker::Api, listenerId, listener, identifier), post(true), url(std::move(url)),
      formFields(std::move(formFields))
{
}

WebRequest::~WebRequest()
{
    // A handle is left here only if the exchange was started and never collected, so it is ended
    // before it is closed.
    if (http)
    {
        web::ForceDone(http);
        web::CloseRequest(http);
    }
    WebRequest::DiscardResult();
}

void WebRequest::DiscardResult()
{
    delete static_cast<std::vector<unsigned char>*>(result);
    result = nullptr;
    Request::DiscardResult();
}

RequestState WebRequest::Advance(RequestBroker& broker)
{
    if (!http)
        return Begin(broker) ? RequestState::Running : RequestState::Failed;
    if (!web::PollRequest(http))
        return RequestState::Running;
    int status = 0, length = 0;
    char* body = web::FinishRequest(http, &status, &length);
    // Cleared at once, so that the destructor does not close a handle that has already been
    // finished.
    http = nullptr;
    RequestState state;
    // The body is freed on both paths, even when an override of Complete throws; Complete must
    // therefore copy whatever it wants to keep.
    try
    {
        state = Complete(broker, body, length, status);
    }
    catch (...)
    {
        free(body);
        throw;
    }
    free(body);
    return state;
}

bool WebRequest::Begin(RequestBroker& broker)
{
    SessionUser user;
    // Without credentials user stays default-constructed, and the checks of user.ID below decide
    // whether a user and session are sent.
    if (SendsCredentials())
        user = broker.GetClient().CurrentUser();
    std::string userId = FormatInt(user.ID);
    if (post)
    {
        // These arrays only point into formFields, which outlives the call. Values travel with
        // explicit lengths, as they may contain zero bytes.
        std::vector<const char*> names, values;
        std::vector<int> lengths;
        for (const auto& field : formFields)
        {
            names.push_back(field.first.c_str());
            values.push_back(field.second.data());
            lengths.push_back(static_cast<int>(field.second.size()));
        }
        // The null name ends the list, since no count is passed.
        names.push_back(nullptr);
        http = web::BeginMultipartPost(url.c_str(), names.data(), values.data(), lengths.data(),
                                       user.ID ? userId.c_str() : nullptr, nullptr,
                                       user.ID ? user.SessionID.c_str() : nullptr);
        // No boundary fits the values.
        return http != nullptr;
    }
    http = web::BeginRequest(nullptr, url.c_str(), nullptr, 0, 0);
    if (user.ID)
        web::AddAuthHeaders(http, userId.c_str(), nullptr, user.SessionID.c_str());
    return true;
}

RequestState WebRequest::Complete(RequestBroker& broker, const char* body, int length, int status)
{
    // Only status 200 with a body succeeds; a non-null body of length 0 still finishes, with an
    // empty vector.
    if (status != 200 || !body)
        return RequestState::Failed;
    result = new std::vector<unsigned char>(body, body + length);
    broker.QueueCompleted(this);
    return RequestState::Finished;
}
