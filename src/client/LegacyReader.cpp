/*
 * Unpacks a legacy save in one pass: the 12-byte header is checked, the bzip2 body is
 * decompressed, and the sections are then taken from that body one after another. No section
 * carries its own position; the shared offset advances by exactly what each section holds for this
 * version, so one wrong count misreads the rest. The type map creates the particles, and the later
 * sections fill them in the same order. Element fixups run in the last per-particle pass, because
 * section sizes depend on the types as stored. Problems surface as ParseException, and ParseLegacy
 * takes over the content only after the whole read has succeeded.
 */
#include "client/LegacyReader.h"

#include "client/ByteOrder.h"
#include "client/GameSave.h"
#include "client/LegacyFixups.h"
#include "client/LegacyTables.h"
#include "client/ParseException.h"
#include "client/SaveConstants.h"
#include "client/SignText.h"
#include "client/WallNumbers.h"
#include "physics/SimulationConstants.h"
#include "physics/tables/ElementIds.h"
#include "physics/tables/SimulationTables.h"

#include <algorithm>
#include <bzlib.h>
#include <cstring>
#include <new>
#include <string>

namespace
{
constexpr size_t kHeaderLength = 12;
constexpr int kLegacyCellSize = 4;
constexpr int kNewestVersion = 91;

// The format's own bound on the declared body length.
constexpr uint32_t kDeclaredLengthLimit = 0xC800000;
// The longest body a full field can produce: per cell the wall and both fan bytes; per pixel the type
// byte and every per-particle section at its widest (velocity 2, life 2, tmp 2, tmp2 1, decoration 4,
// temperature 2, ctype 1); 255 signs of 255 bytes; an allowance. A longer declared length is refused
// before the buffer is allocated, so that a few bytes of file cannot demand hundreds of megabytes.
constexpr size_t kBytesPerCell = 3;
// Adds up to 15 bytes per pixel, in the order the sections are listed above.
constexpr size_t kBytesPerPixel = 1 + 2 + 2 + 2 + 1 + 4 + 2 + 1;
// One count byte, then for each of 255 signs a 6-byte head and up to 255 bytes of text: 66556
// bytes.
constexpr size_t kLargestSignSection = 1 + 255 * (6 + 255);
constexpr size_t kMaxBodyLength = static_cast<size_t>(kCellsWide) * kCellsHigh * kBytesPerCell +
                                  static_cast<size_t>(kMaxParticles) * kBytesPerPixel + kLargestSignSection +
                                  (1 << 16);
static_assert(kMaxBodyLength < kDeclaredLengthLimit, "the field bound must lie inside the format's own");

// Sign texts are taken up to this many bytes; the rest of a longer text is skipped.
constexpr size_t kMaxStoredSignText = 254;

// The line number that each section's "Not enough data" error names; the texts stay as they always were.
enum SectionLine : int
{
    kLineFanVelocityX = 1373,
    kLineFanVelocityY = 1381,
    kLineTypeMap = 1393,
    kLineVelocity = 1428,
    kLineLifeWide = 1445,
    kLineLifeNarrow = 1456,
    kLineTmp = 1471,
    kLineTmp2 = 1501,
    kLineDecorationAlpha = 1517,
    kLineDecorationRed = 1535,
    kLineDecorationGreen = 1553,
    kLineDecorationBlue = 1571,
    kLineTemperature = 1591,
    kLineCtype = 1633,
    kLineSignHead = 1770,
    kLineSignText = 1781,
};

// Elements that carry a ctype byte, and the first version that stored it.
struct CtypeCarrier
{
    int type;
    int fromVersion;
};

// Both the size of the ctype section and its assignment follow from this table. A SPRK particle,
// for example, has a ctype byte in a version 21 save but none in version 20. A wrong version here
// shifts the ctypes of later particles and the signs.
const CtypeCarrier kCtypeCarriers[] = {
    {PT_CLNE, 0},  {PT_SPRK, 21}, {PT_LAVA, 34}, {PT_PCLN, 43}, {PT_PIPE, 43}, {PT_BCLN, 44},
    {PT_LIFE, 51}, {PT_PBCN, 52}, {PT_WIRE, 55}, {PT_STOR, 59}, {PT_CONV, 60},
};

// Values a particle starts with when the type map creates it; every other field starts at 0.
struct InitialValue
{
    int type;
    int32_t Particle::*field;
    int32_t value;
};

const InitialValue kInitialValues[] = {
    {PT_PHOT, &Particle::ctype, kAllWavelengths},
    {PT_COAL, &Particle::tmp, 50},
    {PT_FUSE, &Particle::tmp, 50},
    {PT_BIZR, &Particle::ctype, 0x47FFFF},
    {PT_BIZRG, &Particle::ctype, 0x47FFFF},
    {PT_BIZRS, &Particle::ctype, 0x47FFFF},
};

// Byte 127 means rest and a step is 1/16, so the range runs from -7.9375 (byte 0) to 8 (byte 255).
float StoredVelocity(unsigned char stored)
{
    return (stored - 127.0f) / 16.0f;
}

// The same centre of 127 with steps of 1/64, which gives -1.984375 to 2.
float StoredFanVelocity(unsigned char stored)
{
    return (stored - 127.0f) / 64.0f;
}

// Stored walls 1-8 were numbered backwards; from version 44 the numbers from 122 up were in use too.
int ConvertLegacyWall(int stored, int version)
{
    // Mirrors the range onto itself: 1 becomes 8, 4 becomes 5, 8 becomes 1. The later renumbering
    // expects the mirrored number, so this has to come first.
    int wall = stored >= 1 && stored <= 8 ? 9 - stored : stored;
    if (version >= 44)
    {
        wall = ConvertOldWallNumber(wall);
    }
    // Numbers past the last known wall become WL_ERASE, so a damaged byte cannot put an unknown
    // wall number into the map.
    return wall > WL_ERASEA ? WL_ERASE : wall;
}
} // namespace

// Reads into a separate GameSave first. When Read throws, this object has not been touched yet.
void GameSave::ParseLegacy(const unsigned char* data, int length)
{
    LegacyReader reader(data, length);
    std::unique_ptr<GameSave> parsed = reader.Read();
    TakeContentOf(*parsed, false);
}

// The data is not copied, so it must outlive Read. A null pointer or a length of zero or less is
// kept as length 0, which CheckHeader refuses before it looks at a byte.
LegacyReader::LegacyReader(const unsigned char* data, int length)
    : data(data), length(data && length > 0 ? static_cast<size_t>(length) : 0)
{
}

// The call order is the order of the sections in the body and cannot be changed. ReadTypeMap also
// has to precede all per-particle sections, because their sizes come from particleCount and the
// types. The finished save is moved out, so a reader serves for one call.
std::unique_ptr<GameSave> LegacyReader::Read()
{
    CheckHeader();
    Decompress();
    ReadWalls();
    ReadFanVelocities();
    ReadTypeMap();
    ReadVelocities();
    ReadLife();
    ReadTmp();
    ReadTmp2();
    ReadDecorations();
    ReadTemperatures();
    ReadCtypes();
    ReadSigns();
    return std::move(save);
}

void LegacyReader::CheckHeader()
{
    // At least 4 bytes must follow the 12-byte header. This also keeps the later subtraction of
    // kHeaderLength from wrapping around.
    if (length < 16)
    {
        throw ParseException(ParseException::Corrupt, "No save data");
    }
    bool gsvMagic = memcmp(data, "GSv", 3) == 0;
    fuCMagic = memcmp(data, "fuC", 3) == 0;
    if (!gsvMagic && !fuCMagic)
    {
        throw ParseException(ParseException::Corrupt, "Unknown format");
    }
    version = data[4];
    if (version > kNewestVersion)
    {
        throw ParseException(ParseException::WrongVersion, "Save from newer version");
    }
    // ReadOptions picks the meaning of the byte by version, so version must be set before this
    // call.
    ReadOptions(data[3]);
    widthCells = data[6];
    heightCells = data[7];
    if (data[5] != kLegacyCellSize || widthCells > kCellsWide || heightCells > kCellsHigh)
    {
        throw ParseException(ParseException::TooLarge, "Save too large");
    }
    declaredLength = ReadLittleEndian32(data + 8);
    // Checked before Decompress sizes the buffer by this number.
    if (declaredLength == 0 || declaredLength > kMaxBodyLength)
    {
        throw ParseException(ParseException::TooLarge, "Save data too large");
    }
}

// The option byte has three meanings by version: ignored up to 33, a plain value from 34 to 43,
// and a set of bits from 44. Options that a version did not have keep their defaults from the
// struct.
void LegacyReader::ReadOptions(int optionByte)
{
    if (version <= 33)
    {
        options.legacyEnable = true;
        return;
    }
    if (version <= 43)
    {
        // Any other byte here comes from a build that stored no temperatures.
        options.temperaturesStored = optionByte == 0 || optionByte == 1;
        options.legacyEnable = optionByte == 1;
        return;
    }
    // Example for version 49 and byte 0x95 (binary 10010101): legacyEnable on, paused off,
    // gravityMode 1, airMode 1, gravityEnable on. In version 48 the top bit would be ignored, and
    // in version 45 only the lowest two bits count.
    options.temperaturesStored = true;
    options.legacyEnable = optionByte & 0x01;
    options.paused = optionByte & 0x02;
    if (version >= 46)
    {
        options.gravityMode = (optionByte >> 2) & 0x03;
        options.airMode = (optionByte >> 4) & 0x07;
    }
    if (version >= 49)
    {
        options.gravityEnable = optionByte & 0x80;
    }
}

void LegacyReader::Decompress()
{
    try
    {
        body.resize(declaredLength);
    }
    catch (const std::bad_alloc&)
    {
        throw ParseException(ParseException::Corrupt, "Cannot allocate memory");
    }
    // Created only after the header has bounded the size and the buffer exists; the section
    // readers write straight into it.
    save = std::make_unique<GameSave>(widthCells, heightCells);
    save->legacyEnable = options.legacyEnable;
    save->paused = options.paused;
    save->gravityEnable = options.gravityEnable;
    save->gravityMode = options.gravityMode;
    save->airMode = options.airMode;

    // Goes in as the capacity of the buffer and comes back as the number of bytes written. A
    // stream that unpacks to more than declared therefore ends in an error status, while a shorter
    // one is accepted.
    unsigned int decompressedLength = declaredLength;
    // The bzlib parameter is not const although the library only reads the source, hence the cast.
    char* source = reinterpret_cast<char*>(const_cast<unsigned char*>(data + kHeaderLength));
    int status = BZ2_bzBuffToBuffDecompress(reinterpret_cast<char*>(body.data()), &decompressedLength, source,
                                            static_cast<unsigned int>(length - kHeaderLength), 0, 0);
    if (status != BZ_OK)
    {
        throw ParseException(ParseException::Corrupt, "Cannot decompress: " + std::to_string(status));
    }
    // Every section below is read against what bzip2 really produced, never the declared length.
    bodyLength = decompressedLength;
    // ReadWalls reads without Take and relies on this check.
    if (bodyLength < static_cast<size_t>(widthCells) * heightCells)
    {
        throw ParseException(ParseException::Corrupt, "Save data corrupt (missing data)");
    }
}

// The returned pointer leads into body and stays valid because body is not resized after
// Decompress. A count of 0 succeeds even at the very end, which is what sections without any
// carrier need.
const unsigned char* LegacyReader::Take(size_t count, int line)
{
    // Compares with the remainder instead of adding to offset, so a huge count cannot overflow.
    // The subtraction cannot wrap, since offset never passes bodyLength: ReadWalls sets it to a
    // size already checked, and Take moves it only after this test.
    if (bodyLength - offset < count)
    {
        throw ParseException(ParseException::Corrupt, "Not enough data at line " + std::to_string(line) +
                                                          " in \"src/client/GameSave\"");
    }
    const unsigned char* bytes = body.data() + offset;
    offset += count;
    return bytes;
}

Particle& LegacyReader::Slot(int index)
{
    return save->particles[index];
}

// Expects the number as stored, before ConvertLegacyWall: a stored 4 is 5 after the mirroring. The
// version matters because each cell counted as a fan claims two bytes of the body, so counting 127
// in an older save would shift everything behind it.
bool LegacyReader::IsFanCell(int storedWall) const
{
    return storedWall == 4 || (version >= 44 && storedWall == 127);
}

void LegacyReader::ReadWalls()
{
    // Decompress made sure that the body holds at least the walls.
    const unsigned char* stored = body.data();
    offset = static_cast<size_t>(widthCells) * heightCells;
    for (int y = 0; y < heightCells; y++)
    {
        for (int x = 0; x < widthCells; x++)
        {
            int wall = stored[y * widthCells + x];
            if (wall != 0)
            {
                save->wallMap[y][x] = static_cast<uint8_t>(ConvertLegacyWall(wall, version));
            }
        }
    }
}

void LegacyReader::ReadFanVelocities()
{
    // The fan cells are found from the walls as stored: a stored 255 is a fan now, but without velocity.
    const unsigned char* storedWalls = body.data();
    size_t fanCount = 0;
    // Counts first, because the velocities are two planes: all X bytes, then all Y bytes. With 3
    // fans the Y values start 3 bytes after the X values.
    for (int cell = 0; cell < widthCells * heightCells; cell++)
    {
        fanCount += IsFanCell(storedWalls[cell]);
    }
    CellMap<float>* velocityMaps[] = {&save->fanVelocityX, &save->fanVelocityY};
    const int lines[] = {kLineFanVelocityX, kLineFanVelocityY};
    for (int axis = 0; axis < 2; axis++)
    {
        const unsigned char* velocity = Take(fanCount, lines[axis]);
        for (int y = 0; y < heightCells; y++)
        {
            for (int x = 0; x < widthCells; x++)
            {
                // Must be the same test as in the count above, or velocity would run past the
                // bytes that were taken.
                if (IsFanCell(storedWalls[y * widthCells + x]))
                {
                    (*velocityMaps[axis])[y][x] = StoredFanVelocity(*velocity++);
                }
            }
        }
    }
}

// Creates one particle for each non-zero byte, row by row. That order is the only link between a
// particle and its values in later sections, so slots must not be reordered or dropped until
// ReadCtypes is done.
void LegacyReader::ReadTypeMap()
{
    int pixelWidth = widthCells * kCellSize;
    int pixelHeight = heightCells * kCellSize;
    const unsigned char* types = Take(static_cast<size_t>(pixelWidth) * pixelHeight, kLineTypeMap);
    const LegacyTables& tables = LegacyTables::Get();
    for (int y = 0; y < pixelHeight; y++)
    {
        for (int x = 0; x < pixelWidth; x++)
        {
            int type = *types++;
            if (type == 0)
            {
                continue;
            }
            Particle& part = Slot(save->particleCount++);
            // Clears the slot completely. ReadDecorations depends on this, as it ORs its channels
            // into dcolour.
            part = Particle{};
            part.type = type;
            part.x = static_cast<float>(x);
            part.y = static_cast<float>(y);
            for (const InitialValue& initial : kInitialValues)
            {
                if (initial.type == type)
                {
                    part.*initial.field = initial.value;
                }
            }
            // Looked up by the stored type, before any fixup can rename the element.
            // ReadTemperatures leaves these values alone in such a save.
            if (!options.temperaturesStored)
            {
                part.temp = tables.DefaultTemperature(type);
            }
        }
    }
}

// Each particle has its X and Y byte side by side, unlike the fans with their separate planes.
void LegacyReader::ReadVelocities()
{
    const unsigned char* velocity = Take(static_cast<size_t>(save->particleCount) * 2, kLineVelocity);
    for (int i = 0; i < save->particleCount; i++, velocity += 2)
    {
        Slot(i).vx = StoredVelocity(velocity[0]);
        Slot(i).vy = StoredVelocity(velocity[1]);
    }
}

// From version 44 life is a 16-bit number, high byte first. Older saves hold a quarter of it in
// one byte, so 25 stands for 100 and 1020 is the largest value.
void LegacyReader::ReadLife()
{
    if (version >= 44)
    {
        const unsigned char* life = Take(static_cast<size_t>(save->particleCount) * 2, kLineLifeWide);
        for (int i = 0; i < save->particleCount; i++, life += 2)
        {
            Slot(i).life = static_cast<int>(ReadBigEndian16(life));
        }
        return;
    }
    const unsigned char* life = Take(static_cast<size_t>(save->particleCount), kLineLifeNarrow);
    for (int i = 0; i < save->particleCount; i++)
    {
        Slot(i).life = life[i] * 4;
    }
}

void LegacyReader::ReadTmp()
{
    if (version < 44)
    {
        return;
    }
    const unsigned char* tmp = Take(static_cast<size_t>(save->particleCount) * 2, kLineTmp);
    const LegacyTables& tables = LegacyTables::Get();
    for (int i = 0; i < save->particleCount; i++, tmp += 2)
    {
        Particle& part = Slot(i);
        part.tmp = static_cast<int>(ReadBigEndian16(tmp));
        // Two-state life rules kept their state in tmp only from version 53.
        int lifePosition = tables.LifeTypePosition(part.type);
        if (version <= 52 && part.tmp == 0 && tables.LifeRuleHasTwoStates(lifePosition))
        {
            part.tmp = 1;
        }
        // Versions 51 and 52 put the tmp2 of PBCN into the tmp section. From version 53 it has its
        // own section, which CarriesTmp2 accounts for.
        if ((version == 51 || version == 52) && part.type == PT_PBCN)
        {
            part.tmp2 = part.tmp;
            part.tmp = 0;
        }
    }
}

// Decides both how long the tmp2 section is and which particles read from it.
bool LegacyReader::CarriesTmp2(int type) const
{
    return (version >= 53 && type == PT_PBCN) || (version >= 77 && type == PT_TRON);
}

bool LegacyReader::CarriesCtype(int type) const
{
    for (const CtypeCarrier& carrier : kCtypeCarriers)
    {
        if (carrier.type == type)
        {
            return version >= carrier.fromVersion;
        }
    }
    return false;
}

// Adds 1 for every particle whose type passes the given test. It must run while the types are
// still those of the type map, otherwise the section size comes out wrong.
int LegacyReader::CountParticles(bool (LegacyReader::*carries)(int type) const) const
{
    int count = 0;
    for (int i = 0; i < save->particleCount; i++)
    {
        count += (this->*carries)(save->particles[i].type);
    }
    return count;
}

void LegacyReader::ReadTmp2()
{
    // Versions in which no particle carries tmp2 yield a count of 0, so nothing is consumed and no
    // version test is needed.
    const unsigned char* tmp2 = Take(CountParticles(&LegacyReader::CarriesTmp2), kLineTmp2);
    for (int i = 0; i < save->particleCount; i++)
    {
        if (CarriesTmp2(Slot(i).type))
        {
            Slot(i).tmp2 = *tmp2++;
        }
    }
}

void LegacyReader::ReadDecorations()
{
    if (version < 49)
    {
        return;
    }
    // One plane per channel: alpha, red, green, blue.
    const int lines[] = {kLineDecorationAlpha, kLineDecorationRed, kLineDecorationGreen, kLineDecorationBlue};
    // The shift goes through 24, 16, 8 and 0. Planes holding 255, 16, 32 and 48 for a particle
    // give it dcolour 0xFF102030.
    int shift = 24;
    for (int line : lines)
    {
        const unsigned char* plane = Take(static_cast<size_t>(save->particleCount), line);
        for (int i = 0; i < save->particleCount; i++)
        {
            Slot(i).dcolour |= static_cast<uint32_t>(plane[i]) << shift;
        }
        shift -= 8;
    }
}

void LegacyReader::ReadTemperatures()
{
    if (!options.temperaturesStored)
    {
        return;
    }
    // Three encodings exist: two bytes of kelvin for GSv from version 42, one byte in steps of 39
    // for fuC from version 42, and one byte in steps of 14 before that. Byte 21 in a version 40
    // save means 294 K.
    bool wide = version >= 42 && !fuCMagic;
    const unsigned char* stored =
        Take(static_cast<size_t>(save->particleCount) * (wide ? 2 : 1), kLineTemperature);
    for (int i = 0; i < save->particleCount; i++)
    {
        Particle& part = Slot(i);
        if (wide)
        {
            // Whole kelvin; pumps were set in Celsius steps and keep their fraction.
            part.temp = static_cast<float>(ReadBigEndian16(stored + 2 * i));
            if (part.type == PT_PUMP)
            {
                // A stored 293 becomes 293.15 K, which is exactly 20 degrees Celsius.
                part.temp += 0.15f;
            }
        }
        else
        {
            part.temp = static_cast<float>(stored[i] * (version >= 42 ? 39 : 14));
        }
    }
}

// The last per-particle section, so each particle is complete when its fixups run. They run for
// particles without a ctype byte too.
void LegacyReader::ReadCtypes()
{
    // The count is finished before the loop starts changing types through the fixups.
    const unsigned char* ctype = Take(CountParticles(&LegacyReader::CarriesCtype), kLineCtype);
    for (int i = 0; i < save->particleCount; i++)
    {
        Particle& part = Slot(i);
        // Kept apart because ApplyLegacyFixups may change part.type and still needs the type the
        // save held.
        int storedType = part.type;
        if (CarriesCtype(storedType))
        {
            part.ctype = *ctype++;
        }
        ApplyLegacyFixups(part, storedType, version);
    }
}

void LegacyReader::ReadSigns()
{
    // The sign section is optional: a body that ends right after the ctypes is complete.
    if (offset >= bodyLength)
    {
        return;
    }
    int count = *Take(1, kLineSignHead);
    for (int i = 0; i < count; i++)
    {
        // The head holds x and y as 16-bit numbers with the low byte first, one byte passed on to
        // the sign as it is, and the text length.
        const unsigned char* head = Take(6, kLineSignHead);
        size_t textLength = head[5];
        const unsigned char* text = Take(textLength, kLineSignText);
        // Every sign is read, so that a damaged one fails the save, but only the first ones are kept.
        if (save->signs.size() < static_cast<size_t>(save_format::kMaxSigns))
        {
            // The text in the body has no terminating NUL, so its end comes from the length. Only
            // a text of 255 bytes loses its last one.
            std::string stored(text, text + std::min(textLength, kMaxStoredSignText));
            save->signs.emplace_back(CleanSignText(stored), ReadLittleEndian16(head),
                                     ReadLittleEndian16(head + 2), head[4]);
        }
    }
}
