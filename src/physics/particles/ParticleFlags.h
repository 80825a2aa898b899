#pragma once

#include <cstdint>

// The bits of Particle::flags. The movement step's three bits carry over from one frame to the next;
// saves store the whole word, so a bit keeps its value for good.

// The particle failed to move in its previous visit (cleared again as it is next visited).
constexpr uint32_t kStuckFlag = 0x1;
// A photon made ahead of the pass skips its next move.
constexpr uint32_t kSkipMoveFlag = 0x2;
// Water equalisation's visited mark: each walk flips it, so no pass has to clear it.
constexpr uint32_t kEqualisedFlag = 0x4;
// Set by the save readers on particles of old versions: a sponge keeps its velocity without loss, a
// photon lets the decoration colour tint it.
constexpr uint32_t kOldSaveFlag = 0x8;
// A pipe received a particle this frame from a pipe of lower index, and skips its own transport once.
constexpr uint32_t kPipeReceivedFlag = 0x10000;
