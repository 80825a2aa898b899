/*
 * Writes pictures as PNG, PPM and BMP and checks the bytes in two ways: Python's PIL decodes whole
 * files back to pixels, and small pictures are compared with headers, padding and filtered rows
 * worked out by hand. For PIL, pixels become hexadecimal text on both sides, so the comparison is
 * one of strings. A pixel holds red, green and blue from bit 16 down; the top byte is alpha for
 * one writer and ignored by the others.
 */
#include "platform/ImageWriters.h"

#include "support/TestSupport.h"

#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace
{
using testing_support::RunPython;

struct Picture
{
    int width, height;
    std::vector<uint32_t> pixels;
};

Picture RandomPicture(int width, int height, unsigned seed)
{
    std::mt19937 random(seed);
    Picture picture{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height)};
    for (uint32_t& pixel : picture.pixels)
        pixel = random(); // the top byte is noise that every writer must ignore
    return picture;
}

// The pixels as hexadecimal RGB, or RGBA with the top byte as alpha.
std::string Hex(const std::vector<uint32_t>& pixels, bool withAlpha = false)
{
    std::string text;
    char buffer[16];
    for (uint32_t pixel : pixels)
    {
        // Alpha moves from the top of the number to the end of the text, the byte order of PIL's
        // RGBA: 0xFF102030 becomes 102030ff.
        if (withAlpha)
            snprintf(buffer, sizeof buffer, "%06x%02x", pixel & 0xFFFFFF, pixel >> 24);
        else
            snprintf(buffer, sizeof buffer, "%06x", pixel & 0xFFFFFF);
        text += buffer;
    }
    return text;
}

// Decodes the file with PIL and prints its pixels as hexadecimal RGB; for PNG it also checks every chunk's
// CRC with zlib.crc32 and prints the chunk types.
const char kDecodeScript[] = R"(
import sys, struct, zlib
from PIL import Image
path, kind = sys.argv[1], sys.argv[2]
data = open(path, 'rb').read()
chunks = []
if kind == 'png':
    pos = 8
    while pos < len(data):
        length, ctype = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        crc, = struct.unpack('>I', data[pos + 8 + length:pos + 12 + length])
        if zlib.crc32(ctype + body) != crc:
            print('BADCRC', ctype)
            sys.exit(1)
        chunks.append(ctype.decode())
        pos += 12 + length
image = Image.open(path)
image.load()
print(image.format, image.mode, image.size[0], image.size[1], ','.join(chunks))
print((image if image.mode == 'RGBA' else image.convert('RGB')).tobytes().hex())
)";

struct Decoded
{
    std::string header;
    std::string pixels;
};

Decoded DecodeWithPil(const std::vector<unsigned char>& bytes, const std::string& kind)
{
    std::string path = testing_support::MakeScratchDir("image") + "/picture." + kind;
    testing_support::WriteFile(path, bytes);
    std::string output;
    EXPECT_EQ(RunPython(kDecodeScript, {path, kind}, &output), 0) << output;
    // The script prints the description on the first line and the pixels on the second. If there
    // is no newline, npos + 1 wraps to 0 and both fields get the whole output.
    size_t newline = output.find('\n');
    Decoded decoded;
    decoded.header = output.substr(0, newline);
    decoded.pixels = output.substr(newline + 1);
    while (!decoded.pixels.empty() && decoded.pixels.back() == '\n')
        decoded.pixels.pop_back();
    return decoded;
}

TEST(ImageWriters, PilDecodesEveryPixelOfEachFormat)
{
    GRITBOX_REQUIRE_PYTHON("PIL");
    struct Format
    {
        const char* kind;
        const char* pilName;
        std::vector<unsigned char> (*write)(int, int, const uint32_t*);
        bool withAlpha;
    } formats[] = {
        {"png", "PNG", ImageToPng, false},
        {"png", "PNG", ImageToPngWithAlpha, true},
        {"ppm", "PPM", ImageToPpm, false},
        {"bmp", "BMP", ImageToBmp, false},
    };
    struct Size
    {
        // Widths 1, 3, 4 and 629 need 1, 3, 0 and 1 padding bytes in a BMP row: 3 * 629 = 1887,
        // and the next multiple of 4 is 1888.
        int width, height;
    } sizes[] = {{1, 1}, {3, 2}, {4, 3}, {629, 424}};
    unsigned seed = 1;
    for (const Size& size : sizes)
    {
        Picture picture = RandomPicture(size.width, size.height, seed++);
        for (const Format& format : formats)
        {
            SCOPED_TRACE(std::string(format.kind) + (format.withAlpha ? " with alpha " : " ") +
                         std::to_string(size.width) + "x" + std::to_string(size.height));
            std::vector<unsigned char> bytes =
                format.write(picture.width, picture.height, picture.pixels.data());
            ASSERT_FALSE(bytes.empty());
            Decoded decoded = DecodeWithPil(bytes, format.kind);
            // The script prints a space before its chunk list, so the formats without chunks end
            // in a bare space.
            std::string expectedHeader = std::string(format.pilName) +
                                         (format.withAlpha ? " RGBA " : " RGB ") +
                                         std::to_string(size.width) + " " + std::to_string(size.height) +
                                         (std::string(format.kind) == "png" ? " IHDR,IDAT,IEND" : " ");
            EXPECT_EQ(decoded.header, expectedHeader);
            EXPECT_EQ(decoded.pixels, Hex(picture.pixels, format.withAlpha));
        }
    }
}

TEST(ImageWriters, PpmHeaderOfOnePixel)
{
    // The top byte must not reach the file, which ends in red, green, blue.
    const uint32_t pixel = 0xFF102030;
    std::vector<unsigned char> ppm = ImageToPpm(1, 1, &pixel);
    const unsigned char expected[] = {'P', '6', '\n', '1', ' ', '1', '\n', '2', '5', '5', '\n', 0x10, 0x20, 0x30};
    EXPECT_EQ(ppm, std::vector<unsigned char>(std::begin(expected), std::end(expected)));
}

TEST(ImageWriters, BmpHeaderAndRowPadding)
{
    struct Case
    {
        int width, height;
        // Rows are filled up to a multiple of 4: 3 bytes become 4, 12 stay 12, 15 become 16.
        size_t rowLength;
    } cases[] = {{1, 2, 4}, {4, 1, 12}, {5, 1, 16}};
    for (const Case& c : cases)
    {
        std::vector<uint32_t> pixels(c.width * c.height, 0x00ABCDEF);
        pixels[0] = 0x00010203; // top-left, stored in the last row
        std::vector<unsigned char> bmp = ImageToBmp(c.width, c.height, pixels.data());
        ASSERT_EQ(bmp.size(), 54 + c.rowLength * c.height);
        // Reads a number with its lowest byte first, as BMP stores them.
        auto le32 = [&](size_t at) { return bmp[at] | bmp[at + 1] << 8 | bmp[at + 2] << 16 | bmp[at + 3] << 24; };
        EXPECT_EQ(bmp[0], 'B');
        EXPECT_EQ(bmp[1], 'M');
        EXPECT_EQ(le32(2), 54 + c.rowLength * c.height);
        // The pixels start after the 14-byte file header and the 40-byte info header.
        EXPECT_EQ(le32(10), 54u);
        EXPECT_EQ(le32(14), 40u);
        EXPECT_EQ(le32(18), static_cast<unsigned>(c.width));
        EXPECT_EQ(le32(22), static_cast<unsigned>(c.height));
        EXPECT_EQ(bmp[28], 24);
        EXPECT_EQ(le32(34), c.rowLength * c.height);
        // Horizontal resolution in pixels per metre, about 72 per inch.
        EXPECT_EQ(le32(38), 2835u);
        size_t lastRow = 54 + c.rowLength * (c.height - 1);
        // BMP stores a pixel as blue, green, red, so 0x010203 appears with its bytes reversed.
        EXPECT_EQ(bmp[lastRow], 0x03);
        EXPECT_EQ(bmp[lastRow + 1], 0x02);
        EXPECT_EQ(bmp[lastRow + 2], 0x01);
        // Looks at the first stored row. For width 4 the loop does not run, since 3 * 4 = 12
        // already fills the row.
        for (size_t pad = 3 * c.width; pad < c.rowLength; pad++)
            EXPECT_EQ(bmp[54 + pad], 0) << "padding byte " << pad;
    }
}

TEST(ImageWriters, PngRowsAfterTheFirstOfAPlainPictureAreUpFilteredZeros)
{
    GRITBOX_REQUIRE_PYTHON("zlib");
    std::vector<uint32_t> pixels(5 * 4);
    // The rows are alike, so that subtracting the row above leaves zeros.
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 5; x++)
            pixels[y * 5 + x] = 0x102030 + x;
    std::string path = testing_support::MakeScratchDir("png") + "/rows.png";
    testing_support::WriteFile(path, ImageToPng(5, 4, pixels.data()));
    const char script[] = R"(
import sys, struct, zlib
data = open(sys.argv[1], 'rb').read()
pos, idat = 8, b''
while pos < len(data):
    length, ctype = struct.unpack('>I4s', data[pos:pos + 8])
    if ctype == b'IDAT': idat += data[pos + 8:pos + 8 + length]
    pos += 12 + length
print(zlib.decompress(idat).hex())
)";
    std::string output;
    ASSERT_EQ(RunPython(script, {path}, &output), 0);
    // Filter type 02 (Up) stores the difference from the row above, and above the first row counts
    // as zeros, so that row keeps its values: 10 20 30, 10 20 31 and so on. Later rows are 02 and
    // 5 * 3 = 15 zero bytes, 30 digits.
    std::string firstRow = "02102030102031102032102033102034";
    std::string zeroRow = "02" + std::string(30, '0');
    EXPECT_EQ(output, firstRow + zeroRow + zeroRow + zeroRow + "\n");
}
} // namespace
