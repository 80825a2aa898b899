#pragma once

#include "client/RequestBroker.h"

#include <map>
#include <string>

namespace web
{
struct Request;
}

// A GET, or a multipart POST of form fields, whose result is the reply body as a new
// std::vector<unsigned char>. Web requests carry no credentials; API requests, built on them, add the
// logged-in user's.
class WebRequest : public RequestBroker::Request
{
public:
    WebRequest(std::string url, int listenerId, RequestListener* listener, int identifier);
    WebRequest(std::string url, std::map<std::string, std::string> formFields, int listenerId,
               RequestListener* listener, int identifier);
    ~WebRequest() override;

    RequestState Advance(RequestBroker& broker) override;
    void DiscardResult() override;

    const std::string& URL() const { return url; }

protected:
    // Judges the finished exchange (body null when none arrived); Finished only after queueing itself.
    virtual RequestState Complete(RequestBroker& broker, const char* body, int length, int status);
    virtual bool SendsCredentials() const { return false; }

private:
    bool Begin(RequestBroker& broker);

    bool post;
    std::string url;
    std::map<std::string, std::string> formFields;
    web::Request* http = nullptr;
};
