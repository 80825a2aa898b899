/*
 * Tests the GBi image format, an 8-byte header followed by a bzip2 stream of the red, green and
 * blue planes. Encode and Decode wrap the C-style functions, taking over their malloc'd results
 * and capturing what the decoder prints, so that a test can compare vectors and messages. Round
 * trips alone would miss a mistake shared by encoder and decoder, so one test reads an encoded
 * file with Python's bz2, and HandMadeImage builds input without the encoder. The rest checks the
 * size limits, the exact refusal messages and the PixelBuffer wrappers.
 */
#include "render/GbiImage.h"
#include "render/ImageFiles.h"
#include "support/TestSupport.h"

#include <bzlib.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
using testing_support::RunPython;

// The standard fixes the output of mt19937, so a seed gives the same image on every run. The top
// byte is masked off because the format stores only three colour planes, and a value there could
// not survive a round trip.
std::vector<uint32_t> RandomPixels(int width, int height, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (uint32_t& pixel : pixels)
        pixel = random() & 0xFFFFFF;
    return pixels;
}

// A refusal by the encoder comes back as an empty vector, which cannot be mistaken for an image
// because a real one has at least its header. The encoder's buffer is copied and then released
// with free.
std::vector<unsigned char> Encode(const std::vector<uint32_t>& pixels, int width, int height)
{
    int length = 0;
    unsigned char* image = EncodeGbiImage(pixels.data(), width, height, &length);
    if (!image)
        return {};
    std::vector<unsigned char> bytes(image, image + length);
    free(image);
    return bytes;
}

// The outcome of one decoding attempt. The pixels are meaningful only when ok is true, and printed
// holds whatever went to stdout either way.
struct Decoded
{
    std::vector<uint32_t> pixels;
    bool ok;
    int width, height;
    std::string printed;
};

Decoded Decode(const std::vector<unsigned char>& bytes)
{
    // The sizes start at -1 so that a test can tell whether the decoder wrote to them.
    Decoded decoded{{}, false, -1, -1, ""};
    testing::internal::CaptureStdout();
    uint32_t* pixels = DecodeGbiImage(reinterpret_cast<const char*>(bytes.data()),
                                      static_cast<int>(bytes.size()), &decoded.width, &decoded.height);
    // Text still in stdio's buffer has to reach the captured stream before the capture ends.
    fflush(stdout);
    decoded.printed = testing::internal::GetCapturedStdout();
    if (pixels)
    {
        decoded.ok = true;
        decoded.pixels.assign(pixels, pixels + decoded.width * decoded.height);
        free(pixels);
    }
    return decoded;
}

// A GBi header for the size followed by the bytes compressed by bzip2 itself.
std::vector<unsigned char> HandMadeImage(int width, int height, const std::vector<char>& planes)
{
    // bzip2 asks for room of 1% more than the input plus 600 bytes; the extra hundred also covers
    // the rounding down of the division.
    std::vector<char> compressed(planes.size() + planes.size() / 100 + 700);
    unsigned int length = static_cast<unsigned int>(compressed.size());
    // The length goes in as the capacity of the buffer and comes out as the size of the stream.
    // The const_cast is needed because bzip2 takes a non-const source, which it only reads.
    EXPECT_EQ(BZ2_bzBuffToBuffCompress(compressed.data(), &length, const_cast<char*>(planes.data()),
                                       static_cast<unsigned int>(planes.size()), 9, 0, 0),
              BZ_OK);
    std::vector<unsigned char> image(8 + length);
    // Width and height are stored low byte first: 4097 would be 0x01, 0x10.
    const unsigned char header[8] = {'G',
                                     'B',
                                     'i',
                                     1,
                                     static_cast<unsigned char>(width & 0xFF),
                                     static_cast<unsigned char>(width >> 8),
                                     static_cast<unsigned char>(height & 0xFF),
                                     static_cast<unsigned char>(height >> 8)};
    memcpy(image.data(), header, 8);
    memcpy(image.data() + 8, compressed.data(), length);
    return image;
}

TEST(GbiImageTest, OnePixelRoundTrips)
{
    std::vector<unsigned char> bytes = Encode({0x123456}, 1, 1);
    ASSERT_GE(bytes.size(), 16u);
    // The length of 8 is given because the text holds zero bytes; without it the string would end
    // after five characters.
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), std::string("GBi\x01\x01\x00\x01\x00", 8));
    Decoded decoded = Decode(bytes);
    ASSERT_TRUE(decoded.ok) << decoded.printed;
    EXPECT_EQ(decoded.width, 1);
    EXPECT_EQ(decoded.height, 1);
    EXPECT_EQ(decoded.pixels, std::vector<uint32_t>{0x123456});
    EXPECT_EQ(decoded.printed, "");
}

// Noise does not compress, so these need the encoder's room for bzip2's worst case.
TEST(GbiImageTest, RandomImagesOfManySizesRoundTrip)
{
    // 600 x 600 holds planes of more than one bzip2 block, which are compressed on several threads.
    const int sizes[][2] = {{2, 1}, {1, 9}, {7, 3}, {53, 40}, {153, 96}, {300, 1}, {600, 600}};
    for (const auto& size : sizes)
    {
        // At 600 × 600 the planes take 3 × 360,000 = 1,080,000 bytes, above the 900,000 of bzip2's
        // largest block.
        std::vector<uint32_t> pixels = RandomPixels(size[0], size[1], size[0] * 31 + size[1]);
        std::vector<unsigned char> bytes = Encode(pixels, size[0], size[1]);
        ASSERT_FALSE(bytes.empty()) << size[0] << "x" << size[1];
        Decoded decoded = Decode(bytes);
        ASSERT_TRUE(decoded.ok) << decoded.printed;
        EXPECT_EQ(decoded.width, size[0]);
        EXPECT_EQ(decoded.height, size[1]);
        EXPECT_EQ(decoded.pixels, pixels) << size[0] << "x" << size[1];
    }
}

TEST(GbiImageTest, PlanesAreRedGreenBlueInRowOrderForAnIndependentBzip2)
{
    GRITBOX_REQUIRE_PYTHON("bz2");
    const int width = 5, height = 3;
    std::vector<uint32_t> pixels = RandomPixels(width, height, 7);
    std::string path = testing_support::MakeScratchDir("gbi") + "/image.gbi";
    testing_support::WriteFile(path, Encode(pixels, width, height));
    // The '<' reads the sizes as little-endian without padding, so the fields fill exactly the 8
    // header bytes.
    const char script[] = R"(
import sys, bz2, struct
data = open(sys.argv[1], 'rb').read()
magic, version, width, height = struct.unpack('<3sBHH', data[:8])
planes = bz2.decompress(data[8:])
print(magic.decode(), version, width, height, planes.hex())
)";
    std::string output;
    ASSERT_EQ(RunPython(script, {path}, &output), 0) << output;
    std::string expected = "GBi 1 5 3 ";
    char hex[3];
    // One whole plane per pass: 15 red bytes, then 15 green, then 15 blue. Swapping the two loops
    // would expect interleaved pixels instead.
    for (int shift : {16, 8, 0})
    {
        for (uint32_t pixel : pixels)
        {
            snprintf(hex, sizeof hex, "%02x", (pixel >> shift) & 0xFF);
            expected += hex;
        }
    }
    EXPECT_EQ(output, expected + "\n");
}

TEST(GbiImageTest, DecoderExplainsWhyItRefusesAnImage)
{
    std::vector<unsigned char> good = Encode(RandomPixels(4, 1, 3), 4, 1);
    // Half the image must still be 16 bytes or more, or the decoder would report it as empty
    // before it got to the stream.
    std::vector<unsigned char> truncated(good.begin(), good.begin() + good.size() / 2);
    std::vector<unsigned char> badMagic = good;
    badMagic[1] = 'X';
    std::vector<unsigned char> tooWide = good;
    tooWide[4] = 0x01;
    tooWide[5] = 0x10; // 4097
    std::vector<unsigned char> hugeHeight = good;
    hugeHeight[6] = 0xFF;
    hugeHeight[7] = 0xFF;
    // A 4 × 1 image needs 4 × 1 × 3 = 12 plane bytes, so 13 and 11 miss by one on either side.
    std::vector<unsigned char> planesTooLong = HandMadeImage(4, 1, std::vector<char>(13, 'x'));
    std::vector<unsigned char> planesTooShort = HandMadeImage(4, 1, std::vector<char>(11, 'x'));
    std::vector<unsigned char> shrunk = good;
    shrunk[4] = 3; // the stream holds more than 3 × 3 × 1 bytes

    struct Case
    {
        const char* what;
        std::vector<unsigned char> bytes;
        std::string printed;
    };
    // The codes are bzip2's own: -7 is an unexpected end of the input, -8 a full output buffer. A
    // stream that is too short decompresses without error, so it is caught only by comparing the
    // sizes afterwards.
    const Case cases[] = {
        {"15 bytes", std::vector<unsigned char>(good.begin(), good.begin() + 15), "Image empty\n"},
        {"nothing", {}, "Image empty\n"},
        {"16 bytes without the magic", std::vector<unsigned char>(16, 'G'), "Image header invalid\n"},
        {"wrong magic", badMagic, "Image header invalid\n"},
        {"width over the limit", tooWide, "Image too large, 4097 x 1\n"},
        {"height of 65535", hugeHeight, "Image too large, 4 x 65535\n"},
        {"truncated stream", truncated, "Decompression failure, -7\n"},
        {"stream longer than the planes", planesTooLong, "Decompression failure, -8\n"},
        {"header smaller than the stream", shrunk, "Decompression failure, -8\n"},
        {"one byte short", planesTooShort, "Result buffer size mismatch, 11 != 12\n"},
    };
    for (const Case& refusal : cases)
    {
        Decoded decoded = Decode(refusal.bytes);
        EXPECT_FALSE(decoded.ok) << refusal.what;
        EXPECT_EQ(decoded.printed, refusal.printed) << refusal.what;
        EXPECT_EQ(decoded.width, -1) << refusal.what << ": the size is set only on success";
    }
}

TEST(GbiImageTest, EncoderRefusesSizesTheFormatCannotCarry)
{
    // The row really has 4097 pixels, so the oversized call gets a source as long as it claims.
    // 4096 is the largest width accepted, and a refusal must leave the length alone.
    std::vector<uint32_t> row(4097, 0);
    int length = -1;
    EXPECT_EQ(EncodeGbiImage(row.data(), 4097, 1, &length), nullptr);
    EXPECT_EQ(EncodeGbiImage(row.data(), -1, 1, &length), nullptr);
    EXPECT_EQ(length, -1);
    unsigned char* widest = EncodeGbiImage(row.data(), 4096, 1, &length);
    EXPECT_NE(widest, nullptr);
    free(widest);
}

TEST(GbiImageTest, BufferWrappersRoundTripAndReportFailure)
{
    std::vector<uint32_t> pixels = RandomPixels(6, 4, 11);
    PixelBuffer image(pixels.data(), 6, 4);
    std::vector<unsigned char> bytes = ImageToGbi(image);
    std::unique_ptr<PixelBuffer> back(GbiToImage(bytes));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width, 6);
    EXPECT_EQ(back->height, 4);
    EXPECT_EQ(std::vector<uint32_t>(back->pixels, back->pixels + 24), pixels);

    // Ten bytes are under the decoder's minimum of 16, so the wrapper has to pass its failure on
    // as a null pointer.
    testing::internal::CaptureStdout();
    std::unique_ptr<PixelBuffer> none(
        GbiToImage(std::vector<unsigned char>(bytes.begin(), bytes.begin() + 10)));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Image empty\n");
    EXPECT_EQ(none, nullptr);

    PixelBuffer tooWide(5000, 1);
    EXPECT_TRUE(ImageToGbi(tooWide).empty());
}
} // namespace
