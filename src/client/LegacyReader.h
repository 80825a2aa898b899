#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class GameSave;
struct Particle;

// Reads a save of the formats before OGS ("GSv", and "fuC" for the oldest) into a new container,
// turning old element, wall and property meanings into today's. The result exists only once the
// whole body has been read, so a damaged file never reaches a container that someone already holds.
class LegacyReader
{
public:
    LegacyReader(const unsigned char* data, int length);

    // The whole save, unpacked; throws ParseException.
    std::unique_ptr<GameSave> Read();

private:
    struct Options
    {
        bool legacyEnable = false;
        bool paused = false;
        bool gravityEnable = false;
        int gravityMode = 0;
        int airMode = 0;
        bool temperaturesStored = false;
    };

    void CheckHeader();
    void ReadOptions(int optionByte);
    void Decompress();
    void ReadWalls();
    void ReadFanVelocities();
    void ReadTypeMap();
    void ReadVelocities();
    void ReadLife();
    void ReadTmp();
    void ReadTmp2();
    void ReadDecorations();
    void ReadTemperatures();
    void ReadCtypes();
    void ReadSigns();

    // The next count bytes of the body; throws the "Not enough data" error naming line when fewer remain.
    const unsigned char* Take(size_t count, int line);
    bool IsFanCell(int storedWall) const;
    bool CarriesTmp2(int type) const;
    bool CarriesCtype(int type) const;
    int CountParticles(bool (LegacyReader::*carries)(int type) const) const;
    Particle& Slot(int index);

    const unsigned char* data;
    size_t length;
    bool fuCMagic = false;
    int version = 0;
    Options options;
    int widthCells = 0;
    int heightCells = 0;
    uint32_t declaredLength = 0;
    std::vector<unsigned char> body;
    size_t bodyLength = 0;
    size_t offset = 0;
    std::unique_ptr<GameSave> save;
};
