#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Saves of the formats before OGS, built by the independent script legacy_save_builder.py from
// descriptions in stored terms (the bytes as the old versions wrote them).
namespace legacy_save_files
{
struct StoredParticle
{
    int x = 0;
    int y = 0;
    int type = 0;
    int vx = 127;
    int vy = 127;
    int life = 0;
    int tmp = 0;
    int tmp2 = 0;
    int temp = 20;
    int ctype = 0;
    int decoration[4] = {0, 0, 0, 0}; // alpha, red, green, blue

    StoredParticle& At(int atX, int atY)
    {
        x = atX, y = atY;
        return *this;
    }
    StoredParticle& Velocity(int storedX, int storedY)
    {
        vx = storedX, vy = storedY;
        return *this;
    }
    StoredParticle& Life(int stored)
    {
        life = stored;
        return *this;
    }
    StoredParticle& Tmp(int stored)
    {
        tmp = stored;
        return *this;
    }
    StoredParticle& Tmp2(int stored)
    {
        tmp2 = stored;
        return *this;
    }
    StoredParticle& Temp(int stored)
    {
        temp = stored;
        return *this;
    }
    StoredParticle& Ctype(int stored)
    {
        ctype = stored;
        return *this;
    }
};

// A particle of the type at (1, 2) with every other stored value at its default.
inline StoredParticle Stored(int type)
{
    StoredParticle part;
    part.x = 1;
    part.y = 2;
    part.type = type;
    return part;
}

struct StoredWall
{
    int x = 0;
    int y = 0;
    int wall = 0;
    int fanX = 127;
    int fanY = 127;
};

struct StoredSign
{
    int x = 0;
    int y = 0;
    int justification = 0;
    std::string text;
};

struct Description
{
    std::string magic = "GSv";
    int options = 0;
    int version = 91;
    int cellSize = 4;
    int widthCells = 1;
    int heightCells = 1;
    std::vector<StoredWall> walls;
    std::vector<StoredParticle> particles;
    std::vector<StoredSign> signs;
    int signCount = -1;       // the count byte; -1 takes the number of signs
    bool signSection = false; // write the sign section even without signs
    std::vector<int> trailing;
    std::string cut; // a section name: the body ends inside it
    int keep = -1;   // bytes of that section kept; -1 keeps half
    int64_t declaredLength = -1;
};

// The files for the descriptions, in order, from one run of the builder; each compressed body passes
// `bzip2 -t`. Fails the current test (and returns no files) when the builder or the check fails.
std::vector<std::vector<unsigned char>> BuildFiles(const std::vector<Description>& descriptions);
std::vector<unsigned char> BuildFile(const Description& description);

} // namespace legacy_save_files
