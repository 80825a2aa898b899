/*
 * Turns the bytes of a save into particles, wall and fan maps, signs and options, moves that
 * content by a matrix and writes it out again. A save is either packed, holding its source bytes
 * without maps, or unpacked. The vector constructors parse once to reject bad bytes and then drop
 * back to packed, while the pointer constructor stays unpacked; Unpack parses the source bytes
 * again when the content is needed. TransformContent works on unpacked content, whereas writing
 * accepts both states. Bytes that cannot be parsed raise ParseException.
 */
#include "client/GameSave.h"

#include "client/OgsReader.h"
#include "client/OgsWriter.h"
#include "client/ParseException.h"
#include "client/SaveConstants.h"
#include "physics/SimulationConstants.h"
#include "physics/tables/SimulationTables.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
// Caller-supplied transforms may hold any float; results this far out only ever mean "outside".
constexpr float kCoordinateLimit = 1.0e9f;

float ClampCoordinate(float value)
{
    // Written as a negated comparison so that NaN also takes the lower limit; converting NaN or a
    // value beyond int's range to int is undefined.
    if (!(value > -kCoordinateLimit))
    {
        return -kCoordinateLimit;
    }
    return std::min(value, kCoordinateLimit);
}

// floor(v + 0.5) as an integer, for the bounding box of a transformed save.
int RoundToInt(float value)
{
    // Halves go upward on both sides of zero: 2.5 gives 3 and -2.5 gives -2.
    return static_cast<int>(std::floor(ClampCoordinate(value) + 0.5f));
}

// floor(v + 0.5) when it lies in [0, size); false otherwise.
bool RoundInside(float value, int size, int& rounded)
{
    float result = std::floor(value + 0.5f);
    // Tested as a float before the cast, so NaN and huge values fail here. With size 8, -0.5 gives
    // 0 and is inside, while 7.5 gives 8 and is outside.
    if (!(result >= 0.0f && result < static_cast<float>(size)))
    {
        return false;
    }
    rounded = static_cast<int>(result);
    return true;
}

// A cell coordinate: 0.25 v truncated toward zero (so -4 < v < 0 lands in cell 0), inside [0, size).
bool CellInside(float pixel, int size, int& cell)
{
    // The factor means cells of four pixels. With size 10, 39.9 gives cell 9 and 40 is outside;
    // -3.9 becomes -0.0, which passes the test against zero.
    float result = std::trunc(pixel * 0.25f);
    if (!(result >= 0.0f && result < static_cast<float>(size)))
    {
        return false;
    }
    cell = static_cast<int>(result);
    return true;
}
} // namespace

GameSave::GameSave(int widthCells, int heightCells)
{
    AllocateMaps(widthCells, heightCells);
    unpacked = true;
}

GameSave::GameSave(const GameSave& other)
    : widthCells(other.widthCells), heightCells(other.heightCells), particleCount(other.particleCount),
      waterEEnabled(other.waterEEnabled), legacyEnable(other.legacyEnable),
      gravityEnable(other.gravityEnable), aheat_enable(other.aheat_enable), paused(other.paused),
      gravityMode(other.gravityMode), airMode(other.airMode), edgeMode(other.edgeMode), signs(other.signs),
      palette(other.palette), unpacked(other.unpacked), holdsSourceBytes(other.holdsSourceBytes),
      sourceBytes(other.sourceBytes), checkedDocument(other.checkedDocument)
{
    // A packed save has no particle array, so its copy stays packed and relies on the copied
    // source bytes.
    if (other.particles)
    {
        particles.reset(new Particle[kMaxParticles]);
        // Slots past the count were never written (every reader fills a slot before it reads it), so only
        // those in use are copied: a copy of a small stamp then writes, and holds in memory, only the
        // pages of its own particles, not all 13 MB of slots.
        const int used = std::clamp(other.particleCount, 0, kMaxParticles);
        std::copy_n(other.particles.get(), used, particles.get());
        wallMap = other.wallMap;
        fanVelocityX = other.fanVelocityX;
        fanVelocityY = other.fanVelocityY;
    }
}

GameSave::GameSave(const std::vector<unsigned char>& bytes) : holdsSourceBytes(true), sourceBytes(bytes)
{
    CheckBytesKeepingDocument();
}

GameSave::GameSave(const std::vector<char>& bytes)
    : holdsSourceBytes(true), sourceBytes(bytes.begin(), bytes.end())
{
    CheckBytesKeepingDocument();
}

GameSave::GameSave(const char* data, int length) : holdsSourceBytes(true)
{
    // Null or empty input leaves sourceBytes empty, which ParseAny then rejects with "No data".
    if (data && length > 0)
    {
        sourceBytes.assign(data, data + length);
    }
    ReadBytesOnce();
}

GameSave::~GameSave() = default;

void GameSave::AllocateMaps(int newWidthCells, int newHeightCells)
{
    widthCells = newWidthCells;
    heightCells = newHeightCells;
    particleCount = 0;
    // The array has the full number of slots whatever the save's size, so particleCount alone
    // tells how many are in use.
    particles.reset(new Particle[kMaxParticles]);
    wallMap = CellMap<uint8_t>(widthCells, heightCells);
    fanVelocityX = CellMap<float>(widthCells, heightCells);
    fanVelocityY = CellMap<float>(widthCells, heightCells);
}

// The cell sizes and the particle count keep their values, so they can still be read from a packed
// save.
void GameSave::FreeMaps()
{
    particles.reset();
    wallMap = CellMap<uint8_t>();
    fanVelocityX = CellMap<float>();
    fanVelocityY = CellMap<float>();
}

void GameSave::DropUnpacked()
{
    unpacked = false;
    FreeMaps();
    // TakeContentOf appends signs, so leaving them here would double them at the next Unpack.
    signs.clear();
}

void GameSave::Repack()
{
    // Without source bytes the content could not be restored, so it is kept. Otherwise changes
    // made since unpacking, such as a transform, are lost, because the bytes are not rewritten.
    if (unpacked && holdsSourceBytes)
    {
        DropUnpacked();
    }
}

bool GameSave::IsPacked() const
{
    return !unpacked;
}

void GameSave::Unpack()
{
    if (unpacked || !holdsSourceBytes)
    {
        return;
    }
    ReadSourceBytes();
}

void GameSave::ReadSourceBytes()
{
    int length = static_cast<int>(std::min<size_t>(sourceBytes.size(), INT_MAX));
    ParseAny(sourceBytes.data(), length);
    // Set after parsing, so a save whose parse throws still counts as packed.
    unpacked = true;
}

void GameSave::ReadBytesOnce()
{
    try
    {
        ReadSourceBytes();
    }
    catch (const ParseException& error)
    {
        printf("%s\n", error.what());
        FreeMaps();
        throw;
    }
}

void GameSave::CheckBytesKeepingDocument()
{
    // Tells ParseOgs to keep the decompressed document, which spares the first Unpack of the same
    // bytes a second decompression. When parsing throws, the constructor fails with it, so the
    // flag need not be reset on that path.
    keepingCheckedDocument = true;
    ReadBytesOnce();
    keepingCheckedDocument = false;
    DropUnpacked();
}

void GameSave::ParseAny(const unsigned char* data, int length)
{
    // The minimum length also lets the magic and the version character be read without further
    // checks.
    if (!data || length < 16)
    {
        throw ParseException(ParseException::Corrupt, "No data");
    }
    if (memcmp(data, "fuC", 3) == 0 || memcmp(data, "GSv", 3) == 0)
    {
        ParseLegacy(data, length);
        return;
    }
    if (memcmp(data, "OGS", 3) == 0)
    {
        // The fourth byte is the version as a character: "OGS1" is read, while "OGS2" is reported
        // as a wrong version rather than as corrupt.
        if (data[3] != '1')
        {
            throw ParseException(ParseException::WrongVersion, "Save format from newer version");
        }
        ParseOgs(data, length);
        return;
    }
    fprintf(stderr, "Got Magic number '%c%c%c'\n", data[0], data[1], data[2]);
    throw ParseException(ParseException::Corrupt, "Invalid save format");
}

void GameSave::ParseOgs(const unsigned char* data, int length)
{
    // Only a read of the very bytes that were checked may reuse their document, and only once: the
    // source bytes are the caller's to change.
    std::shared_ptr<const std::vector<unsigned char>> decompressed;
    // The sizes are compared first, so std::equal cannot run past the kept bytes.
    if (checkedDocument && checkedDocument->compressedFrom.size() == static_cast<size_t>(length) &&
        std::equal(data, data + length, checkedDocument->compressedFrom.begin()))
    {
        decompressed = checkedDocument->document;
    }
    checkedDocument.reset();
    OgsReader reader(data, length, std::move(decompressed));
    // Reading into a separate save means that an exception from the reader leaves this one's
    // content as it was.
    std::unique_ptr<GameSave> parsed = reader.Read();
    TakeContentOf(*parsed, reader.PaletteWasRead());
    if (keepingCheckedDocument)
    {
        checkedDocument = std::make_shared<const CheckedDocument>(
            CheckedDocument{{data, data + length}, reader.Document()});
    }
}

// Maps and options are replaced, but signs are added to those already held, up to the limit, and
// the palette stays unless the document brought one.
void GameSave::TakeContentOf(GameSave& parsed, bool replacePalette)
{
    widthCells = parsed.widthCells;
    heightCells = parsed.heightCells;
    particleCount = parsed.particleCount;
    particles = std::move(parsed.particles);
    wallMap = std::move(parsed.wallMap);
    fanVelocityX = std::move(parsed.fanVelocityX);
    fanVelocityY = std::move(parsed.fanVelocityY);
    // Options absent from the document read as off, as a fresh container holds them.
    waterEEnabled = parsed.waterEEnabled;
    legacyEnable = parsed.legacyEnable;
    gravityEnable = parsed.gravityEnable;
    aheat_enable = parsed.aheat_enable;
    paused = parsed.paused;
    gravityMode = parsed.gravityMode;
    airMode = parsed.airMode;
    edgeMode = parsed.edgeMode;
    for (Sign& sign : parsed.signs)
    {
        if (signs.size() >= static_cast<size_t>(save_format::kMaxSigns))
        {
            break;
        }
        signs.push_back(std::move(sign));
    }
    if (replacePalette)
    {
        palette = std::move(parsed.palette);
    }
    // Once set, the mark stays, even when a later parse does not set it.
    newerVersion = newerVersion || parsed.newerVersion;
}

void GameSave::UnpackAndTransform(Mat2 matrix, Vec2 translation)
{
    // A packed save keeps its particle count but has no array, so transforming it without this
    // step would read through null.
    Unpack();
    TransformContent(matrix, translation);
}

void GameSave::TransformContent(Mat2 matrix, Vec2 translation)
{
    float width = static_cast<float>(widthCells * kCellSize);
    float height = static_cast<float>(heightCells * kCellSize);
    // The corners are the outermost pixels, hence the minus one; the new size adds it back.
    const Vec2 corners[] = {Vec2Make(0, 0), Vec2Make(width - 1, 0), Vec2Make(0, height - 1),
                            Vec2Make(width - 1, height - 1)};
    Vec2 low = Mat2Apply(matrix, corners[0]);
    Vec2 high = low;
    for (const Vec2& corner : corners)
    {
        Vec2 moved = Mat2Apply(matrix, corner);
        low = Vec2Make(std::min(low.x, moved.x), std::min(low.y, moved.y));
        high = Vec2Make(std::max(high.x, moved.x), std::max(high.y, moved.y));
    }
    // The box is shifted so that its low corner lies at the origin. For 8 by 4 pixels and a
    // quarter turn taking (x, y) to (-y, x), the corners span -3 to 0 across and 0 to 7 down. The
    // translation gains 3 in x, and the new size is 4 by 8.
    int lowX = RoundToInt(low.x);
    int lowY = RoundToInt(low.y);
    translation = Vec2Sub(translation, Vec2Make(static_cast<float>(lowX), static_cast<float>(lowY)));
    int newWidth = std::min(RoundToInt(high.x) - lowX + 1, kFieldWidth);
    int newHeight = std::min(RoundToInt(high.y) - lowY + 1, kFieldHeight);
    int newWidthCells = newWidth / kCellSize;
    int newHeightCells = newHeight / kCellSize;

    for (Sign& sign : signs)
    {
        Vec2 moved = Vec2Add(
            Mat2Apply(matrix, Vec2Make(static_cast<float>(sign.x), static_cast<float>(sign.y))), translation);
        int x, y;
        if (RoundInside(moved.x, newWidth, x) && RoundInside(moved.y, newHeight, y))
        {
            sign.x = x;
            sign.y = y;
        }
        else
        {
            // The sign stays in the list with empty text, so the others keep their places.
            sign.text.clear();
        }
    }

    for (int i = 0; i < particleCount; i++)
    {
        Particle& part = particles[i];
        if (part.type == 0)
        {
            continue;
        }
        Vec2 moved = Vec2Add(Mat2Apply(matrix, Vec2Make(part.x, part.y)), translation);
        int x, y;
        if (!RoundInside(moved.x, newWidth, x) || !RoundInside(moved.y, newHeight, y))
        {
            // Type 0 marks the slot as empty; the particles are not moved together, so the count
            // and the other indices stay.
            part.type = 0;
            continue;
        }
        part.x = static_cast<float>(x);
        part.y = static_cast<float>(y);
        // A velocity is a direction, so it is turned by the matrix but not translated.
        Vec2 velocity = Mat2Apply(matrix, Vec2Make(part.vx, part.vy));
        part.vx = velocity.x;
        part.vy = velocity.y;
    }

    // The walls go into new maps because a moved cell may land on one that has not been read yet.
    CellMap<uint8_t> newWalls(newWidthCells, newHeightCells);
    CellMap<float> newFanX(newWidthCells, newHeightCells);
    CellMap<float> newFanY(newWidthCells, newHeightCells);
    for (int cy = 0; cy < heightCells; cy++)
    {
        for (int cx = 0; cx < widthCells; cx++)
        {
            // The cell's centre area, so that turned cells land in the cell they cover.
            Vec2 point = Vec2Make(cx * kCellSize + 1.6f, cy * kCellSize + 1.6f);
            // In the quarter turn above, cell (1, 0) has the point (5.6, 1.6), which moves to
            // (1.4, 5.6) and so lands in cell (0, 1).
            Vec2 moved = Vec2Add(Mat2Apply(matrix, point), translation);
            int newX, newY;
            // Skipping empty cells keeps them from erasing a wall that has already landed on the
            // same target. When two walls meet there, the later one in row order wins.
            if (wallMap[cy][cx] == 0 || !CellInside(moved.x, newWidthCells, newX) ||
                !CellInside(moved.y, newHeightCells, newY))
            {
                continue;
            }
            newWalls[newY][newX] = wallMap[cy][cx];
            if (wallMap[cy][cx] == WL_FAN)
            {
                Vec2 fan = Mat2Apply(matrix, Vec2Make(fanVelocityX[cy][cx], fanVelocityY[cy][cx]));
                newFanX[newY][newX] = fan.x;
                newFanY[newY][newX] = fan.y;
            }
        }
    }
    // Replaced after the loop, which still needs the old sizes and maps.
    widthCells = newWidthCells;
    heightCells = newHeightCells;
    wallMap = std::move(newWalls);
    fanVelocityX = std::move(newFanX);
    fanVelocityY = std::move(newFanY);
}

// The caller owns the array and releases it with delete[]; a failure gives null and a length of 0.
unsigned char* GameSave::ToBytes(int& length) const
{
    return WriteOgs(length);
}

std::vector<unsigned char> GameSave::ToByteVector() const
{
    int length = 0;
    std::unique_ptr<unsigned char[]> bytes(WriteOgs(length));
    if (!bytes)
    {
        return {};
    }
    return std::vector<unsigned char>(bytes.get(), bytes.get() + length);
}

unsigned char* GameSave::WriteOgs(int& length) const
{
    std::vector<unsigned char> file;
    if (unpacked)
    {
        file = OgsWriter(*this).Write();
    }
    else
    {
        // A packed save is written from a private unpacked copy, leaving this one as it is.
        try
        {
            // The copy shares the kept document, so unpacking it may skip decompression, and this
            // save's own reference remains for a later Unpack.
            GameSave copy(*this);
            copy.Unpack();
            file = OgsWriter(copy).Write();
        }
        catch (const ParseException&)
        {
            // An empty file is the common sign of failure, so a parse error ends in the same null
            // result below instead of reaching the caller.
            file.clear();
        }
    }
    if (file.empty())
    {
        printf("Save Error\n");
        length = 0;
        return nullptr;
    }
    length = static_cast<int>(file.size());
    unsigned char* bytes = new unsigned char[file.size()];
    std::copy(file.begin(), file.end(), bytes);
    return bytes;
}
