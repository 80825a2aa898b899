/*
 * Maps a numeric status to a short English text by searching a constant table. The table holds the
 * codes a server can send and, from 600 up, the client's own outcomes, so a caller can show either
 * kind through the same call. StatusText keeps no state and changes nothing.
 */
#include "client/Http.h"

namespace web
{
namespace
{
struct StatusName
{
    int code;
    const char* text;
};

// The search does not depend on the order of the rows, but if a code appeared twice the first row
// would win. The rows for 600 and 603 describe ResponseParser::kNoStatus and kMalformed, so they
// have to change together with those constants.
const StatusName kStatusNames[] = {
    {0, "Status code 0 (bug?)"},
    {100, "Continue"},
    {101, "Switching Protocols"},
    {102, "Processing"},
    {200, "OK"},
    {201, "Created"},
    {202, "Accepted"},
    {203, "Non-Authoritative Information"},
    {204, "No Content"},
    {205, "Reset Content"},
    {206, "Partial Content"},
    {207, "Multi-Status"},
    {300, "Multiple Choices"},
    {301, "Moved Permanently"},
    {302, "Found"},
    {303, "See Other"},
    {304, "Not Modified"},
    {305, "Use Proxy"},
    {306, "Switch Proxy"},
    {307, "Temporary Redirect"},
    {400, "Bad Request"},
    {401, "Unauthorized"},
    {402, "Payment Required"},
    {403, "Forbidden"},
    {404, "Not Found"},
    {405, "Method Not Allowed"},
    {406, "Not Acceptable"},
    {407, "Proxy Authentication Required"},
    {408, "Request Timeout"},
    {409, "Conflict"},
    {410, "Gone"},
    {411, "Length Required"},
    {412, "Precondition Failed"},
    {413, "Request Entity Too Large"},
    {414, "Request URI Too Long"},
    {415, "Unsupported Media Type"},
    {416, "Requested Range Not Satisfiable"},
    {417, "Expectation Failed"},
    {418, "I'm a teapot"},
    {422, "Unprocessable Entity"},
    {423, "Locked"},
    {424, "Failed Dependency"},
    {425, "Unordered Collection"},
    {426, "Upgrade Required"},
    {444, "No Response"},
    {450, "Blocked by Windows Parental Controls"},
    {499, "Client Closed Request"},
    {500, "Internal Server Error"},
    {501, "Not Implemented"},
    {502, "Bad Gateway"},
    {503, "Service Unavailable"},
    {504, "Gateway Timeout"},
    {505, "HTTP Version Not Supported"},
    {506, "Variant Also Negotiates"},
    {507, "Insufficient Storage"},
    {509, "Bandwidth Limit Exceeded"},
    {510, "Not Extended"},
    {600, "Internal Client Error"},
    {601, "Unsupported Protocol"},
    {602, "Server Not Found"},
    {603, "Malformed Response"},
    {604, "Network Not Available"},
    {605, "Request Timed Out"},
};
} // namespace

// The result is never null and points to a string literal, so it stays valid for the whole run and
// must not be freed.
const char* StatusText(int code)
{
    for (const StatusName& name : kStatusNames)
    {
        if (name.code == code)
            return name.text;
    }
    // Servers may send codes outside the table, such as 299, and these end here.
    return "Unknown Status Code";
}
} // namespace web
