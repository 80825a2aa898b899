#pragma once

#include <cstdint>

// The reflected CRC-32 of PNG and zlib (polynomial 0xEDB88320). The table is built once, on first use,
// and is read-only afterwards, so every function here is safe to call from any thread.

// Builds the table now instead of on first use.
void Crc32MakeTable();
// Feeds the bytes into a running CRC without any inversion; a length of 0 or less changes nothing.
uint32_t Crc32Update(uint32_t crc, const unsigned char* data, int length);
// The standard CRC-32 of the bytes (start 0xFFFFFFFF, inverted result); 0 for a length of 0 or less.
uint32_t Crc32(const unsigned char* data, int length);
