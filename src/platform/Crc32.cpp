/*
 * Computes CRC-32 one byte at a time through a 256-entry table that both checksum functions share.
 */
#include "platform/Crc32.h"

#include <array>

namespace
{
using Crc32Table = std::array<uint32_t, 256>;

Crc32Table BuildTable()
{
    Crc32Table table{};
    for (uint32_t n = 0; n < 256; n++)
    {
        uint32_t c = n;
        for (int k = 0; k < 8; k++)
        {
            // Division of n by the polynomial, lowest bit first; eight rounds cover one whole
            // byte.
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}

const Crc32Table& Table()
{
    static const Crc32Table table = BuildTable();
    return table;
}
} // namespace

void Crc32MakeTable()
{
    Table();
}

uint32_t Crc32Update(uint32_t crc, const unsigned char* data, int length)
{
    const Crc32Table& table = Table();
    for (int i = 0; i < length; i++)
    {
        // The looked-up entry replaces eight single-bit steps, and the shift brings the next byte
        // of crc down.
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    }
    return crc;
}

uint32_t Crc32(const unsigned char* data, int length)
{
    if (length <= 0)
    {
        return 0;
    }
    return Crc32Update(0xFFFFFFFFu, data, length) ^ 0xFFFFFFFFu;
}
