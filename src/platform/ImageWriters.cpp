/*
 * Turns rows of packed 32-bit pixels into complete PNG, PPM or BMP files held in memory. The two
 * PNG entry points share one path: the pixels become filtered scanlines, zlib compresses these,
 * and the result is wrapped in length-prefixed, checksummed chunks behind the signature. PPM and
 * BMP are written uncompressed, straight from the pixels after their headers. Multi-byte numbers
 * are big-endian in PNG and little-endian in BMP, hence the separate helpers. No state is kept
 * between calls, and the pixel array must hold width times height entries, since nothing here can
 * check it.
 */
#include "platform/ImageWriters.h"

#include "platform/Crc32.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <string>
#include <zlib.h>

namespace
{
const unsigned char kPngSignature[] = {137, 80, 78, 71, 13, 10, 26, 10};

constexpr int kPngWindowBits = 10;
constexpr int kPngMemoryLevel = 1;
constexpr int kBmpHeaderSize = 54;
constexpr int kBmpPixelsPerMetre = 2835;

unsigned char Red(uint32_t pixel) { return (pixel >> 16) & 0xFF; }
unsigned char Green(uint32_t pixel) { return (pixel >> 8) & 0xFF; }
unsigned char Blue(uint32_t pixel) { return pixel & 0xFF; }
unsigned char Alpha(uint32_t pixel)
{
    return (pixel >> 24) & 0xFF;
}

// PNG colour types: 2 is 8-bit RGB, 6 is 8-bit RGBA.
constexpr unsigned char kPngTruecolour = 2;
constexpr unsigned char kPngTruecolourWithAlpha = 6;

void PutBigEndian32(std::vector<unsigned char>& out, uint32_t value)
{
    out.push_back((value >> 24) & 0xFF);
    out.push_back((value >> 16) & 0xFF);
    out.push_back((value >> 8) & 0xFF);
    out.push_back(value & 0xFF);
}

void PutLittleEndian32(std::vector<unsigned char>& out, uint32_t value)
{
    out.push_back(value & 0xFF);
    out.push_back((value >> 8) & 0xFF);
    out.push_back((value >> 16) & 0xFF);
    out.push_back((value >> 24) & 0xFF);
}

void PutLittleEndian16(std::vector<unsigned char>& out, uint16_t value)
{
    out.push_back(value & 0xFF);
    out.push_back((value >> 8) & 0xFF);
}

// Appends one chunk: length, type, data, CRC. The length counts the data alone, while the CRC
// covers type and data but not the length.
void PutPngChunk(std::vector<unsigned char>& out, const std::string& type, const unsigned char* data,
                 size_t length)
{
    if (type.size() != 4)
    {
        throw std::runtime_error("Invalid chunk name");
    }
    PutBigEndian32(out, static_cast<uint32_t>(length));
    size_t typeStart = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data, data + length);
    uint32_t crc = 0xFFFFFFFFu;
    // The type is read back from out, so this must come after the inserts, which may move the
    // vector's storage.
    crc = Crc32Update(crc, out.data() + typeStart, 4);
    for (size_t done = 0; done < length;)
    {
        // Crc32Update takes an int length; feed large chunks in pieces.
        int piece = static_cast<int>(std::min<size_t>(length - done, 1u << 30));
        crc = Crc32Update(crc, data + done, piece);
        done += piece;
    }
    PutBigEndian32(out, crc ^ 0xFFFFFFFFu);
}

std::vector<unsigned char> UpFilteredScanlines(int width, int height, const uint32_t* pixels, bool withAlpha)
{
    size_t channels = withAlpha ? 4 : 3;
    // One filter byte precedes the samples of each row: a width of 5 without alpha gives 1 + 3 * 5
    // = 16 bytes.
    size_t rowBytes = 1 + channels * static_cast<size_t>(width);
    std::vector<unsigned char> scanlines(rowBytes * height);
    for (int y = 0; y < height; y++)
    {
        unsigned char* row = &scanlines[rowBytes * y];
        // Filter type 2 is Up: each sample is stored as its difference from the one directly
        // above.
        row[0] = 2;
        for (int x = 0; x < width; x++)
        {
            uint32_t pixel = pixels[static_cast<size_t>(y) * width + x];
            // The first row has nothing above it, and PNG defines that missing row as zeros.
            uint32_t above = y > 0 ? pixels[static_cast<size_t>(y - 1) * width + x] : 0;
            unsigned char* out = row + 1 + channels * x;
            // Differences wrap modulo 256 and the decoder's addition wraps back: 10 below 250 is
            // stored as 16, and 250 + 16 = 266 reads as 10 again.
            out[0] = static_cast<unsigned char>(Red(pixel) - Red(above));
            out[1] = static_cast<unsigned char>(Green(pixel) - Green(above));
            out[2] = static_cast<unsigned char>(Blue(pixel) - Blue(above));
            if (withAlpha)
            {
                out[3] = static_cast<unsigned char>(Alpha(pixel) - Alpha(above));
            }
        }
    }
    return scanlines;
}

bool Deflate(const std::vector<unsigned char>& input, std::vector<unsigned char>& output)
{
    z_stream stream;
    memset(&stream, 0, sizeof stream);
    if (deflateInit2(&stream, 9, Z_DEFLATED, kPngWindowBits, kPngMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
    {
        return false;
    }
    // With room for the worst case, a single deflate call with Z_FINISH can complete the stream,
    // so no output loop is needed.
    output.resize(deflateBound(&stream, input.size()));
    stream.next_in = const_cast<unsigned char*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    stream.next_out = output.data();
    stream.avail_out = static_cast<uInt>(output.size());
    int result = deflate(&stream, Z_FINISH);
    // avail_out is now the unused tail of the buffer; cutting it off leaves just the compressed
    // bytes.
    output.resize(output.size() - stream.avail_out);
    deflateEnd(&stream);
    // Z_STREAM_END alone means that all input was taken and the stream was closed; other results
    // count as failure.
    return result == Z_STREAM_END;
}

std::vector<unsigned char> EncodePng(int width, int height, const uint32_t* pixels, bool withAlpha)
{
    std::vector<unsigned char> compressed;
    if (!Deflate(UpFilteredScanlines(width, height, pixels, withAlpha), compressed))
    {
        return {};
    }

    // The IHDR data is 13 bytes: two 4-byte dimensions, then five single bytes.
    std::vector<unsigned char> header;
    PutBigEndian32(header, static_cast<uint32_t>(width));
    PutBigEndian32(header, static_cast<uint32_t>(height));
    const unsigned char depthTypeCompressionFilterInterlace[] = {
        8, withAlpha ? kPngTruecolourWithAlpha : kPngTruecolour, 0, 0, 0};
    header.insert(header.end(), std::begin(depthTypeCompressionFilterInterlace),
                  std::end(depthTypeCompressionFilterInterlace));

    std::vector<unsigned char> png(std::begin(kPngSignature), std::end(kPngSignature));
    PutPngChunk(png, "IHDR", header.data(), header.size());
    PutPngChunk(png, "IDAT", compressed.data(), compressed.size());
    // IEND carries no data, so the null pointer is never read and the CRC covers the four type
    // letters only.
    PutPngChunk(png, "IEND", nullptr, 0);
    return png;
}
} // namespace

std::vector<unsigned char> ImageToPng(int width, int height, const uint32_t* pixels)
{
    return EncodePng(width, height, pixels, false);
}

std::vector<unsigned char> ImageToPngWithAlpha(int width, int height, const uint32_t* pixels)
{
    return EncodePng(width, height, pixels, true);
}

std::vector<unsigned char> ImageToPpm(int width, int height, const uint32_t* pixels)
{
    // The 255 is the largest sample value, and the single newline after it separates the text
    // header from the binary samples.
    std::string header = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    std::vector<unsigned char> ppm(header.begin(), header.end());
    size_t count = static_cast<size_t>(width) * height;
    ppm.reserve(ppm.size() + 3 * count);
    for (size_t i = 0; i < count; i++)
    {
        ppm.push_back(Red(pixels[i]));
        ppm.push_back(Green(pixels[i]));
        ppm.push_back(Blue(pixels[i]));
    }
    return ppm;
}

std::vector<unsigned char> ImageToBmp(int width, int height, const uint32_t* pixels)
{
    // Rounds the row up to a multiple of four bytes: a width of 5 gives 15 + 3 = 18, and clearing
    // the low two bits leaves 16.
    uint32_t rowLength = (3 * static_cast<uint32_t>(width) + 3) & ~3u;
    uint32_t imageSize = rowLength * static_cast<uint32_t>(height);

    std::vector<unsigned char> bmp = {'B', 'M'};
    bmp.reserve(kBmpHeaderSize + imageSize);
    PutLittleEndian32(bmp, kBmpHeaderSize + imageSize);
    PutLittleEndian16(bmp, 0);
    PutLittleEndian16(bmp, 0);
    // Offset of the pixels from the start of the file: a 14-byte file header plus the 40-byte
    // information header that begins next.
    PutLittleEndian32(bmp, kBmpHeaderSize);
    PutLittleEndian32(bmp, 40);
    PutLittleEndian32(bmp, static_cast<uint32_t>(width));
    // A positive height tells readers that the rows run from the bottom up, so it must agree with
    // the loop below.
    PutLittleEndian32(bmp, static_cast<uint32_t>(height));
    PutLittleEndian16(bmp, 1);
    PutLittleEndian16(bmp, 24);
    PutLittleEndian32(bmp, 0);
    PutLittleEndian32(bmp, imageSize);
    PutLittleEndian32(bmp, kBmpPixelsPerMetre);
    PutLittleEndian32(bmp, kBmpPixelsPerMetre);
    PutLittleEndian32(bmp, 0);
    PutLittleEndian32(bmp, 0);

    for (int y = height - 1; y >= 0; y--)
    {
        size_t rowStart = bmp.size();
        for (int x = 0; x < width; x++)
        {
            uint32_t pixel = pixels[static_cast<size_t>(y) * width + x];
            // BMP stores the samples of a pixel as blue, green, red.
            bmp.push_back(Blue(pixel));
            bmp.push_back(Green(pixel));
            bmp.push_back(Red(pixel));
        }
        // Fills the row up with zeros to the padded length; at a width of 5 that adds one byte to
        // the 15 written.
        bmp.resize(rowStart + rowLength, 0);
    }
    return bmp;
}
