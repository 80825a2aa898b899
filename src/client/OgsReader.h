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
    // The data must start with "OGS1" and hold at least 16 bytes (the dispatch checks both).
    OgsReader(const unsigned char* data, int length);

    // The whole save, unpacked; throws ParseException.
    std::unique_ptr<GameSave> Read();
    // Whether the document held a palette, which then replaces the container's.
    bool PaletteWasRead() const { return paletteRead; }

private:
    struct Blob
    {
        const unsigned char* data = nullptr;
        size_t length = 0;
    };

    void CheckHeader();
    void Decompress();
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
    std::vector<unsigned char> document;
    size_t documentLength = 0;
    std::unique_ptr<GameSave> save;
    bool paletteRead = false;
    Blob parts, partsPos, wallMap, fanMap, soapLinks;
};
