#pragma once

#include "physics/Simulation.h"
#include "physics/particles/ParticlePixel.h"

#include <cstdint>

// Where particles have long been stirred, a particle's neighbours stand in slots anywhere in the particle
// table, and the heat share and the move rules wait on memory for their records at nearly every visit.
// The particle pass then asks for those records some visits ahead; where the neighbours stand in slots
// near the particle's, the processor fetches them ahead by itself and asking again only costs time.

// How many slots ahead of its visit the pass asks for a particle's neighbours: enough for the fetches to
// arrive in time, few enough that they are still cached when the visit comes.
constexpr int kPrefetchDistance = 16;

// How many slots ahead a run through the particle records asks for them. The processor fetches a run of
// records ahead by itself, but not early enough while other work on the machine shares its memory: the
// map rebuild and the pass then waited for records at nearly every slot.
constexpr int kRecordStreamAhead = 48;
// Where particles stand in slots in the order of their rows, as painted, a visit also writes the records
// of the row below its own, a field's width of slots ahead: the heat share gives them its temperature.
constexpr int kRowBelowAhead = kFieldWidth;

// Whether the processor takes a request for a line with the intent to write it; where it does not, such
// a request is a plain one to read.
extern const bool processorPrefetchesForWriting;

// Asks for the line at an address, to be written. A line that other threads have read, as the map
// rebuild's threads read every record, must be taken back from them before it is written, and the pass
// waited for that at nearly every write; asked for this way, the line arrives taken back.
inline void PrefetchForWriting(uintptr_t address)
{
#if defined(__x86_64__) || defined(__i386__)
    if (processorPrefetchesForWriting)
    {
        asm volatile("prefetchw (%0)" : : "r"(address));
        return;
    }
#endif
    __builtin_prefetch(reinterpret_cast<const void*>(address), 1);
}

// Asks for the record slotsAhead slots after the given one, to read or, with forWriting, to write. The
// address is reckoned as a number: near the end of the table it lies past it, where a prefetch, unlike a
// read, may ask.
template <bool forWriting>
inline void PrefetchRecordAhead(const Particle& record, int slotsAhead = kRecordStreamAhead)
{
    const uintptr_t ahead = reinterpret_cast<uintptr_t>(&record) + slotsAhead * sizeof(Particle);
    if constexpr (forWriting)
    {
        PrefetchForWriting(ahead);
    }
    else
    {
        __builtin_prefetch(reinterpret_cast<const void*>(ahead));
    }
}

// Whether the pass should ask for neighbours ahead: more than one in eight of the neighbours of particles
// sampled over the slots are neighbours of a powder or liquid that stand further from it in the table
// than the processor's caches reach.
bool NeighbourRecordsScattered(const Simulation& sim);

// Asks for the records of the neighbours of the particle in slot index and of the particle two pixels
// above it, and for its pixel's photon-map entry, if it is live and inside the margin. Out of line: inlined,
// it made the pass's loop too large for the movement step to be inlined into it.
[[gnu::noinline]] void PrefetchNeighbourRecords(const Simulation& sim, int index);
