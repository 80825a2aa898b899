#pragma once

#include "client/OgsParticleRecord.h"
#include "physics/SimulationConstants.h"

#include <cstddef>

// Layout facts shared by the OGS writer and reader.
namespace ogs_format
{
// "OGS", the format digit '1', version, cell size, width and height in cells, document length.
constexpr size_t kHeaderLength = 12;
constexpr int kCellSize = 4;

// The largest document a full field can produce: every particle in its longest record, the pixel
// counts, walls, fans and soap links at their largest, and a generous allowance for the options,
// the palette and the signs. Larger declared lengths are refused before anything is allocated.
constexpr size_t kMaxDocumentLength = kMaxParticles * ogs_record::kMaxRecordLength // parts
                                      + kMaxParticles * 3                          // partsPos
                                      + kCellsWide * kCellsHigh * 3                // wallMap, fanMap
                                      + kMaxParticles * 3                          // soapLinks
                                      + (1 << 20);                                 // the rest
} // namespace ogs_format
