#include "client/HttpResponseParser.h"

#include <cstddef>
#include <cstdint>

// Replies come from any server or proxy on the way. The input is fed in pieces whose sizes come from its
// first byte, so that every split of a line or a chunk across reads is tried, then the connection closes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
    {
        return 0;
    }
    size_t piece = 1 + data[0] % 17;
    web::ResponseParser parser;
    for (size_t at = 1; at < size && !parser.Done(); at += piece)
    {
        size_t length = size - at < piece ? size - at : piece;
        size_t used = parser.Feed(data + at, length);
        if (used > length || (used < length && !parser.Done()))
        {
            __builtin_trap();
        }
    }
    parser.ConnectionClosed();
    if (!parser.Done() || parser.Body().size() > static_cast<size_t>(web::ResponseParser::kMaxBodyBytes))
    {
        __builtin_trap();
    }
    return 0;
}
