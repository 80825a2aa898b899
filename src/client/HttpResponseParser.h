#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace web
{
// Reads one HTTP/1.1 response byte by byte: the status line, the headers it needs (matched without regard
// to case), and a body delimited by Content-Length, by chunked encoding or by the end of the connection.
// Interim 1xx responses are skipped. Sizes are checked against fixed limits, so that no reply can make it
// hold more than about kMaxBodyBytes of body and kMaxFramingBytes of header and chunk lines.
class ResponseParser
{
public:
    static constexpr int kMaxBodyBytes = 64 * 1024 * 1024;
    static constexpr int kMaxLineBytes = 64 * 1024;
    static constexpr int kMaxFramingBytes = 4 * 1024 * 1024;

    // The codes the parser itself gives: no status line seen, and a reply that breaks the protocol.
    static constexpr int kNoStatus = 600;
    static constexpr int kMalformed = 603;

    // Forgets everything for the next exchange.
    void Reset();
    // Handles bytes in order until the response is complete; returns how many were used. Bytes after the
    // end of the response are not looked at.
    size_t Feed(const unsigned char* data, size_t length);
    // The server has closed the connection: a body delimited by the close is complete; anything else that
    // is not complete yet is a broken response.
    void ConnectionClosed();

    bool Done() const { return phase == Phase::Done; }
    // The HTTP status once a status line is read, kNoStatus before, kMalformed for a broken response.
    int Status() const { return status; }
    // True when the server asked to close the connection, or the body ran to the close.
    bool CloseSeen() const { return closeSeen; }
    // True once any byte of the response has arrived.
    bool AnyByteSeen() const { return anyByteSeen; }
    // The Content-Length of the response, 0 when it gave none.
    int ContentLength() const { return contentLength; }
    std::vector<unsigned char>& Body() { return body; }

private:
    enum class Phase
    {
        Headers,        // status line and header lines
        ChunkSize,      // the next line is a chunk-size line
        ChunkData,      // remaining bytes of a chunk
        ChunkDataEnd,   // the empty line behind a chunk's data
        Trailers,       // header lines behind the last chunk
        FixedBody,      // remaining bytes of a Content-Length body
        BodyUntilClose, // everything until the server closes
        Done,
    };

    void HandleLine();
    void HandleHeaderLine();
    void EndOfHeaders();
    void HandleChunkSizeLine();
    bool AppendBodyByte(unsigned char byte);
    void Fail();
    void Finish() { phase = Phase::Done; }

    Phase phase = Phase::Headers;
    int status = kNoStatus;
    bool closeSeen = false;
    bool anyByteSeen = false;
    bool chunked = false;
    bool hasContentLength = false;
    int contentLength = 0;
    int remaining = 0;
    int framingBytes = 0;
    std::string line;
    std::vector<unsigned char> body;
};
} // namespace web
