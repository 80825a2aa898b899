/*
 * Serialises a GameSave into an OGS file: a short header followed by a bzip2-compressed BSON
 * document. Write first refuses sizes and counts outside the limits, then gathers walls, particles
 * and soap links into member byte buffers, and finally assembles and compresses the document from
 * them. CollectSoapLinks depends on the record order and numbering that CollectParticles leaves in
 * writtenSlots and recordPosition, so it has to run after it. A refused size, a failed append or a
 * failed compression gives an empty vector.
 */
#include "client/OgsWriter.h"

#include "client/GameSave.h"
#include "client/OgsFormat.h"
#include "client/SaveConstants.h"
#include "physics/particles/ParticlePixel.h"
#include "physics/tables/ElementIds.h"
#include "physics/tables/SimulationTables.h"
#include "platform/Bzip2Compression.h"

#include <bson.h>
#include <bzlib.h>
#include <cmath>

using namespace save_format;

namespace
{
// A document under construction, destroyed on every path.
class BsonDocument
{
public:
    BsonDocument() { bson_init(&document); }
    ~BsonDocument() { bson_destroy(&document); }
    // A copy would make two destructors release the same buffer.
    BsonDocument(const BsonDocument&) = delete;
    BsonDocument& operator=(const BsonDocument&) = delete;

    bson_t* Get() { return &document; }

private:
    bson_t document;
};

bool IsValidText(const std::string& text)
{
    // The false refuses embedded zero characters. These strings are appended with length -1,
    // meaning up to the first zero, so one inside would cut the text short.
    return bson_utf8_validate(text.c_str(), text.size(), false);
}

// The reader accepts binary fields only with the user subtype, so the two sides must agree on it.
bool AppendBinary(bson_t* document, const char* key, const std::vector<unsigned char>& bytes)
{
    return bson_append_binary(document, key, -1, BSON_SUBTYPE_USER, bytes.data(),
                              static_cast<uint32_t>(bytes.size()));
}

// The ok chain stops appending after the first failure. The child document borrows the parent's
// buffer until it is ended, so nothing may be appended to the parent in between.
bool AppendOrigin(bson_t* document)
{
    bson_t origin;
    bool ok = bson_append_document_begin(document, "origin", -1, &origin);
    ok = ok && bson_append_int32(&origin, "majorVersion", -1, kMajorVersion);
    ok = ok && bson_append_int32(&origin, "minorVersion", -1, kMinorVersion);
    ok = ok && bson_append_int32(&origin, "buildNum", -1, kBuildNumber);
    ok = ok && bson_append_int32(&origin, "snapshotId", -1, 1);
    ok = ok && bson_append_int32(&origin, "modId", -1, 1);
    ok = ok && bson_append_utf8(&origin, "releaseType", -1, "B", -1);
    ok = ok && bson_append_utf8(&origin, "platform", -1, "LIN64", -1);
    ok = ok && bson_append_utf8(&origin, "builtType", -1, "SSE2", -1);
    return ok && bson_append_document_end(document, &origin);
}

bool AppendMinimumVersion(bson_t* document)
{
    // The oldest program version that reads everything this writer stores.
    bson_t minimum;
    bool ok = bson_append_document_begin(document, "minimumVersion", -1, &minimum);
    ok = ok && bson_append_int32(&minimum, "major", -1, 90);
    ok = ok && bson_append_int32(&minimum, "minor", -1, 2);
    return ok && bson_append_document_end(document, &minimum);
}

bool AppendOptions(bson_t* document, const GameSave& save)
{
    bool ok = bson_append_bool(document, "waterEEnabled", -1, save.waterEEnabled);
    ok = ok && bson_append_bool(document, "legacyEnable", -1, save.legacyEnable);
    ok = ok && bson_append_bool(document, "gravityEnable", -1, save.gravityEnable);
    ok = ok && bson_append_bool(document, "aheat_enable", -1, save.aheat_enable);
    ok = ok && bson_append_bool(document, "paused", -1, save.paused);
    ok = ok && bson_append_int32(document, "gravityMode", -1, save.gravityMode);
    ok = ok && bson_append_int32(document, "airMode", -1, save.airMode);
    return ok && bson_append_int32(document, "edgeMode", -1, save.edgeMode);
}

bool AppendPalette(bson_t* document, const GameSave& save)
{
    bson_t palette;
    bool ok = bson_append_array_begin(document, "palette", -1, &palette);
    for (const auto& [identifier, number] : save.palette)
    {
        // The identifier is the element's key inside the array, so it must be a clean key.
        ok = ok && IsValidText(identifier) && bson_append_int32(&palette, identifier.c_str(), -1, number);
    }
    return ok && bson_append_array_end(document, &palette);
}

// The bounds are inclusive, so a sign exactly on the right or bottom edge is kept. AppendSigns and
// AnySignQualifies share this test, so the signs array is left out rather than written empty.
bool SignQualifies(const Sign& sign, const GameSave& save)
{
    return !sign.text.empty() && sign.x >= 0 && sign.x <= save.widthCells * kCellSize && sign.y >= 0 &&
           sign.y <= save.heightCells * kCellSize;
}

bool AppendSigns(bson_t* document, const GameSave& save)
{
    bson_t signs;
    bool ok = bson_append_array_begin(document, "signs", -1, &signs);
    for (const Sign& sign : save.signs)
    {
        if (!SignQualifies(sign, save))
        {
            continue;
        }
        bson_t entry;
        // A sign that does not qualify is skipped, but invalid text in one that does fails the
        // whole write. Once ok is false, the remaining passes append nothing.
        ok = ok && IsValidText(sign.text) && bson_append_document_begin(&signs, "sign", -1, &entry);
        ok = ok && bson_append_utf8(&entry, "text", -1, sign.text.c_str(), -1);
        ok = ok && bson_append_int32(&entry, "justification", -1, sign.justification);
        ok = ok && bson_append_int32(&entry, "x", -1, sign.x);
        ok = ok && bson_append_int32(&entry, "y", -1, sign.y);
        ok = ok && bson_append_document_end(&signs, &entry);
    }
    return ok && bson_append_array_end(document, &signs);
}

bool AnySignQualifies(const GameSave& save)
{
    for (const Sign& sign : save.signs)
    {
        if (SignQualifies(sign, save))
        {
            return true;
        }
    }
    return false;
}

uint8_t FanByte(float velocity)
{
    float scaled = velocity * 64.0f + 127.5f;
    // Written as a negation so that NaN also ends here; converting it to an integer would be
    // undefined.
    if (!(scaled > 0.0f))
    {
        return 0;
    }
    return scaled >= 255.0f ? 255 : static_cast<uint8_t>(scaled);
}

// High byte first, as ReadBigEndian24 expects: 300 becomes 0, 1, 44.
void AppendBigEndian24(std::vector<unsigned char>& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value >> 16));
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

// The pixel a coordinate belongs to, trunc(v + 0.5) as on the field, or -1 when it lies outside
// [0, size). A position a little before the first pixel truncates onto it, as the export takes it.
int PixelOf(float coordinate, int size)
{
    // Checked before the cast, since converting a float outside the range of int is undefined.
    if (!PositionOnField(coordinate, size))
    {
        return -1;
    }
    return static_cast<int>(coordinate + 0.5f);
}
} // namespace

OgsWriter::OgsWriter(const GameSave& save)
    : save(save), pixelWidth(save.widthCells * kCellSize), pixelHeight(save.heightCells * kCellSize)
{
}

std::vector<unsigned char> OgsWriter::Write()
{
    std::vector<unsigned char> file;
    if (!HasValidSize())
    {
        return file;
    }
    CollectWalls();
    CollectParticles();
    CollectSoapLinks();
    if (!BuildAndCompress(file))
    {
        file.clear();
    }
    return file;
}

// The wall map dimensions must match because CollectWalls indexes the map by the save's own width
// and height.
bool OgsWriter::HasValidSize() const
{
    // A save the reader would refuse is not written at all.
    return save.particles && save.widthCells >= 0 && save.widthCells <= kCellsWide && save.heightCells >= 0 &&
           save.heightCells <= kCellsHigh && save.wallMap.Width() == save.widthCells &&
           save.wallMap.Height() == save.heightCells && save.particleCount >= 0 &&
           save.particleCount <= kMaxParticles;
}

void OgsWriter::CollectWalls()
{
    bool anyWall = false;
    for (int y = 0; y < save.heightCells; y++)
    {
        for (int x = 0; x < save.widthCells; x++)
        {
            wallBytes.push_back(save.wallMap[y][x]);
            anyWall = anyWall || save.wallMap[y][x] != 0;
        }
    }
    // With the buffer empty, BuildAndCompress omits the field, and the reader then leaves its
    // container's walls untouched.
    if (!anyWall)
    {
        wallBytes.clear();
    }
    // Fans are stored column by column, unlike the walls.
    for (int x = 0; x < save.widthCells; x++)
    {
        for (int y = 0; y < save.heightCells; y++)
        {
            // Other cells add no bytes, so the reader can pair speeds with fans only by visiting
            // the cells in this same order.
            if (save.wallMap[y][x] == WL_FAN)
            {
                fanBytes.push_back(FanByte(save.fanVelocityX[y][x]));
                fanBytes.push_back(FanByte(save.fanVelocityY[y][x]));
            }
        }
    }
}

void OgsWriter::CollectParticles()
{
    // A counting sort by pixel keeps each pixel's particles in ascending slot order.
    size_t pixelCount = static_cast<size_t>(pixelWidth) * pixelHeight;
    // A slot keeps -1 when it gets no record, either for type 0 or for a position off the field.
    std::vector<int32_t> pixelOfSlot(save.particleCount, -1);
    std::vector<uint32_t> countAtPixel(pixelCount, 0);
    for (int slot = 0; slot < save.particleCount; slot++)
    {
        const Particle& part = save.particles[slot];
        int x = PixelOf(part.x, pixelWidth);
        int y = PixelOf(part.y, pixelHeight);
        if (part.type == 0 || x < 0 || y < 0)
        {
            continue;
        }
        pixelOfSlot[slot] = y * pixelWidth + x;
        countAtPixel[pixelOfSlot[slot]]++;
    }
    // Turns the counts into the index of each pixel's first record. Counts 2, 0, 1 give starts 0,
    // 2, 2 and three records in total; the placing loop below then advances a pixel's start with
    // each slot it puts there.
    std::vector<uint32_t> nextInPixel(pixelCount, 0);
    uint32_t written = 0;
    partsPosBytes.reserve(pixelCount * 3);
    for (size_t pixel = 0; pixel < pixelCount; pixel++)
    {
        // Written for empty pixels too, since the reader finds a pixel's count by its place alone.
        AppendBigEndian24(partsPosBytes, countAtPixel[pixel]);
        nextInPixel[pixel] = written;
        written += countAtPixel[pixel];
    }
    writtenSlots.assign(written, 0);
    for (int slot = 0; slot < save.particleCount; slot++)
    {
        if (pixelOfSlot[slot] >= 0)
        {
            writtenSlots[nextInPixel[pixelOfSlot[slot]]++] = slot;
        }
    }
    // Maps a slot to its one-based record number, 0 meaning not written. If slot 0 is skipped and
    // slots 1 and 2 share a pixel as the only particles, they become records 1 and 2. The table
    // covers kMaxParticles entries because CollectSoapLinks may look up any partner below that
    // limit, even one past particleCount.
    recordPosition.assign(kMaxParticles, 0);
    partsBytes.reserve(written * ogs_record::kMaxRecordLength);
    for (uint32_t i = 0; i < written; i++)
    {
        recordPosition[writtenSlots[i]] = static_cast<int32_t>(i + 1);
        ogs_record::AppendRecord(save.particles[writtenSlots[i]], partsBytes);
    }
}

void OgsWriter::CollectSoapLinks()
{
    // Follows record order, in which the reader meets the soaps, and adds three bytes for each
    // one, linked or not.
    for (int32_t slot : writtenSlots)
    {
        const Particle& part = save.particles[slot];
        if (part.type != PT_SOAP)
        {
            continue;
        }
        // The unsigned cast turns a negative tmp into a huge value, so one comparison covers both
        // ends of the range. A partner that was not written has position 0, which stores the soap
        // as unlinked.
        uint32_t partner = static_cast<uint32_t>(part.tmp);
        bool linked = (part.ctype & 0x2) && partner < static_cast<uint32_t>(kMaxParticles);
        AppendBigEndian24(soapLinkBytes, linked ? static_cast<uint32_t>(recordPosition[partner]) : 0);
    }
}

bool OgsWriter::BuildAndCompress(std::vector<unsigned char>& file) const
{
    BsonDocument document;
    bson_t* root = document.Get();
    bool ok = AppendOrigin(root) && AppendMinimumVersion(root) && AppendOptions(root, save);
    if (ok && !partsBytes.empty())
    {
        ok = AppendBinary(root, "parts", partsBytes);
    }
    ok = ok && AppendBinary(root, "partsPos", partsPosBytes);
    if (ok && !wallBytes.empty())
    {
        ok = AppendBinary(root, "wallMap", wallBytes);
    }
    if (ok && !fanBytes.empty())
    {
        ok = AppendBinary(root, "fanMap", fanBytes);
    }
    if (ok && !soapLinkBytes.empty())
    {
        ok = AppendBinary(root, "soapLinks", soapLinkBytes);
    }
    // Without particle records no palette is stored, even if the container has one.
    if (ok && !partsBytes.empty() && !save.palette.empty())
    {
        ok = AppendPalette(root, save);
    }
    if (ok && AnySignQualifies(save))
    {
        ok = AppendSigns(root, save);
    }
    // The reader refuses longer documents. The limit is also applied before the length is doubled
    // for the output buffer.
    if (!ok || root->len > ogs_format::kMaxDocumentLength)
    {
        return false;
    }

    uint32_t documentLength = root->len;
    unsigned int compressedLength = documentLength * 2;
    file.assign(ogs_format::kHeaderLength + compressedLength, 0);
    // The length is the uncompressed one, from which the reader sizes its buffer, stored low byte
    // first: 300 becomes 44, 1, 0, 0.
    const unsigned char header[ogs_format::kHeaderLength] = {
        'O',
        'G',
        'S',
        '1',
        static_cast<unsigned char>(kMajorVersion),
        static_cast<unsigned char>(kCellSize),
        static_cast<unsigned char>(save.widthCells),
        static_cast<unsigned char>(save.heightCells),
        static_cast<unsigned char>(documentLength),
        static_cast<unsigned char>(documentLength >> 8),
        static_cast<unsigned char>(documentLength >> 16),
        static_cast<unsigned char>(documentLength >> 24),
    };
    std::copy(header, header + ogs_format::kHeaderLength, file.begin());
    char* source = reinterpret_cast<char*>(const_cast<uint8_t*>(bson_get_data(root)));
    int status = bzip2::Compress(reinterpret_cast<char*>(file.data() + ogs_format::kHeaderLength),
                                 &compressedLength, source, documentLength);
    if (status != BZ_OK)
    {
        return false;
    }
    // compressedLength went in as the room available and now holds the bytes used, so the unused
    // tail is cut off.
    file.resize(ogs_format::kHeaderLength + compressedLength);
    return true;
}
