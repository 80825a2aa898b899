/*
 * Checks the multipart side of the HTTP client: the choice of a boundary, the authentication
 * headers, and the body as sent. Most tests only build a request, read the header lines stored in
 * it and close it again, so the address they name is never contacted. The remaining ones post to a
 * scripted server on this machine and examine the recorded bytes, in one case with Python's own
 * parser as an independent judge. Those call Startup first, as requests need it before they can
 * leave.
 */
#include "client/Http.h"
#include "client/Md5.h"

#include "ScriptedHttpServer.h"
#include "support/TestSupport.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
// A complete reply: the zero length tells the client that nothing follows the empty line.
const std::string kOk = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n";

// The header lines a request has been given, without sending it.
std::string HeadersOf(web::Request* request)
{
    // The text is copied before the request is given up, since it must not be touched after
    // CloseRequest. ForceDone ends the request although it was never sent.
    std::string headers = request->extraHeaders;
    web::ForceDone(request);
    web::CloseRequest(request);
    return headers;
}

// Cuts the value out between the marker and the end of its line; without such a header the result
// is empty, which no expected boundary equals.
std::string BoundaryOf(const std::string& headers)
{
    const std::string marker = "Content-type: multipart/form-data; boundary=";
    size_t at = headers.find(marker);
    if (at == std::string::npos)
        return "";
    at += marker.size();
    return headers.substr(at, headers.find("\r\n", at) - at);
}

// Puts each part under the same field name and returns the boundary chosen for them. The null
// pointer ends the list of names, so with no parts the list holds nothing else. Lengths are passed
// along because a part is arbitrary bytes, not a C string.
std::string BoundaryForParts(const std::vector<std::string>& parts)
{
    std::vector<const char*> names, data;
    std::vector<int> lengths;
    for (const std::string& part : parts)
    {
        names.push_back("field");
        data.push_back(part.data());
        lengths.push_back(static_cast<int>(part.size()));
    }
    names.push_back(nullptr);
    return BoundaryOf(HeadersOf(web::BeginMultipartPost("http://127.0.0.1:1/", names.data(), data.data(),
                                                        lengths.data(), nullptr, nullptr, nullptr)));
}

// The boundary grows one character at a time from digits, upper-case and lower-case letters, in
// that order. Each step takes the character that follows the boundary so far least often, the
// earliest on a tie, and stops once the chain occurs nowhere. With the full alphabet and "01", 0
// and 1 occur twice, so 2 is taken; it still occurs, but "20" does not. In "00" and "0a0b" the
// digit 1 is missing altogether, so it is enough alone.
TEST(HttpMultipartTest, BoundaryIsTheRarestCharacterChain)
{
    std::string everyCharacter = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const struct
    {
        std::vector<std::string> parts;
        const char* boundary;
    } cases[] = {
        {{}, "0"},
        {{"-- !!\r\n"}, "0"},
        {{"0123"}, "4"},
        {{everyCharacter}, "00"},
        {{everyCharacter, "01"}, "20"},
        {{"00", "0a0b"}, "1"},
    };
    for (const auto& entry : cases)
    {
        EXPECT_EQ(BoundaryForParts(entry.parts), entry.boundary);
    }
    // The map form follows the same rule from a given start.
    EXPECT_EQ(web::FindBoundary({{"a", everyCharacter}}, ""), "00");
    // Growth starts from the given "x": x0 and x1 are taken, so 2 is the first free character.
    EXPECT_EQ(web::FindBoundary({{"a", "x0"}, {"b", "x1"}}, "x"), "x2");
}

TEST(HttpMultipartTest, BoundaryNeverOccursInRandomBinaryParts)
{
    // A fixed seed, so that the round number in a failure message leads back to the same parts.
    srand(11);
    for (int round = 0; round < 200; round++)
    {
        std::vector<std::string> parts(1 + rand() % 3);
        for (std::string& part : parts)
        {
            part.resize(static_cast<size_t>(rand() % 3000));
            // Few distinct bytes make long shared runs, so that the boundary has to grow.
            int alphabet = 1 + rand() % 64;
            // The characters start at '0', so an alphabet of 1 gives a part of nothing but zeros,
            // and one of 64 reaches up to 'o'.
            for (char& c : part)
                c = static_cast<char>('0' + rand() % alphabet);
        }
        std::string boundary = BoundaryForParts(parts);
        // An empty string would mean that the request carried no multipart header at all.
        ASSERT_FALSE(boundary.empty());
        for (const std::string& part : parts)
        {
            // A boundary inside a part would make a receiver end that part too early.
            ASSERT_EQ(part.find(boundary), std::string::npos) << "round " << round;
        }
    }
}

TEST(HttpMultipartTest, AuthenticationHeadersFollowTheUserAndSession)
{
    // 32 hexadecimal digits and the closing zero.
    char hash[33];
    // The digest is taken over the user, a hyphen and the text, which is the form the expected
    // header below relies on.
    md5::HexDigest(hash, "7-secret");
    // Without a user, null or empty, nothing is added, even when a session is given. A session
    // replaces X-Auth-User by the pair of id and key; an empty session counts as none here. A text
    // adds its hash in front.
    const struct
    {
        const char* user;
        const char* text;
        const char* session;
        std::string headers;
    } cases[] = {
        {nullptr, "secret", "s", ""},
        {"", nullptr, "s", ""},
        {"7", nullptr, nullptr, "X-Auth-User: 7\r\n"},
        {"7", nullptr, "", "X-Auth-User: 7\r\n"},
        {"7", nullptr, "abc", "X-Auth-User-Id: 7\r\nX-Auth-Session-Key: abc\r\n"},
        {"7", "secret", nullptr, std::string("X-Auth-Hash: ") + hash + "\r\nX-Auth-User: 7\r\n"},
    };
    for (const auto& entry : cases)
    {
        web::Request* request = web::NewRequest("http://127.0.0.1:1/", nullptr, 0);
        web::AddAuthHeaders(request, entry.user, entry.text, entry.session);
        EXPECT_EQ(HeadersOf(request), entry.headers);
    }
}

TEST(HttpMultipartTest, MultipartHeadersNameTheFieldsAndTheSession)
{
    // The part after the colon is a file name: the list of objects in the expected headers names
    // this field as Data only.
    const char* names[] = {"Data:save.bin", "Name", nullptr};
    const char* parts[] = {"abc", "x"};
    char hash[33];
    md5::HexDigest(hash, "7-t");
    // Unlike AddAuthHeaders, an empty session still counts as a session here and gives a key
    // header without a value; only null leads to X-Auth-User. With a text, the field names and the
    // hash come first, and the hash covers user and text but not the parts.
    const struct
    {
        const char* user;
        const char* text;
        const char* session;
        std::string auth;
    } cases[] = {
        {nullptr, nullptr, "s", ""},
        {"7", nullptr, nullptr, "X-Auth-User: 7\r\n"},
        {"7", nullptr, "", "X-Auth-User-Id: 7\r\nX-Auth-Session-Key: \r\n"},
        {"7", "t", "s",
         std::string("X-Auth-Objects: Data Name\r\nX-Auth-Hash: ") + hash +
             "\r\nX-Auth-User-Id: 7\r\nX-Auth-Session-Key: s\r\n"},
    };
    for (const auto& entry : cases)
    {
        std::string headers = HeadersOf(web::BeginMultipartPost("http://127.0.0.1:1/", names, parts, nullptr,
                                                                entry.user, entry.text, entry.session));
        // Neither part contains a 0, so the shortest boundary does. Its header comes after the
        // authentication lines.
        EXPECT_EQ(headers, entry.auth + "Content-type: multipart/form-data; boundary=0\r\n");
    }
}

TEST(HttpMultipartTest, PostedBodyIsReadByPythonsMultipartParser)
{
    GRITBOX_REQUIRE_PYTHON("email");
    web::Startup(nullptr);
    ScriptedHttpServer server({{kOk}});
    srand(5);
    // Random bytes can include zeros and line breaks, so the body survives only if lengths are
    // used throughout and the content is not treated as text.
    std::string save(5000, '\0');
    for (char& c : save)
        c = static_cast<char>(rand());
    std::string name = "A saved field";
    // The three fields cover a part with a file name, a plain one and one of length zero; the null
    // ends the list.
    const char* names[] = {"Data:save.bin", "Name", "Empty", nullptr};
    const char* parts[] = {save.data(), name.c_str(), ""};
    const size_t lengths[] = {save.size(), name.size(), 0};
    int status = 0, length = 0;
    // The reply's memory belongs to the caller, and free accepts the null pointer that a reply
    // without a body gives.
    free(web::PostMultipart(server.Url("/Upload").c_str(), names, parts, lengths, "7", nullptr, "s", &status,
                            &length));
    EXPECT_EQ(status, 200);
    std::vector<RecordedRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);

    std::string folder = testing_support::MakeScratchDir("multipart");
    // The whole request is stored. The script splits it at the first empty line and hands the
    // parser only the Content-type header and the body, so the boundary in the header has to fit
    // the one in the body.
    testing_support::WriteFile(folder + "/request", requests[0].bytes);
    testing_support::WriteFile(folder + "/save", save);
    std::string output;
    ASSERT_EQ(
        testing_support::RunPython(
            "import email.parser, email.policy, sys\n"
            "raw = open(sys.argv[1], 'rb').read()\n"
            "head, _, body = raw.partition(b'\\r\\n\\r\\n')\n"
            "headers = head.split(b'\\r\\n')[1:]\n"
            "ctype = [h for h in headers if h.lower().startswith(b'content-type:')][0]\n"
            "message = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(ctype + b'\\r\\n\\r\\n' "
            "+ body)\n"
            "parts = list(message.iter_parts())\n"
            "print(len(parts))\n"
            "print(parts[0].get_param('name', header='content-disposition'), parts[0].get_filename())\n"
            "print(parts[0].get_payload(decode=True) == open(sys.argv[2], 'rb').read())\n"
            "print(parts[1].get_param('name', header='content-disposition'), parts[1].get_filename())\n"
            "print(parts[1].get_payload(decode=True).decode())\n"
            "print(repr(parts[2].get_payload(decode=True)))\n",
            {folder + "/request", folder + "/save"}, &output),
        0);
    // One line for each print: three parts, name and file name of the first, its bytes equal to
    // the original, the second with no file name, its text, and an empty third.
    EXPECT_EQ(output, "3\nData save.bin\nTrue\nName None\nA saved field\nb''\n");
}

TEST(HttpMultipartTest, NoFieldsAtAllSendsAGet)
{
    web::Startup(nullptr);
    ScriptedHttpServer server({{kOk}});
    int status = 0, length = 0;
    free(web::PostMultipart(server.Url("/x").c_str(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            &status, &length));
    EXPECT_EQ(status, 200);
    std::vector<RecordedRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    // A search from the end limited to position 0 can only match at the very start of the request.
    EXPECT_EQ(requests[0].bytes.rfind("GET /x HTTP/1.1\r\n", 0), 0u);
    EXPECT_EQ(requests[0].bytes.find("Content-type"), std::string::npos);
}

TEST(HttpMultipartTest, MapFormBodyListsFieldsInKeyOrder)
{
    // The fields are given as b, a and come out as a, b. The key "a:f.txt" is split at its colon
    // into a name and a file name.
    std::string body = web::BuildMultipartBody({{"b", "2"}, {"a:f.txt", "1"}}, "XY");
    EXPECT_EQ(body,
              "--XY\r\nContent-transfer-encoding: binary\r\ncontent-disposition: form-data; name=\"a\"; "
              "filename=\"f.txt\"\r\n\r\n1\r\n"
              "--XY\r\nContent-transfer-encoding: binary\r\ncontent-disposition: form-data; "
              "name=\"b\"\r\n\r\n2\r\n--XY--\r\n");
    // With no fields, only the closing line remains.
    EXPECT_EQ(web::BuildMultipartBody({}, "Q"), "--Q--\r\n");
}
} // namespace
