/*
 * Unpacks a bzip2-compressed BSON save into a fresh GameSave. Read takes the size from the header,
 * decompresses the document, creates the container and walks the top-level elements once. During
 * the walk options, signs and the palette go straight into the container, while the large binary
 * fields are only noted as Blob pointers into the decompressed bytes. Walls, particles and soap
 * links are decoded from those blobs afterwards, so the order of keys in the document does not
 * matter. Structural damage and an unmet minimum version throw ParseException; an option or binary
 * field of the wrong type is merely reported on stderr.
 */
#include "client/OgsReader.h"

#include "client/ByteOrder.h"
#include "client/GameSave.h"
#include "client/OgsFixups.h"
#include "client/OgsFormat.h"
#include "client/OgsParticleRecord.h"
#include "client/ParseException.h"
#include "client/SaveConstants.h"
#include "client/SignText.h"
#include "client/WallNumbers.h"
#include "physics/tables/ElementIds.h"
#include "physics/tables/SimulationTables.h"

#include <bzlib.h>
#include <climits>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

using namespace save_format;

namespace
{
const char kCorrupt[] = "Save data corrupt";

// The binary fields the document may hold, with the name each one's type complaint uses.
struct BinaryField
{
    const char* key;
    const char* description;
};

// The order must match the blobs array in ReadElement, which picks the destination by the index of
// the matching row here.
const BinaryField kBinaryFields[] = {
    {"parts", "particle data"}, {"partsPos", "particle position data"},
    {"wallMap", "wall data"},   {"fanMap", "fan data"},
    {"soapLinks", "soap data"},
};

// Ties a document key to the GameSave field it fills, so one template serves both tables below and
// another bool or int option needs only a new row.
template <typename Value> struct Option
{
    const char* key;
    Value GameSave::*member;
};

const Option<bool> kBoolOptions[] = {
    {"legacyEnable", &GameSave::legacyEnable},
    {"gravityEnable", &GameSave::gravityEnable},
    {"aheat_enable", &GameSave::aheat_enable},
    {"waterEEnabled", &GameSave::waterEEnabled},
    {"paused", &GameSave::paused},
};

const Option<int> kIntOptions[] = {
    {"gravityMode", &GameSave::gravityMode},
    {"airMode", &GameSave::airMode},
    {"edgeMode", &GameSave::edgeMode},
};

void ReportWrongType(const char* key)
{
    fprintf(stderr, "Wrong type for %s\n", key);
}

// Stores the element when its key names one of the options; true when it did name one.
template <typename Value, typename Stored, size_t Count>
bool ReadNamedOption(const bson_iter_t* element, const Option<Value> (&options)[Count],
                     bson_type_t expectedType, Stored (*read)(const bson_iter_t*), GameSave& save)
{
    const char* key = bson_iter_key(element);
    for (const Option<Value>& option : options)
    {
        if (strcmp(key, option.key) != 0)
        {
            continue;
        }
        // A wrong type leaves the field at the value the container started with, and the key still
        // counts as handled, so the caller looks no further.
        if (bson_iter_type(element) == expectedType)
        {
            save.*option.member = read(element);
        }
        else
        {
            ReportWrongType(key);
        }
        return true;
    }
    return false;
}

[[noreturn]] void FailCorrupt(const char* diagnostic)
{
    fputs(diagnostic, stderr);
    throw ParseException(ParseException::Corrupt, kCorrupt);
}
} // namespace

// The bytes at data are not copied, so they must stay valid until Read returns.
OgsReader::OgsReader(const unsigned char* data, int length,
                     std::shared_ptr<const std::vector<unsigned char>> decompressed)
    : data(data), length(length > 0 ? length : 0), document(std::move(decompressed))
{
}

std::unique_ptr<GameSave> OgsReader::Read()
{
    // The container needs the cell dimensions from the header, and the decoders after the walk
    // need the container and the blobs. Soap links come last because they refer to particle slots
    // that must already be filled.
    CheckHeader();
    Decompress();
    save = std::make_unique<GameSave>(widthCells, heightCells);
    save->newerVersion = version > kMajorVersion;
    WalkDocument();
    ReadWalls();
    ReadParticles();
    ReadSoapLinks();
    return std::move(save);
}

// After the four magic bytes come the version in byte 4, the cell size in 5, width and height in
// cells in 6 and 7, and in 8 to 11 the document length that DecompressedBytes reads.
void OgsReader::CheckHeader()
{
    version = data[4];
    if (data[5] > ogs_format::kCellSize)
    {
        throw ParseException(ParseException::TooLarge, "Incorrect CELL size");
    }
    widthCells = data[6];
    heightCells = data[7];
    if (widthCells > kCellsWide || heightCells > kCellsHigh)
    {
        throw ParseException(ParseException::TooLarge, "Save too large");
    }
}

void OgsReader::Decompress()
{
    if (!document)
    {
        document = std::make_shared<const std::vector<unsigned char>>(DecompressedBytes());
    }
    // The buffer carries one extra zero byte that is not part of the document. Five is the
    // smallest BSON document, a four-byte length and a closing zero, so anything shorter gets
    // length 0 and is refused below.
    const size_t decompressedLength = document->size() - 1;
    // The document's own length must fit inside what was decompressed, or walking it would read past.
    documentLength = decompressedLength >= 5 ? ReadLittleEndian32(document->data()) : 0;
    if (documentLength < 5 || documentLength > decompressedLength)
    {
        throw ParseException(ParseException::Corrupt, kCorrupt);
    }
}

std::vector<unsigned char> OgsReader::DecompressedBytes() const
{
    uint32_t declaredLength = ReadLittleEndian32(data + 8);
    if (declaredLength > ogs_format::kMaxDocumentLength)
    {
        throw ParseException(ParseException::TooLarge, "Save data too large, refusing");
    }
    std::vector<unsigned char> bytes;
    try
    {
        bytes.assign(declaredLength + 1, 0);
    }
    catch (const std::bad_alloc&)
    {
        throw ParseException(ParseException::OutOfMemory, "Unable to allocate memory");
    }
    // Passed in as the room available and changed by bzip2 to the number of bytes produced. A
    // stream that unpacks to more than declared fails, while a shorter one is accepted: with 1000
    // declared and 900 produced, 901 bytes remain, the last being the zero that Decompress leaves
    // out of its count.
    unsigned int decompressedLength = declaredLength;
    char* source = reinterpret_cast<char*>(const_cast<unsigned char*>(data + ogs_format::kHeaderLength));
    int status =
        BZ2_bzBuffToBuffDecompress(reinterpret_cast<char*>(bytes.data()), &decompressedLength, source,
                                   static_cast<unsigned int>(length - ogs_format::kHeaderLength), 0, 0);
    if (status != BZ_OK)
    {
        throw ParseException(ParseException::Corrupt, "Unable to decompress");
    }
    bytes.resize(decompressedLength + 1);
    return bytes;
}

void OgsReader::WalkDocument()
{
    // root and element borrow the bytes of the shared document instead of copying them, so blob
    // pointers taken during the walk stay valid after these locals are gone.
    bson_t root;
    size_t errorOffset = 0;
    // Validating the structure once lets the walk below trust every length inside the document.
    if (!bson_init_static(&root, document->data(), documentLength) ||
        !bson_validate(&root, BSON_VALIDATE_NONE, &errorOffset))
    {
        throw ParseException(ParseException::Corrupt, kCorrupt);
    }
    bson_iter_t element;
    if (!bson_iter_init(&element, &root))
    {
        throw ParseException(ParseException::Corrupt, kCorrupt);
    }
    while (bson_iter_next(&element))
    {
        ReadElement(&element);
    }
}

// Dispatches one top-level element by its key. Keys that match nothing, such as the origin the
// writer stores, are ignored without a message, and if a binary field occurs twice the last valid
// one wins.
void OgsReader::ReadElement(bson_iter_t* element)
{
    const char* key = bson_iter_key(element);
    bson_type_t type = bson_iter_type(element);
    if (strcmp(key, "signs") == 0)
    {
        ReadSigns(element);
        return;
    }
    Blob* blobs[] = {&parts, &partsPos, &wallMap, &fanMap, &soapLinks};
    for (size_t i = 0; i < sizeof kBinaryFields / sizeof kBinaryFields[0]; i++)
    {
        if (strcmp(key, kBinaryFields[i].key) != 0)
        {
            continue;
        }
        bson_subtype_t subtype = BSON_SUBTYPE_BINARY;
        uint32_t binaryLength = 0;
        const uint8_t* binary = nullptr;
        bool isBinary = type == BSON_TYPE_BINARY;
        if (isBinary)
        {
            bson_iter_binary(element, &subtype, &binaryLength, &binary);
        }
        // Empty data counts as invalid, so a non-null blob pointer means at least one byte. The
        // decoders test that pointer to learn whether a field is present.
        if (isBinary && subtype == BSON_SUBTYPE_USER && binaryLength > 0)
        {
            blobs[i]->data = binary;
            blobs[i]->length = binaryLength;
        }
        else
        {
            fprintf(stderr, "Invalid datatype of %s: %d[%d] %d[%d] %u[%d]\n", kBinaryFields[i].description,
                    static_cast<int>(type), isBinary, static_cast<int>(subtype), subtype == BSON_SUBTYPE_USER,
                    binaryLength, binaryLength > 0);
        }
        return;
    }
    if (ReadNamedOption(element, kBoolOptions, BSON_TYPE_BOOL, bson_iter_bool, *save) ||
        ReadNamedOption(element, kIntOptions, BSON_TYPE_INT32, bson_iter_int32, *save))
    {
        return;
    }
    if (strcmp(key, "palette") == 0)
    {
        ReadPalette(element);
    }
    else if (strcmp(key, "minimumVersion") == 0)
    {
        CheckMinimumVersion(element);
    }
}

void OgsReader::ReadSigns(bson_iter_t* element)
{
    bson_iter_t entry;
    if (bson_iter_type(element) != BSON_TYPE_ARRAY || !bson_iter_recurse(element, &entry))
    {
        ReportWrongType(bson_iter_key(element));
        return;
    }
    while (bson_iter_next(&entry))
    {
        if (strcmp(bson_iter_key(&entry), "sign") != 0)
        {
            continue;
        }
        if (bson_iter_type(&entry) == BSON_TYPE_DOCUMENT)
        {
            ReadSign(&entry);
        }
        else
        {
            ReportWrongType(bson_iter_key(&entry));
        }
    }
}

// Starts from empty text and zeros, so a missing property keeps its default. A known property with
// the wrong type falls into the last branch and is reported as unknown.
void OgsReader::ReadSign(bson_iter_t* element)
{
    Sign sign("", 0, 0, 0);
    bson_iter_t property;
    if (!bson_iter_recurse(element, &property))
    {
        return;
    }
    while (bson_iter_next(&property))
    {
        const char* key = bson_iter_key(&property);
        bson_type_t type = bson_iter_type(&property);
        if (strcmp(key, "text") == 0 && type == BSON_TYPE_UTF8)
        {
            sign.text = CleanSignText(bson_iter_utf8(&property, nullptr));
        }
        else if (strcmp(key, "justification") == 0 && type == BSON_TYPE_INT32)
        {
            sign.justification = bson_iter_int32(&property);
        }
        else if (strcmp(key, "x") == 0 && type == BSON_TYPE_INT32)
        {
            sign.x = bson_iter_int32(&property);
        }
        else if (strcmp(key, "y") == 0 && type == BSON_TYPE_INT32)
        {
            sign.y = bson_iter_int32(&property);
        }
        else
        {
            fprintf(stderr, "Unknown sign property %s\n", key);
        }
    }
    // Only the first signs are kept; collecting more would only hold memory.
    if (save->signs.size() < static_cast<size_t>(kMaxSigns))
    {
        save->signs.push_back(sign);
    }
}

void OgsReader::ReadPalette(bson_iter_t* element)
{
    // Done before the type check, so a palette element of the wrong type still counts as read and
    // leaves the container's palette empty.
    paletteRead = true;
    save->palette.clear();
    bson_iter_t entry;
    if (bson_iter_type(element) != BSON_TYPE_ARRAY || !bson_iter_recurse(element, &entry))
    {
        return;
    }
    while (bson_iter_next(&entry))
    {
        if (bson_iter_type(&entry) == BSON_TYPE_INT32)
        {
            save->palette.emplace_back(bson_iter_key(&entry), bson_iter_int32(&entry));
        }
    }
}

void OgsReader::CheckMinimumVersion(bson_iter_t* element)
{
    bson_iter_t entry;
    if (bson_iter_type(element) != BSON_TYPE_DOCUMENT || !bson_iter_recurse(element, &entry))
    {
        ReportWrongType(bson_iter_key(element));
        return;
    }
    // INT_MAX makes a missing number count as unmet: no major refuses the save, and no minor
    // refuses it when major equals kMajorVersion. The 90 and 2 that the writer stores pass for any
    // kMajorVersion above 90, or for 90 with a kMinorVersion of at least 2.
    int major = INT_MAX;
    int minor = INT_MAX;
    while (bson_iter_next(&entry))
    {
        if (bson_iter_type(&entry) != BSON_TYPE_INT32)
        {
            continue;
        }
        if (strcmp(bson_iter_key(&entry), "major") == 0)
        {
            major = bson_iter_int32(&entry);
        }
        else if (strcmp(bson_iter_key(&entry), "minor") == 0)
        {
            minor = bson_iter_int32(&entry);
        }
        else
        {
            ReportWrongType("minimumVersion");
        }
    }
    if (major > kMajorVersion || (major == kMajorVersion && minor > kMinorVersion))
    {
        throw ParseException(ParseException::WrongVersion, "Save from a newer version: Requires version " +
                                                               std::to_string(major) + "." +
                                                               std::to_string(minor));
    }
}

void OgsReader::ReadWalls()
{
    if (!wallMap.data)
    {
        return;
    }
    if (wallMap.length < static_cast<size_t>(widthCells) * heightCells)
    {
        FailCorrupt("Not enough wall data\n");
    }
    size_t fanOffset = 0;
    // Fans follow the cells column by column, so the walls are visited in that order too.
    for (int x = 0; x < widthCells; x++)
    {
        for (int y = 0; y < heightCells; y++)
        {
            int stored = wallMap.data[y * widthCells + x];
            if (stored == 0)
            {
                continue;
            }
            int wall = ConvertOldWallNumber(stored);
            if (wall == WL_FAN && fanMap.data)
            {
                // fanOffset grows by two only after this check passes, so it cannot exceed the
                // length and the unsigned subtraction cannot wrap.
                if (fanMap.length - fanOffset < 2)
                {
                    FailCorrupt("Not enough fan data\n");
                }
                // Byte 127 stands for no movement and 64 steps make one unit: 191 gives 1.0 and 63
                // gives -1.0.
                save->fanVelocityX[y][x] = (fanMap.data[fanOffset] - 127.0f) / 64.0f;
                save->fanVelocityY[y][x] = (fanMap.data[fanOffset + 1] - 127.0f) / 64.0f;
                fanOffset += 2;
            }
            save->wallMap[y][x] = static_cast<uint8_t>(wall > WL_ERASEA ? 0 : wall);
        }
    }
}

void OgsReader::ReadParticles()
{
    if (!parts.data || !partsPos.data)
    {
        return;
    }
    int pixelWidth = widthCells * kCellSize;
    int pixelHeight = heightCells * kCellSize;
    // Each pixel has a three-byte particle count, row by row, and the records in parts follow in
    // the same order. Counts 0, 2, 1 for the first three pixels put the first two records at x 1
    // and the third at x 2.
    if (partsPos.length < static_cast<size_t>(pixelWidth) * pixelHeight * 3)
    {
        FailCorrupt("Not enough particle position data\n");
    }
    size_t offset = 0;
    const unsigned char* count = partsPos.data;
    for (int y = 0; y < pixelHeight; y++)
    {
        for (int x = 0; x < pixelWidth; x++, count += 3)
        {
            for (uint32_t k = ReadBigEndian24(count); k > 0; k--)
            {
                // Ends a count that is too large for the data as soon as the container is full or
                // fewer bytes remain than the shortest record needs.
                if (save->particleCount >= kMaxParticles ||
                    parts.length - offset < ogs_record::kMinRecordLength)
                {
                    throw ParseException(ParseException::Corrupt, kCorrupt);
                }
                Particle& part = save->particles[save->particleCount++];
                // Records leave out fields at their default, so the slot is reset before
                // ReadRecord fills in the stored ones.
                part = Particle{};
                if (!ogs_record::ReadRecord(parts.data, parts.length, offset, part))
                {
                    throw ParseException(ParseException::Corrupt, kCorrupt);
                }
                part.x = static_cast<float>(x);
                part.y = static_cast<float>(y);
                ApplyOgsFixups(part, version);
            }
        }
    }
}

// A link is stored once, as the partner's one-based record number. Because ReadParticles fills
// slots in record order, record 5 is slot 4. The stored direction sets ctype bit 0x2 and tmp on
// the soap; the partner's bit 0x4 and tmp2 are rebuilt from it.
void OgsReader::ReadSoapLinks()
{
    if (!soapLinks.data)
    {
        return;
    }
    int readCount = save->particleCount;
    size_t offset = 0;
    for (int slot = 0; slot < readCount; slot++)
    {
        Particle& soap = save->particles[slot];
        if (soap.type != PT_SOAP)
        {
            continue;
        }
        // Short data is tolerated here, unlike for walls and particles: the remaining soaps get no
        // link.
        if (soapLinks.length - offset < 3)
        {
            break;
        }
        uint32_t position = ReadBigEndian24(soapLinks.data + offset);
        // Three bytes are used up even for an unlinked soap, whose position is 0; otherwise the
        // later links would shift onto the wrong particles.
        offset += 3;
        if (position >= 1 && position <= static_cast<uint32_t>(readCount))
        {
            int partner = static_cast<int>(position - 1);
            soap.ctype |= 0x2;
            soap.tmp = partner;
            save->particles[partner].ctype |= 0x4;
            save->particles[partner].tmp2 = slot;
        }
    }
}
