#pragma once

#include "physics/particles/Particle.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The compact variable-length particle record of OGS saves: type, a 16-bit descriptor saying which
// fields follow, the temperature, then only the fields that differ from their defaults.
namespace ogs_record
{
constexpr uint16_t kWideTemperature = 0x0001;
constexpr uint16_t kLifeLow = 0x0002;
constexpr uint16_t kLifeHigh = 0x0004;
constexpr uint16_t kTmpLow = 0x0008;
constexpr uint16_t kTmpSecond = 0x0010;
constexpr uint16_t kCtypeLow = 0x0020;
constexpr uint16_t kDecoration = 0x0040;
constexpr uint16_t kVelocityX = 0x0080;
constexpr uint16_t kVelocityY = 0x0100;
constexpr uint16_t kCtypeHigh = 0x0200;
constexpr uint16_t kTmp2Low = 0x0400;
constexpr uint16_t kTmp2High = 0x0800;
constexpr uint16_t kTmpHigh = 0x1000;
constexpr uint16_t kPressure = 0x2000;

// Type, descriptor and a one-byte temperature: the shortest record.
constexpr size_t kMinRecordLength = 4;
constexpr size_t kMaxRecordLength = 27;

// Appends the particle's record to out.
void AppendRecord(const Particle& part, std::vector<unsigned char>& out);

// Reads the record at data[offset] into part (type, temperature and the stored fields; x and y are
// the caller's), moving offset past it. False when the record runs past length; part is then partial.
bool ReadRecord(const unsigned char* data, size_t length, size_t& offset, Particle& part);
} // namespace ogs_record
