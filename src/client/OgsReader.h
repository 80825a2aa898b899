#pragma once

#include <bson.h>
#include <cstddef>
#include <memory>
#include <vector>

class GameSave;

// Reads an OGS file into a new container. Every check happens before the result exists, so a
// damaged file never reaches a container that someone already holds.
class OgsReader
{
public:
    // The data must start with "OGS1" and hold at least 16 bytes (the dispatch checks both). A document
    // decompressed from the same data by an earlier read spares decompressing it again.
    OgsReader(const unsigned char* data, int length,
              std::shared_ptr<const std::vector<unsigned char>> decompressed = nullptr);

    // The whole save, unpacked; throws ParseException.
    std::unique_ptr<GameSave> Read();
    // Whether the document held a palette, which then replaces the container's.
    bool PaletteWasRead() const { return paletteRead; }
    // The decompressed document with a byte 0 behind it, once Read got that far; null before.
    std::shared_ptr<const std::vector<unsigned char>> Document() const { return document; }

private:
    struct Blob
    {
        const unsigned char* data = nullptr;
        size_t length = 0;
    };

    void CheckHeader();
    void Decompress();
    std::vector<unsigned char> DecompressedBytes() const;
    void WalkDocument();
    void ReadElement(bson_iter_t* element);
    void ReadSigns(bson_iter_t* element);
    void ReadSign(bson_iter_t* element);
    void ReadPalette(bson_iter_t* element);
    void CheckMinimumVersion(bson_iter_t* element);
    void ReadWalls();
    void ReadParticles();
    void ReadSoapLinks();

    const unsigned char* data;
    size_t length;
    int version = 0;
    int widthCells = 0;
    int heightCells = 0;
    std::shared_ptr<const std::vector<unsigned char>> document;
    size_t documentLength = 0;
    std::unique_ptr<GameSave> save;
    bool paletteRead = false;
    Blob parts, partsPos, wallMap, fanMap, soapLinks;
};
