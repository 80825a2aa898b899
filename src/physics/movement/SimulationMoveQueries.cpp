/*
 * Answers questions about where a type may go and what lies between two particles, and packs
 * groups of four byte values into integers. BlocksMove reduces the move rules to yes or no, and
 * the surface search for light is built on it.
 */
#include "physics/Simulation.h"
#include "physics/particles/ParticlePixel.h"
#include "physics/tables/ElementIds.h"

#include <cstdint>

bool Simulation::BlocksMove(int type, int x, int y) const
{
    // A negative type asks for the edge of glass instead of a mover's obstacles: off-field pixels
    // then do not block, while for real types they do.
    if (type < 0)
    {
        return IsFieldPixel(x, y) && MapEntryType(particleMap[y][x]) == PT_GLAS;
    }
    if (!IsFieldPixel(x, y) || type >= kElementSlots)
    {
        return true;
    }
    return ClassifyMove(type, x, y, nullptr) == MoveBlocked;
}

int Simulation::TypeBetween(int i, int j, int type) const
{
    const Particle& first = particles[i];
    const Particle& second = particles[j];
    int x, y;
    if (type == PT_INSL)
    {
        int x1, y1, x2, y2;
        if (!PixelOfParticle(first, x1, y1) || !PixelOfParticle(second, x2, y2))
        {
            return 0;
        }
        x = (x1 + x2) / 2;
        y = (y1 + y2) / 2;
    }
    else
    {
        // The range check before the cast makes huge or NaN positions return 0. Particles at 10
        // and 13 give 12 here, but 11 in the INSL branch, where 23 / 2 truncates.
        double midX = (first.x + second.x + 1.0) * 0.5;
        double midY = (first.y + second.y + 1.0) * 0.5;
        if (!(midX > -1.0 && midX < kFieldWidth && midY > -1.0 && midY < kFieldHeight))
        {
            return 0;
        }
        x = static_cast<int>(midX);
        y = static_cast<int>(midY);
    }
    if (!IsFieldPixel(x, y) || particleMap[y][x] == 0)
    {
        return 0;
    }
    int found = particles[MapEntryIndex(particleMap[y][x])].type;
    // Insulation is reported whatever lies midway; callers compare the result with INSL.
    return (type == PT_INSL || found == type) ? found : 0;
}

void Simulation::PackBytes(int& a, int& b, const int first[4], const int second[4])
{
    auto pack = [](const int bytes[4])
    {
        // Unsigned shifts avoid signed overflow; {1, 2, 3, 4} packs to 0x04030201.
        uint32_t packed =
            (static_cast<uint32_t>(bytes[0]) & 0xFF) | (static_cast<uint32_t>(bytes[1]) & 0xFF) << 8 |
            (static_cast<uint32_t>(bytes[2]) & 0xFF) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
        return static_cast<int>(packed);
    };
    a = pack(first);
    b = pack(second);
}

void Simulation::UnpackBytes(int a, int b, int first[4], int second[4])
{
    auto unpack = [](int packed, int bytes[4])
    {
        uint32_t bits = static_cast<uint32_t>(packed);
        for (int k = 0; k < 4; k++)
        {
            // Values come back as 0 to 255, so a packed -1 unpacks as 255.
            bytes[k] = static_cast<int>((bits >> (8 * k)) & 0xFF);
        }
    };
    unpack(a, first);
    unpack(b, second);
}
