#pragma once

#include "client/WebRequest.h"

class APIResultParser;

// A call on the main server whose JSON reply its parser turns into the result. It sends the logged-in
// user's credentials; when it fails, the reply check's reason becomes the client's last error text.
class APIRequest : public WebRequest
{
public:
    // A GET; the request owns the parser.
    APIRequest(std::string url, APIResultParser* parser, int listenerId, RequestListener* listener,
               int identifier);
    // A multipart POST of the fields.
    APIRequest(std::string url, std::map<std::string, std::string> formFields, APIResultParser* parser,
               int listenerId, RequestListener* listener, int identifier);
    ~APIRequest() override;

    void DiscardResult() override;

protected:
    RequestState Complete(RequestBroker& broker, const char* body, int length, int status) override;
    bool SendsCredentials() const override { return true; }

private:
    APIResultParser* parser;
};
