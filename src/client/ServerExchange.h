#pragma once

#include "client/Client.h"
#include "client/Http.h"

#include <string>

// One blocking exchange of the client's online calls with a server: its status and its body.
struct ServerExchange
{
    int status = 0;
    bool hasBody = false;
    std::string body;

    // The body as the reply check takes it: null when none arrived.
    const char* Body() const { return hasBody ? body.c_str() : nullptr; }

    // A GET, with the header form of authentication for the user when one is given, ended early as the
    // limits say.
    static ServerExchange Get(const std::string& url, const SessionUser* user,
                              const web::ExchangeLimits& limits);
    // A multipart POST of the fields, likewise.
    static ServerExchange Post(const std::string& url, const FormFields& fields, const SessionUser* user,
                               const web::ExchangeLimits& limits);
};
