/*
 * Builds multipart form posts and the authentication headers that go with them. Field lists and
 * maps are first turned into parts that point into the caller's data; a boundary found in none of
 * the values is then grown, and the body is written around it. BeginMultipart joins these steps,
 * starts the request and adds its headers before anything is polled. Users of the map functions do
 * the steps themselves and must use the same boundary for the body and the content type.
 */
#include "client/Http.h"

#include "client/Md5.h"

#include <climits>
#include <cstring>
#include <vector>

namespace web
{
namespace
{
// Characters a boundary is made of, in the order that breaks ties between equal counts.
const char kBoundaryCharacters[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// Must match the characters above: 10 digits and twice 26 letters.
constexpr int kBoundaryCharacterCount = 62;
// Holds for the list form only; FindBoundary grows its boundary without a limit.
constexpr size_t kMaxListBoundaryLength = 31;

// One form field. The data is borrowed, not copied, and may hold zero bytes, so the caller's
// arrays or map must outlive the part.
struct FormPart
{
    std::string name;
    const char* data;
    size_t length;
};

// Gives the position in kBoundaryCharacters: '0' is 0, 'C' is 12, 'a' is 36. Other bytes give -1
// and are not counted, as they cannot extend a boundary.
int BoundaryCharacterIndex(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'Z')
        return 10 + c - 'A';
    if (c >= 'a' && c <= 'z')
        return 36 + c - 'a';
    return -1;
}

// Grows the boundary one character at a time, each the rarest follower of the boundary so far in the
// parts, until one occurs nowhere. False when that would take the boundary past maxLength.
bool GrowBoundary(const std::vector<FormPart>& parts, std::string& boundary, size_t maxLength)
{
    while (true)
    {
        size_t counts[kBoundaryCharacterCount] = {};
        size_t n = boundary.size();
        for (const FormPart& part : parts)
        {
            // The bound leaves room for a follower: a match at the very end of a part has none and
            // adds nothing. With an empty boundary each character of the part is counted.
            for (size_t i = 0; i + n < part.length; i++)
            {
                if (n == 0 || memcmp(part.data + i, boundary.data(), n) == 0)
                {
                    int index = BoundaryCharacterIndex(static_cast<unsigned char>(part.data[i + n]));
                    if (index >= 0)
                        counts[index]++;
                }
            }
        }
        int rarest = 0;
        for (int i = 1; i < kBoundaryCharacterCount; i++)
        {
            // The strict comparison keeps the earlier character on a tie. For a single part "0123"
            // and an empty boundary, '4' is the first with count 0, and the boundary is "4".
            if (counts[i] < counts[rarest])
                rarest = i;
        }
        boundary.push_back(kBoundaryCharacters[rarest]);
        // A count of 0 means the old boundary is nowhere followed by this character, so the
        // extended one occurs in no part.
        if (counts[rarest] == 0)
        {
            return true;
        }
        // Tested after the zero count, so a boundary of exactly maxLength characters is still
        // accepted.
        if (boundary.size() >= maxLength)
        {
            return false;
        }
    }
}

std::string BuildBody(const std::vector<FormPart>& parts, const std::string& boundary)
{
    // Only a reservation to avoid regrowing the string: 128 covers the fixed text around one part,
    // 8 that of the closing line.
    size_t size = boundary.size() + 8;
    for (const FormPart& part : parts)
    {
        size += part.name.size() + part.length + boundary.size() + 128;
    }
    std::string body;
    body.reserve(size);
    for (const FormPart& part : parts)
    {
        body += "--" + boundary + "\r\nContent-transfer-encoding: binary\r\n";
        // Only the first colon splits: "file:a.bin" gives the field "file" with file name "a.bin".
        size_t colon = part.name.find(':');
        if (colon == std::string::npos)
        {
            body += "content-disposition: form-data; name=\"" + part.name + "\"\r\n\r\n";
        }
        else
        {
            body += "content-disposition: form-data; name=\"" + part.name.substr(0, colon) +
                    "\"; filename=\"" + part.name.substr(colon + 1) + "\"\r\n\r\n";
        }
        // Appended by length, so binary data with zero bytes goes in whole.
        body.append(part.data, part.length);
        body += "\r\n";
    }
    // The two extra hyphens mark the end of the form.
    body += "--" + boundary + "--\r\n";
    return body;
}

// A template because one caller passes size_t lengths and the other int. The parts array needs an
// entry for each name before the null; without lengths each must be NUL-terminated.
template <typename Length>
std::vector<FormPart> ListParts(const char* const* names, const char* const* parts, const Length* lengths)
{
    std::vector<FormPart> list;
    for (size_t i = 0; names[i]; i++)
    {
        size_t length = lengths ? static_cast<size_t>(lengths[i]) : strlen(parts[i]);
        list.push_back({names[i], parts[i], length});
    }
    return list;
}

// Hashes user and text joined by a hyphen: "ann" and "x" give the digest of "ann-x". The buffer
// holds 32 hex digits and the terminator.
void AddAuthHash(Request* request, const char* user, const char* text)
{
    std::string signedText = std::string(user) + "-" + text;
    char hash[33];
    md5::HexDigest(hash, signedText.data(), static_cast<unsigned int>(signedText.size()));
    AddHeader(request, "X-Auth-Hash", hash);
}

// The parts point into the map, which must stay alive and unchanged while they are used.
std::vector<FormPart> MapParts(const std::map<std::string, std::string>& fields)
{
    std::vector<FormPart> parts;
    for (const auto& field : fields)
    {
        parts.push_back({field.first, field.second.data(), field.second.size()});
    }
    return parts;
}

bool Given(const char* text)
{
    return text && text[0];
}

void AddMultipartAuthHeaders(Request* request, const std::vector<FormPart>* parts, const char* user,
                             const char* text, const char* session)
{
    if (!Given(user))
    {
        return;
    }
    // Only null leaves the hash out; an empty text is still hashed.
    if (text)
    {
        if (parts)
        {
            // Lists the field names in part order, without file names: "a" and "f:x.bin" give "a
            // f".
            std::string objects;
            for (const FormPart& part : *parts)
            {
                objects += (objects.empty() ? "" : " ") + part.name.substr(0, part.name.find(':'));
            }
            AddHeader(request, "X-Auth-Objects", objects.c_str());
        }
        AddAuthHash(request, user, text);
    }
    // An empty session that is not null takes this branch too; AddAuthHeaders treats it as none.
    if (session)
    {
        AddHeader(request, "X-Auth-User-Id", user);
        AddHeader(request, "X-Auth-Session-Key", session);
    }
    else
    {
        AddHeader(request, "X-Auth-User", user);
    }
}

// Builds and begins the multipart request; null when no boundary was found or the body is too long.
Request* BeginMultipart(const char* url, const std::vector<FormPart>* parts, const char* user,
                        const char* text, const char* session)
{
    std::string boundary;
    std::string body;
    if (parts)
    {
        if (!GrowBoundary(*parts, boundary, kMaxListBoundaryLength))
        {
            return nullptr;
        }
        body = BuildBody(*parts, boundary);
        // NewRequest takes the length as an int, so a longer body could not be passed on.
        if (body.size() > static_cast<size_t>(INT_MAX))
        {
            return nullptr;
        }
    }
    // BeginRequest copies the body into the record, so the local string may go. The closing line
    // keeps the body from being empty, so its length is not taken for "measure as text".
    Request* request =
        parts ? NewRequest(url, body.data(), static_cast<int>(body.size())) : NewRequest(url, nullptr, 0);
    AddMultipartAuthHeaders(request, parts, user, text, session);
    if (parts)
    {
        SetMultipartContentType(request, boundary);
    }
    return request;
}
} // namespace

void AddAuthHeaders(Request* request, const char* user, const char* text, const char* session)
{
    if (!Given(user))
    {
        return;
    }
    if (text)
    {
        AddAuthHash(request, user, text);
    }
    // An empty session counts as none, so the user is then sent by name alone.
    if (Given(session))
    {
        AddHeader(request, "X-Auth-User-Id", user);
        AddHeader(request, "X-Auth-Session-Key", session);
    }
    else
    {
        AddHeader(request, "X-Auth-User", user);
    }
}

char* PostMultipart(const char* url, const char* const* names, const char* const* parts,
                    const size_t* lengths, const char* user, const char* text, const char* session,
                    int* status, int* length, const ExchangeLimits& limits)
{
    std::vector<FormPart> list;
    if (names)
    {
        list = ListParts(names, parts, lengths);
    }
    // Null names and an empty list differ: the first gives a GET, the second posts a form made of
    // the closing line only.
    Request* request = BeginMultipart(url, names ? &list : nullptr, user, text, session);
    // Fills the outputs as a failed exchange would, so callers need no separate case.
    if (!request)
    {
        if (status)
            *status = 600;
        if (length)
            *length = 0;
        return nullptr;
    }
    return FinishRequestWithin(request, limits, status, length);
}

Request* BeginMultipartPost(const char* url, const char* const* names, const char* const* parts,
                            const int* lengths, const char* user, const char* text, const char* session)
{
    std::vector<FormPart> list;
    if (names)
    {
        list = ListParts(names, parts, lengths);
    }
    return BeginMultipart(url, names ? &list : nullptr, user, text, session);
}

std::string FindBoundary(const std::map<std::string, std::string>& fields, const std::string& prefix)
{
    std::vector<FormPart> parts = MapParts(fields);
    std::string boundary = prefix;
    // Adds at least one character: prefix "abc" found in no value gives "abc0". The result needs
    // no test, because without a limit growth stops at the latest when the boundary is longer than
    // the longest value.
    GrowBoundary(parts, boundary, std::string::npos);
    return boundary;
}

// The boundary should come from FindBoundary for the same fields; it is not checked again here.
std::string BuildMultipartBody(const std::map<std::string, std::string>& fields, const std::string& boundary)
{
    std::vector<FormPart> parts = MapParts(fields);
    return BuildBody(parts, boundary);
}

void SetMultipartContentType(Request* request, const std::string& boundary)
{
    // The MIME standard separates the parameter with ';'.
    AddHeader(request, "Content-type", ("multipart/form-data; boundary=" + boundary).c_str());
}
} // namespace web
