#pragma once

#include <cstdint>
#include <vector>

class GameSave;

// Writes an unpacked save as an OGS file: the header and the bzip2-compressed BSON document.
class OgsWriter
{
public:
    explicit OgsWriter(const GameSave& save);

    // The whole file; empty when the save cannot be written (a size out of range, a text that is not
    // valid UTF-8, a document that does not compress into the room given).
    std::vector<unsigned char> Write();

private:
    bool HasValidSize() const;
    void CollectWalls();
    void CollectParticles();
    void CollectSoapLinks();
    bool BuildAndCompress(std::vector<unsigned char>& file) const;

    const GameSave& save;
    int pixelWidth;
    int pixelHeight;
    std::vector<unsigned char> wallBytes;
    std::vector<unsigned char> fanBytes;
    std::vector<unsigned char> partsBytes;
    std::vector<unsigned char> partsPosBytes;
    std::vector<unsigned char> soapLinkBytes;
    // For every slot, its 1-based position among the written records; 0 when it was not written.
    std::vector<int32_t> recordPosition;
    // Written slots in record order.
    std::vector<int32_t> writtenSlots;
};
