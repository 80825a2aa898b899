#pragma once

#include "client/CellMap.h"
#include "physics/EdgeMode.h"
#include "physics/painting/Sign.h"
#include "physics/particles/Particle.h"
#include "platform/MathHelpers.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A whole field or a rectangle of one in transit between the simulation and files, stamps, the
// clipboard and the server. A save built from bytes keeps only its size, options and palette and
// re-reads the bytes when its content is needed (Unpack), so long lists of saves stay small.
class GameSave
{
public:
    // An empty unpacked save of that size, without source bytes.
    GameSave(int widthCells, int heightCells);
    // Deep copy; a packed source gives a packed copy. newerVersion starts false.
    GameSave(const GameSave& other);
    GameSave& operator=(const GameSave&) = delete;
    // Reads the bytes once (throwing ParseException when they are no save) and keeps them packed.
    explicit GameSave(const std::vector<unsigned char>& bytes);
    explicit GameSave(const std::vector<char>& bytes);
    // Reads a raw buffer and stays unpacked (thumbnail rendering of raw bytes).
    GameSave(const char* data, int length);
    ~GameSave();

    // Sets the size, empties the particles and allocates cleared maps; the particle slots are not cleared.
    void AllocateMaps(int widthCells, int heightCells);
    void FreeMaps();
    // Frees the content and the signs; size, options, palette and source bytes stay.
    void DropUnpacked();
    // Drops the content when it can be re-read from the source bytes.
    void Repack();
    bool IsPacked() const;
    // Re-reads the source bytes of a packed save; throws ParseException. Does nothing otherwise.
    void Unpack();
    // Unpacks when needed, then maps the content through the matrix and the translation (pixels).
    void UnpackAndTransform(Mat2 matrix, Vec2 translation);

    // The save in the OGS format as a new[] array owned by the caller; null and length 0 on failure.
    unsigned char* ToBytes(int& length) const;
    // The same as a vector; empty on failure.
    std::vector<unsigned char> ToByteVector() const;

    // Reads a save of any supported format into this container; throws ParseException.
    void ParseAny(const unsigned char* data, int length);
    // Reads an OGS save (the caller checked the length and the magic); throws ParseException.
    void ParseOgs(const unsigned char* data, int length);
    // Reads a GSv or fuC save (formats before OGS) into this container; throws ParseException.
    void ParseLegacy(const unsigned char* data, int length);
    // Writes the OGS format as a new[] array owned by the caller; null, length 0 and "Save Error" on failure.
    unsigned char* WriteOgs(int& length) const;

    int widthCells = 0;
    int heightCells = 0;
    bool newerVersion = false;
    int particleCount = 0;
    std::unique_ptr<Particle[]> particles;
    CellMap<uint8_t> wallMap;
    CellMap<float> fanVelocityX;
    CellMap<float> fanVelocityY;

    bool waterEEnabled = false;
    bool legacyEnable = false;
    bool gravityEnable = false;
    bool aheat_enable = false;
    bool paused = false;
    int gravityMode = 0;
    int airMode = 0;
    int edgeMode = EdgeVoid;

    std::vector<Sign> signs;
    std::vector<std::pair<std::string, int>> palette;

    bool unpacked = false;
    bool holdsSourceBytes = false;
    std::vector<unsigned char> sourceBytes;

private:
    void ReadSourceBytes();
    void ReadBytesOnce();
    void CheckBytesKeepingDocument();
    void TakeContentOf(GameSave& parsed, bool replacePalette);
    void TransformContent(Mat2 matrix, Vec2 translation);

    // The document decompressed when the source bytes were checked on construction, with the bytes it
    // came from, kept for the first unpack so that opening a save decompresses it once. Never changed.
    struct CheckedDocument
    {
        std::vector<unsigned char> compressedFrom;
        std::shared_ptr<const std::vector<unsigned char>> document;
    };
    std::shared_ptr<const CheckedDocument> checkedDocument;
    bool keepingCheckedDocument = false;
};
