#pragma once

#include <cstdint>

// Unsigned numbers stored in save files, read from their bytes whatever the machine's own order.
inline uint32_t ReadLittleEndian16(const unsigned char* bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8;
}

inline uint32_t ReadBigEndian16(const unsigned char* bytes)
{
    return uint32_t(bytes[0]) << 8 | bytes[1];
}

inline uint32_t ReadBigEndian24(const unsigned char* bytes)
{
    return uint32_t(bytes[0]) << 16 | uint32_t(bytes[1]) << 8 | bytes[2];
}

inline uint32_t ReadLittleEndian32(const unsigned char* bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}
