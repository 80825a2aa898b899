/*
 * Turns the bytes of one HTTP response into a status and a body, as a state machine driven by
 * phase. Feed appends body bytes directly and gathers the rest into line, which HandleLine passes
 * on by phase at each line feed. Header lines record how the body is framed, and the empty line
 * behind them lets EndOfHeaders choose the next phase. A breach of the format or of a limit goes
 * through Fail, and once phase is Done nothing more is read until Reset. Feed cannot see the
 * connection end, so the owner reports it through ConnectionClosed.
 */
#include "client/HttpResponseParser.h"

#include <cctype>
#include <cstring>

namespace web
{
namespace
{
bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The header's value with the blanks around it removed, when the line is a header of that name (the name
// written with its colon, compared without regard to case).
bool HeaderValue(const std::string& line, const char* nameWithColon, std::string& value)
{
    size_t nameLength = strlen(nameWithColon);
    if (line.size() < nameLength || strncasecmp(line.c_str(), nameWithColon, nameLength) != 0)
    {
        return false;
    }
    // For "Content-Length: 42 " begin moves from 15 to 16 and end from 19 to 18, leaving "42"; a
    // value of blanks alone becomes empty.
    size_t begin = nameLength;
    size_t end = line.size();
    while (begin < end && IsBlank(line[begin]))
    {
        begin++;
    }
    while (end > begin && IsBlank(line[end - 1]))
    {
        end--;
    }
    value = line.substr(begin, end - begin);
    return true;
}

// A number of the given base that covers the whole text and does not pass the limit; false otherwise.
bool ParseBoundedNumber(const std::string& text, int base, int limit, int& number)
{
    if (text.empty())
    {
        return false;
    }
    long long value = 0;
    for (char c : text)
    {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        value = value * base + digit;
        // Checking after each digit keeps value within limit before the next multiplication, so a
        // long run of digits cannot overflow it: with limit 999, "1000" is refused at its fourth
        // digit.
        if (value > limit)
        {
            return false;
        }
    }
    number = static_cast<int>(value);
    return true;
}

bool StatusHasNoBody(int status)
{
    return status == 204 || status == 304;
}
} // namespace

// Assigning a fresh object restores the initialisers in the class, so a new field needs no line
// here.
void ResponseParser::Reset()
{
    *this = ResponseParser();
}

size_t ResponseParser::Feed(const unsigned char* data, size_t length)
{
    size_t used = 0;
    while (used < length && phase != Phase::Done)
    {
        unsigned char byte = data[used++];
        anyByteSeen = true;
        if (phase == Phase::ChunkData || phase == Phase::FixedBody || phase == Phase::BodyUntilClose)
        {
            if (!AppendBodyByte(byte))
            {
                break;
            }
            // remaining is above 0 whenever a counted phase begins, as EndOfHeaders and
            // HandleChunkSizeLine deal with a size of 0 themselves; otherwise this countdown would
            // miss the end.
            if (phase != Phase::BodyUntilClose && --remaining == 0)
            {
                if (phase == Phase::FixedBody)
                    Finish();
                else
                    phase = Phase::ChunkDataEnd;
            }
            continue;
        }
        // The count includes line ends and runs over the whole response, so endless short headers
        // or tiny chunks are stopped too.
        if (++framingBytes > kMaxFramingBytes)
        {
            Fail();
            break;
        }
        if (byte == '\n')
        {
            HandleLine();
            line.clear();
        }
        else if (byte != '\r')
        {
            if (line.size() >= static_cast<size_t>(kMaxLineBytes))
            {
                Fail();
                break;
            }
            line.push_back(static_cast<char>(byte));
        }
    }
    return used;
}

void ResponseParser::ConnectionClosed()
{
    if (phase == Phase::BodyUntilClose)
    {
        closeSeen = true;
        Finish();
    }
    else if (phase != Phase::Done)
    {
        Fail();
    }
}

void ResponseParser::HandleLine()
{
    switch (phase)
    {
    case Phase::Headers:
    case Phase::Trailers:
        HandleHeaderLine();
        break;
    case Phase::ChunkSize:
        HandleChunkSizeLine();
        break;
    case Phase::ChunkDataEnd:
        if (line.empty())
            phase = Phase::ChunkSize;
        else
            Fail();
        break;
    default:
        break;
    }
}

void ResponseParser::HandleHeaderLine()
{
    if (line.empty())
    {
        if (phase == Phase::Trailers)
            Finish();
        else
            EndOfHeaders();
        return;
    }
    if (phase == Phase::Trailers)
    {
        return;
    }
    std::string value;
    if (line.compare(0, 5, "HTTP/") == 0)
    {
        // A new status line starts a new response: an interim one's headers do not carry over.
        size_t blank = line.find(' ');
        // In "HTTP/1.1 200 OK" blank is 8 and digitsEnd 12, which gives "200"; with no reason
        // phrase the digits run to the end of the line.
        size_t digitsEnd = blank == std::string::npos ? blank : line.find(' ', blank + 1);
        int code;
        if (blank == std::string::npos ||
            !ParseBoundedNumber(line.substr(blank + 1, digitsEnd == std::string::npos
                                                           ? std::string::npos
                                                           : digitsEnd - blank - 1),
                                10, 999, code))
        {
            Fail();
            return;
        }
        status = code;
        chunked = false;
        hasContentLength = false;
        contentLength = 0;
        closeSeen = false;
    }
    else if (HeaderValue(line, "Content-Length:", value))
    {
        if (!ParseBoundedNumber(value, 10, kMaxBodyBytes, contentLength))
        {
            Fail();
            return;
        }
        hasContentLength = true;
    }
    else if (HeaderValue(line, "Transfer-Encoding:", value))
    {
        chunked = strcasecmp(value.c_str(), "chunked") == 0;
    }
    else if (HeaderValue(line, "Connection:", value))
    {
        if (strcasecmp(value.c_str(), "close") == 0)
        {
            closeSeen = true;
        }
    }
}

void ResponseParser::EndOfHeaders()
{
    if (status >= 100 && status < 200)
    {
        // phase stays Headers, so the status line that follows an interim response is read next.
        return;
    }
    if (status == kNoStatus || StatusHasNoBody(status))
    {
        Finish();
    }
    else if (chunked)
    {
        // Chunked framing is tested first, so a Content-Length sent beside it does not delimit the
        // body.
        phase = Phase::ChunkSize;
    }
    else if (hasContentLength)
    {
        remaining = contentLength;
        if (remaining == 0)
            Finish();
        else
            phase = Phase::FixedBody;
    }
    else
    {
        phase = Phase::BodyUntilClose;
    }
}

void ResponseParser::HandleChunkSizeLine()
{
    // "1a;name=x" is cut to "1a", a chunk of 26 bytes; without a semicolon the whole line is kept.
    std::string sizeText = line.substr(0, line.find(';'));
    while (!sizeText.empty() && IsBlank(sizeText.back()))
    {
        sizeText.pop_back();
    }
    int chunkSize;
    if (!ParseBoundedNumber(sizeText, 16, kMaxBodyBytes, chunkSize))
    {
        Fail();
        return;
    }
    if (chunkSize == 0)
    {
        phase = Phase::Trailers;
        return;
    }
    remaining = chunkSize;
    phase = Phase::ChunkData;
}

bool ResponseParser::AppendBodyByte(unsigned char byte)
{
    // The chunk-size check bounds one chunk only; this one bounds their sum and a body that runs
    // to the close.
    if (body.size() >= static_cast<size_t>(kMaxBodyBytes))
    {
        Fail();
        return false;
    }
    if (body.capacity() == body.size())
    {
        body.reserve(body.capacity() < 256 ? 256 : body.capacity() * 2);
    }
    body.push_back(byte);
    return true;
}

// Replaces whatever status the server sent and sets closeSeen, because after a broken reply the
// start of a next response in the stream is unknown.
void ResponseParser::Fail()
{
    status = kMalformed;
    closeSeen = true;
    Finish();
}
} // namespace web
