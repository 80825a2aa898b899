#pragma once

#include "client/HttpResponseParser.h"

#include <ctime>
#include <netinet/in.h>
#include <string>
#include <vector>

namespace web
{
// One HTTP/1.1 exchange and, for keep-alive use, the connection that outlives it. Made by
// web::BeginRequest, advanced by its owner with web::PollRequest, ended by web::FinishRequest and, when
// kept alive, web::CloseRequest. Only its owner's thread touches it.
struct Request
{
    enum State
    {
        Resolve = 0,
        StartConnect = 1,
        Connecting = 2,
        Compose = 3,
        Sending = 4,
        Receiving = 5,
        Done = 6,
    };

    int state = Resolve;
    // Set when the exchange begins and whenever it makes progress; the idle time-out reads it.
    time_t lastProgress = 0;
    // 0: the request asks the server to close and web::FinishRequest frees the record.
    int keepAlive = 0;
    // 600 until a status line arrives; then the server's status, or one of the module's failure codes.
    int status = 600;
    // The target's host, with ":" and the port when the URL gave one.
    std::string host;
    // The path (at least "/"); through a proxy, the whole URL.
    std::string path;
    std::string extraHeaders;
    // A header or the URL held a byte that would break the request text: the exchange fails unsent.
    bool rejected = false;
    // The POST body; empty means GET.
    std::vector<char> requestBody;
    sockaddr_in serverAddress{};
    // The composed request text, kept until the exchange ends so that it can be sent again once on a
    // fresh connection when a kept connection turns out to be closed.
    std::vector<char> sendBuffer;
    size_t bytesSent = 0;
    ResponseParser response;
    int socket = -1;
    // The host the open socket was connected for.
    std::string connectedHost;
    // The exchange runs on a connection kept from an earlier one.
    bool reusedConnection = false;
    // web::FinishRequest has handed out this exchange's body.
    bool finished = false;
};
} // namespace web
