#include "OnlineFixture.h"
#include "SaveBuilders.h"
#include "client/GameSave.h"
#include "physics/tables/ElementIds.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Fetches each path from the server with Python's own HTTP client and reads the GBi images with its bz2
// module: a line per path, "path status" and, for an image, its size and the colours of three pixels
// (near the top-left corner, the centre and the bottom-right corner).
const char kFetchImages[] = R"(import bz2, sys, urllib.error, urllib.request
for path in sys.argv[2:]:
    try:
        body = urllib.request.urlopen(sys.argv[1] + path, timeout=10).read()
    except urllib.error.HTTPError as error:
        print(path, error.code)
        continue
    width, height = int.from_bytes(body[4:6], "little"), int.from_bytes(body[6:8], "little")
    planes = bz2.decompress(body[8:])
    assert body[:3] == b"GBi" and len(planes) == 3 * width * height
    def pixel(x, y):
        return "".join("%02x" % planes[plane * width * height + y * width + x] for plane in range(3))
    print(path, 200, width, height, pixel(1, 1), pixel(width // 2, height // 2), pixel(width - 1, height - 1))
)";

using Words = std::vector<std::string>;

class ReferenceServerTest : public OnlineFixture
{
protected:
    // The words of each path's line.
    std::vector<Words> Fetch(const std::vector<std::string>& paths) const
    {
        std::vector<std::string> arguments{"http://" + server->HostAndPort()};
        arguments.insert(arguments.end(), paths.begin(), paths.end());
        std::string output;
        EXPECT_EQ(testing_support::RunPython(kFetchImages, arguments, &output), 0) << output;
        std::vector<Words> lines;
        std::istringstream text(output);
        for (std::string line; std::getline(text, line);)
        {
            std::istringstream words(line);
            lines.emplace_back(std::istream_iterator<std::string>(words),
                               std::istream_iterator<std::string>());
        }
        return lines;
    }
};

TEST_F(ReferenceServerTest, HelpDescribesTheArgumentsAndEndsWell)
{
    std::string output;
    EXPECT_EQ(testing_support::RunCommand("/usr/bin/python3 " GRITBOX_TEST_SOURCE_DIR
                                          "/client/reference_server.py --help 2>&1",
                                          &output),
              0)
        << output;
    EXPECT_NE(output.find("usage: reference_server.py"), std::string::npos) << output;
    EXPECT_NE(output.find("--thumbnailer PROGRAM"), std::string::npos) << output;
    EXPECT_EQ(output.find("Traceback"), std::string::npos) << output;
}

// Save 100 holds a field of 16 x 12 cells with dust in its top-left corner; the thumbnail has a pixel a
// cell, dust where the dust is and black elsewhere, whichever version is asked for. Saves without
// readable data and unknown saves and users have no picture.
TEST_F(ReferenceServerTest, ThumbnailsAreDrawnFromTheSavesHeldAndAvatarsForTheUsersKnown)
{
    GRITBOX_REQUIRE_PYTHON("bz2", "urllib.request");
    GameSave field(16, 12);
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x)
            field.particles[field.particleCount++] = save_builders::MakeParticle(PT_DUST, x, y);
    Json::Value seed = DefaultSeed();
    std::vector<unsigned char> bytes = field.ToByteVector();
    seed["saves"][0]["data_hex"] = testing_support::Hex(std::string(bytes.begin(), bytes.end()));
    UseSeed(seed);

    const std::vector<Words> lines =
        Fetch({"/100_small.gbi", "/100_91_small.gbi", "/101_small.gbi", "/102_small.gbi", "/999_small.gbi",
               "/avatars/alice.gbi", "/avatars/bob.gbi", "/avatars/nobody.gbi"});
    ASSERT_EQ(lines.size(), 8u);
    ASSERT_EQ(lines[0].size(), 7u);
    EXPECT_EQ(Words(lines[0].begin() + 1, lines[0].begin() + 4), (Words{"200", "16", "12"}));
    EXPECT_NE(lines[0][4], "000000");
    EXPECT_EQ(lines[0][5], "000000");
    EXPECT_EQ(lines[0][6], "000000");
    EXPECT_EQ(Words(lines[1].begin() + 1, lines[1].end()), Words(lines[0].begin() + 1, lines[0].end()));
    EXPECT_EQ(lines[2], (Words{"/101_small.gbi", "404"}));
    EXPECT_EQ(lines[3], (Words{"/102_small.gbi", "404"}));
    EXPECT_EQ(lines[4], (Words{"/999_small.gbi", "404"}));
    for (int i : {5, 6})
    {
        ASSERT_EQ(lines[i].size(), 7u);
        const std::string corner = lines[i][4];
        EXPECT_EQ(Words(lines[i].begin() + 1, lines[i].end()),
                  (Words{"200", "40", "40", corner, "ffffff", corner}));
        EXPECT_NE(corner, "ffffff");
    }
    EXPECT_NE(lines[5][4], lines[6][4]);
    EXPECT_EQ(lines[7], (Words{"/avatars/nobody.gbi", "404"}));
}
} // namespace
