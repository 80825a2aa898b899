#include "physics/Simulation.h"
#include "physics/air/Air.h"
#include "physics/air/NewtonianGravity.h"
#include "physics/element_types/Element_EMP.h"
#include "physics/frame/PassPrefetch.h"
#include "physics/particles/ParticlePixel.h"
#include "physics/tables/ElementIds.h"
#include "platform/WorkerPool.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr uint8_t kLolzPattern[kPatternSize][kPatternSize] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 1, 0, 0}, {1, 0, 0, 0, 0, 0, 1, 0, 0},
    {1, 0, 0, 1, 1, 0, 0, 1, 0}, {1, 0, 1, 0, 0, 1, 0, 1, 0}, {1, 0, 1, 0, 0, 1, 0, 1, 0},
    {0, 1, 0, 1, 1, 0, 0, 1, 0}, {0, 1, 0, 0, 0, 0, 0, 1, 0}, {0, 1, 0, 0, 0, 0, 0, 1, 0},
};
constexpr uint8_t kLovePattern[kPatternSize][kPatternSize] = {
    {0, 0, 1, 1, 0, 1, 1, 0, 0}, {0, 1, 0, 0, 1, 0, 0, 1, 0}, {1, 0, 0, 0, 0, 0, 0, 0, 1},
    {1, 0, 0, 0, 0, 0, 0, 0, 1}, {0, 1, 0, 0, 0, 0, 0, 1, 0}, {0, 1, 0, 0, 0, 0, 0, 1, 0},
    {0, 0, 1, 0, 0, 0, 1, 0, 0}, {0, 0, 0, 1, 0, 1, 0, 0, 0}, {0, 0, 0, 0, 1, 0, 0, 0, 0},
};

// Particles the stacking check does not count: they share pixels by design.
bool CountsForStacking(int type)
{
    return type != PT_THDR && type != PT_PLSM && type != PT_EMBR && type != PT_FIGH;
}

// FILT and INVS sit under whatever else stands on their pixel.
bool YieldsPixel(int type)
{
    return type == PT_FILT || type == PT_INVIS;
}

// What placing a rebuilt particle needs to know of its type, one bit each, and what the running
// rebuild's life step needs.
constexpr uint8_t kMapsAsEnergy = 0x1;
constexpr uint8_t kYieldsPixel = 0x2;
constexpr uint8_t kCountsForStacking = 0x4;
constexpr uint8_t kPlacingFacts = kMapsAsEnergy | kYieldsPixel | kCountsForStacking;
constexpr uint8_t kAvailable = 0x8;
constexpr uint8_t kCountsLifeDown = 0x10;
constexpr uint8_t kDiesAtZeroLife = 0x20;
constexpr uint8_t kDiesAfterCountdown = 0x40;
constexpr uint8_t kHasLifeRules = kCountsLifeDown | kDiesAtZeroLife;
// A particle whose type's facts hold only kAvailable of these is counted and nothing more.
constexpr uint8_t kLifeFacts = kAvailable | kHasLifeRules;

// The life rule that would act on a particle with this life: at zero life or below one that dies
// there, above it the countdown.
constexpr uint8_t LifeFactThatActs(int life)
{
    return life <= 0 ? kDiesAtZeroLife : kCountsLifeDown;
}

// Whether a particle of a type with these facts owns its pixel, counts for stacking and, in the running
// rebuild, is counted and left as it is by the life rules. A type without life rules passes the first
// test without its life being read; most water, whose life counts down, stands at zero life and passes
// the second.
template <bool running> bool IsPlainParticle(uint8_t facts, const Particle& particle)
{
    if constexpr (!running)
    {
        return (facts & kPlacingFacts) == kCountsForStacking;
    }
    constexpr uint8_t plain = kCountsForStacking | kAvailable;
    return (facts & (kPlacingFacts | kLifeFacts)) == plain ||
           (facts & (kPlacingFacts | kAvailable | LifeFactThatActs(particle.life))) == plain;
}

enum class LifeRule
{
    Keep,
    CountDown,
    Remove,
};

// What the life rules do to a particle of a type with these facts and this life: a particle that dies
// after its countdown goes when the countdown reaches zero.
LifeRule LifeRuleFor(int life, uint8_t facts)
{
    if (life <= 0)
    {
        return (facts & kDiesAtZeroLife) ? LifeRule::Remove : LifeRule::Keep;
    }
    if (!(facts & kCountsLifeDown))
    {
        return LifeRule::Keep;
    }
    return life == 1 && (facts & (kDiesAtZeroLife | kDiesAfterCountdown)) ? LifeRule::Remove
                                                                          : LifeRule::CountDown;
}

// Below this many particle slots a rebuild is too short for threads to pay; below this many particles
// kept for other bands, placing them is.
constexpr int kThreadedRebuildSlots = 32768;
constexpr size_t kThreadedPlacements = 2048;
// Several ranges for each thread even out the work when a thread starts late or runs slower.
constexpr int kRangesPerThread = 4;

// The import's bookkeeping maps rebuilt particles too but leaves the stacking count alone.
void CountForStacking(int32_t (&pixelCounts)[kFieldHeight][kFieldWidth], int x, int y, uint8_t facts)
{
    if (facts & kCountsForStacking)
    {
        pixelCounts[y][x]++;
    }
}

// Without a branch, so that the masks of a row are built many cells at once.
bool BlocksAir(int wall, int electricity)
{
    return (wall == WL_CNDTW) | (wall == WL_WALL) | (wall == WL_NOAIR) |
           ((wall == WL_EWALL) & (electricity == 0));
}

bool BlocksHeat(int wall, int electricity)
{
    return BlocksAir(wall, electricity) | (wall == WL_GRVTY);
}
} // namespace

bool Simulation::IsRunning() const
{
    return paused == 0 || singleFrame != 0;
}

void Simulation::PreUpdate()
{
    bool running = IsRunning();
    if (running)
    {
        AdvanceGravity();
        if (flashIntensity > 0)
        {
            flashIntensity = std::max(0, flashIntensity - flashIntensity / 25 - 2);
        }
        idleElectrodeCountValid = 0;
        idleElectrodeCount = 0;
        tickCount++;
        std::memset(typeCounts, 0, sizeof(typeCounts));
    }

    sandEffectShift = static_cast<int>(std::sin(sandEffectAngle * 0.017453292519943295) * 20.0);
    sandEffectAngle = (sandEffectAngle + 1) % 360;
    if (!running)
    {
        RebuildParticleMaps<false>();
        return;
    }
    RebuildMapsBesideAir();

    RebuildBlockingMasks();
    if (stackingCheckPending || Random() % 10 == 0)
    {
        ResolveStacking();
    }
    if (typeCounts[PT_LOVE] > 0 || typeCounts[PT_LOLZ] > 0)
    {
        GrowPatterns();
    }
    if (typeCounts[PT_WIRE] > 0)
    {
        LatchWireStates();
    }
    if (ppipChanged)
    {
        ShiftPipeCommands();
    }
    if (typeCounts[PT_LIFE] > 0)
    {
        lifeFrameCounter++;
        if (lifeFrameCounter >= lifeSpeed)
        {
            StepGameOfLife();
        }
    }
    AdvanceWirelessChannels();
    RespawnFigures();
}

void Simulation::PostUpdate()
{
    if (pendingEmpTriggers != 0)
    {
        Element_EMP::ApplyPulse(this, pendingEmpTriggers);
        pendingEmpTriggers = 0;
    }
}

// Collecting the worker's results swaps its buffers, so the views are pointed at them afresh.
void Simulation::ViewGravityMaps()
{
    gravityX = gravity->forceX;
    gravityY = gravity->forceY;
    gravityMagnitude = gravity->magnitude;
    gravityMass = gravity->mass;
}

// The air's flow reads and writes only the air's maps, which the map rebuild does not touch, and draws
// nothing: it advances on another thread while the maps are rebuilt rather than before them. The calling
// thread takes the first job at once, so that is the rebuild, the longer of the two. A small field's
// rebuild is over before a worker would wake for the air.
void Simulation::RebuildMapsBesideAir()
{
    if (highestIndex + 1 < kThreadedRebuildSlots)
    {
        AdvanceAir();
        RebuildParticleMaps<true>();
        return;
    }
    WorkerPool::Shared().RunEach(2,
                                 [this](size_t job)
                                 {
                                     if (job == 0)
                                     {
                                         RebuildParticleMaps<true>();
                                     }
                                     else
                                     {
                                         AdvanceAir();
                                     }
                                 });
}

void Simulation::AdvanceAir()
{
    air->UpdateFlow();
    if (ambientHeatEnable)
    {
        air->UpdateAmbientHeat();
    }
}

void Simulation::AdvanceGravity()
{
    if (gravity->running)
    {
        gravity->CollectResults();
        ViewGravityMaps();
    }
    if (gravityWallsChanged)
    {
        gravity->BuildMask();
        gravityWallsChanged = 0;
    }
}

// What the map rebuild needs to know of a type to place its particles and to apply its life rules.
uint8_t Simulation::RebuildFactsOf(int type) const
{
    const uint32_t properties = elements[type].Properties;
    return ((properties & ELEM_ENERGY) ? kMapsAsEnergy : 0) | (YieldsPixel(type) ? kYieldsPixel : 0) |
           (CountsForStacking(type) ? kCountsForStacking : 0) | (elements[type].Available ? kAvailable : 0) |
           ((properties & ELEM_LIFE_COUNTDOWN) ? kCountsLifeDown : 0) |
           ((properties & ELEM_DIES_AT_ZERO_LIFE) ? kDiesAtZeroLife : 0) |
           ((properties & ELEM_DIES_AFTER_COUNTDOWN) ? kDiesAfterCountdown : 0);
}

void Simulation::ReadRebuildFacts(uint8_t (&facts)[kElementSlots]) const
{
    for (int type = 0; type < kElementSlots; type++)
    {
        facts[type] = RebuildFactsOf(type);
    }
}

inline void Simulation::MapOnOwnPixel(int32_t entry, int x, int y)
{
    particleMap[y][x] = entry;
    pixelCounts[y][x]++;
}

// Most particles own their pixel and count for stacking: they are placed without the choices of the
// others.
inline void Simulation::PlaceRebuiltParticle(int index, int x, int y, int type, uint8_t facts)
{
    const int32_t entry = PackMapEntry(type, index);
    if ((facts & kPlacingFacts) == kCountsForStacking)
    {
        MapOnOwnPixel(entry, x, y);
        return;
    }
    MapRebuiltParticle(index, x, y, type, facts);
    CountForStacking(pixelCounts, x, y, facts);
}

// Maps every particle afresh, recounts, applies the life countdowns (running only) and chains the free
// slots into a new ascending free list. Made twice, so that the paused rebuild, which only maps and
// counts, carries nothing of the running one.
template <bool running> void Simulation::RebuildParticleMaps()
{
    uint8_t facts[kElementSlots];
    ReadRebuildFacts(facts);
    // Where the last running rebuild needed the particles in slot order, this one most likely does too.
    const bool mayTryWorkers = !running || !lastRebuildNeededOrder;
    if (highestIndex + 1 >= kThreadedRebuildSlots && mayTryWorkers && RebuildMapsOnWorkers<running>(facts))
    {
        return;
    }
    std::memset(particleMap, 0, sizeof(particleMap));
    std::memset(pixelCounts, 0, sizeof(pixelCounts));
    std::memset(photonMap, 0, sizeof(photonMap));

    const int lastIndex = highestIndex;
    int liveCount = 0;
    int lastLive = 0;
    int lastFree = -1;
    // A particle removed here before the first free slot is pushed onto a free list that is about to be
    // replaced; the earliest of them is linked onto the new list so that no slot drops out of it.
    int earliestRemoved = -1;
    bool removedAny = false;
    uint8_t metFacts = 0;
    auto linkTail = [&](int next)
    {
        if (lastFree >= 0)
        {
            particles[lastFree].life = next;
        }
        else if (earliestRemoved >= 0)
        {
            particles[earliestRemoved].life = next;
        }
        else
        {
            freeHead = next;
        }
    };

    for (int i = 0; i <= lastIndex; i++)
    {
        Particle& particle = particles[i];
        const int type = particle.type;
        if (type == 0)
        {
            linkTail(i);
            lastFree = i;
            continue;
        }
        liveCount++;
        lastLive = i;
        // A type beyond the element table cannot be looked up; only a damaged field holds one.
        const bool knownType = type > 0 && type < kElementSlots;
        const uint8_t typeFacts = knownType ? facts[type] : 0;
        int x, y;
        if (knownType && PixelOfParticle(particle, x, y))
        {
            PlaceRebuiltParticle(i, x, y, type, typeFacts);
        }
        if constexpr (!running)
        {
            continue;
        }
        if (typeFacts & kAvailable)
        {
            typeCounts[type]++;
        }
        const bool removed = ApplyRunningRules(i, typeFacts);
        removedAny = removedAny || removed;
        metFacts |= typeFacts;
        if (removed && lastFree < 0 && earliestRemoved < 0)
        {
            earliestRemoved = i;
        }
    }

    linkTail(lastIndex == kMaxParticles - 1 ? -1 : lastIndex + 1);
    particleCount = liveCount;
    highestIndex = lastLive;
    if constexpr (running)
    {
        lastRebuildNeededOrder = removedAny && (metFacts & kYieldsPixel);
    }
}

// Unlike a new particle, a rebuilt one enters the particle map also when it is a stick figure; a filter
// or invisible wall under another particle leaves that particle visible.
void Simulation::MapRebuiltParticle(int index, int x, int y, int type, uint8_t facts)
{
    if (facts & kMapsAsEnergy)
    {
        photonMap[y][x] = PackMapEntry(type, index);
    }
    else if (!(facts & kYieldsPixel) || particleMap[y][x] == 0)
    {
        particleMap[y][x] = PackMapEntry(type, index);
    }
}

// What reading one range of particle slots found: its free slots, already chained among themselves,
// and its live particles.
struct Simulation::RebuildTally
{
    int firstFree = -1;
    int lastFree = -1;
    int live = 0;
    int lastLive = -1;
    // Running only: the range met a particle that the running rebuild removes, or one that yields its
    // pixel.
    bool removes = false;
    bool yields = false;
};

// The paused rebuild of a large field on the worker threads. Each range of slots clears the band of
// rows of its own number and maps the particles that stand in it; it keeps the others, which stand in
// other bands, for the band's own pass once all are cleared. The plain rebuild leaves on a pixel the
// last particle that owns it, else the first that yields it, and the last energy particle: a choice
// that does not depend on the order the particles come in, so the bands take the kept ones by that
// choice and every pixel ends as the plain rebuild leaves it, whatever the split. The running rebuild
// also counts the types and lives down in each range, and removes particles once the maps are built;
// false where those removals would not leave the maps as the plain rebuild does, which leaves the
// rebuild to the plain one: that writes afresh all that the ranges wrote.
template <bool running> bool Simulation::RebuildMapsOnWorkers(const uint8_t (&facts)[kElementSlots])
{
    WorkerPool& pool = WorkerPool::Shared();
    const int ranges =
        std::clamp(kRangesPerThread * (pool.StartedThreads() + 1), 2, MapRebuildBuckets::kMaximumRanges);
    rebuildBuckets.Split(ranges, highestIndex + 1, [this](int slot) { return MappedRowOf(slot); });
    RebuildTally tallies[MapRebuildBuckets::kMaximumRanges];
    pool.RunEach(static_cast<size_t>(ranges), [&](size_t range)
                 { tallies[range] = ReadRebuildRange<running>(static_cast<int>(range), facts); });
    if constexpr (running)
    {
        if (RemovalsNeedSlotOrder(tallies, ranges))
        {
            UndoRangeCountdowns(ranges);
            return false;
        }
        AddRangeTypeCounts(ranges);
    }
    // A field whose particles lie in order of their slots, as painted, keeps few.
    if (rebuildBuckets.Count() < kThreadedPlacements)
    {
        for (int band = 0; band < ranges; band++)
        {
            PlaceKeptInBand(band, facts);
        }
    }
    else
    {
        pool.RunEach(static_cast<size_t>(ranges),
                     [&](size_t band) { PlaceKeptInBand(static_cast<int>(band), facts); });
    }
    ChainRebuiltRanges(tallies, ranges);
    if constexpr (running)
    {
        RemoveInSlotOrder(ranges, facts);
    }
    return true;
}

// The plain rebuild clears a removed particle's pixel at once, and the later particles on it take it
// again: the last that owns it, else the first that yields it, and the last energy particle. Removed
// after the mapping, in slot order, a particle clears its pixel where it is that last owner or energy
// particle, which leaves each pixel as the plain rebuild does unless a particle that yields it comes
// later; the order of the removals gives the same free list, counts and records.
bool Simulation::RemovalsNeedSlotOrder(const RebuildTally* tallies, int ranges) const
{
    bool removes = false, yields = false;
    for (int range = 0; range < ranges; range++)
    {
        removes = removes || tallies[range].removes;
        yields = yields || tallies[range].yields;
    }
    return removes && yields;
}

void Simulation::RemoveInSlotOrder(int ranges, const uint8_t (&facts)[kElementSlots])
{
    for (int range = 0; range < ranges; range++)
    {
        for (int index : rebuildBuckets.Removals(range))
        {
            const int type = particles[index].type;
            ApplyRunningRules(index, type > 0 && type < kElementSlots ? facts[type] : 0);
        }
    }
}

template <bool running>
Simulation::RebuildTally Simulation::ReadRebuildRange(int range, const uint8_t (&facts)[kElementSlots])
{
    MapRebuildBuckets& split = rebuildBuckets;
    const int ownBand = range;
    ClearMapRows(split.TopRow(ownBand), split.EndRow(ownBand));
    for (int band = 0; band < split.Ranges(); band++)
    {
        split.Of(range, band).clear();
    }
    RebuildTally tally;
    auto rowOfSlot = [this](int slot) { return MappedRowOf(slot); };
    const int first = split.FirstSlot(range, rowOfSlot);
    const int end = split.FirstSlot(range + 1, rowOfSlot);
    int freeSlots = 0;
    int32_t* typeCountsOfRange = split.TypeCounts(range);
    std::vector<int>& removals = split.Removals(range);
    if constexpr (running)
    {
        std::fill(typeCountsOfRange, typeCountsOfRange + kElementSlots, 0);
        split.CountedDown(range).clear();
        removals.clear();
    }
    // Most particles stand in the range's own band, whose rows all lie on the field: one test of the
    // shifted position against the band's rows finds them and tells that their row is on the field.
    const float bandTop = static_cast<float>(split.TopRow(ownBand));
    const float bandEnd = static_cast<float>(split.EndRow(ownBand));
    uint8_t metFacts = 0;
    for (int i = first; i < end; i++)
    {
        const Particle& particle = particles[i];
        PrefetchRecordAhead<false>(particle);
        const int type = particle.type;
        // One test passes every particle of a known type: a free slot and a damaged type both fail it.
        if (static_cast<unsigned>(type) - 1u >= static_cast<unsigned>(kElementSlots - 1))
        {
            if (type == 0)
            {
                ChainFreeSlot(tally, i);
                freeSlots++;
            }
            else if constexpr (running)
            {
                // The running rebuild removes a particle of a damaged type. A copy of the slot, so that
                // the loop's counter need not be kept in memory for the push.
                const int damaged = i;
                removals.push_back(damaged);
            }
            continue;
        }
        const uint8_t typeFacts = facts[type];
        const float shiftedY = particle.y + 0.5f;
        const bool inOwnBand =
            PositionOnField(particle.x, kFieldWidth) && shiftedY >= bandTop && shiftedY < bandEnd;
        // Nearly all particles are plain and stand in the own band: they are counted and mapped at once.
        // A plain particle does not yield its pixel, so the facts met need not take its own.
        if (inOwnBand && IsPlainParticle<running>(typeFacts, particle))
        {
            if constexpr (running)
            {
                typeCountsOfRange[type]++;
            }
            MapOnOwnPixel(PackMapEntry(type, i), static_cast<int>(particle.x + 0.5f),
                          static_cast<int>(shiftedY));
            continue;
        }
        if constexpr (running)
        {
            metFacts |= typeFacts;
            if ((typeFacts & kLifeFacts) == kAvailable)
            {
                typeCountsOfRange[type]++;
            }
            else
            {
                TallyLifeRulesInRange(i, typeFacts, range);
            }
        }
        if (inOwnBand)
        {
            PlaceRebuiltParticle(i, static_cast<int>(particle.x + 0.5f), static_cast<int>(shiftedY), type,
                                 typeFacts);
            continue;
        }
        int x, y;
        if (!PixelOfParticle(particle, x, y))
        {
            continue;
        }
        const int band = split.BandOfRow(y);
        if (band != ownBand)
        {
            split.Of(range, band)
                .push_back({static_cast<uint16_t>(x), static_cast<uint16_t>(y), PackMapEntry(type, i)});
            continue;
        }
        PlaceRebuiltParticle(i, x, y, type, typeFacts);
    }
    tally.live = end - first - freeSlots;
    tally.lastLive = LastLiveSlot(first, end);
    if constexpr (running)
    {
        tally.removes = !removals.empty();
        tally.yields = (metFacts & kYieldsPixel) != 0;
    }
    return tally;
}

// A range counts the particle's type as the plain rebuild does, unless it is unavailable, and counts
// its life down, which touches no other particle and no map; the particles the plain rebuild removes
// it notes for their removal in slot order once the maps are built, and those it counted down for the
// plain rebuild that may have to follow.
void Simulation::TallyLifeRulesInRange(int index, uint8_t facts, int range)
{
    if (!(facts & kAvailable))
    {
        rebuildBuckets.Removals(range).push_back(index);
        return;
    }
    Particle& particle = particles[index];
    rebuildBuckets.TypeCounts(range)[particle.type]++;
    const LifeRule rule = LifeRuleFor(particle.life, facts);
    if (rule == LifeRule::CountDown)
    {
        particle.life--;
        rebuildBuckets.CountedDown(range).push_back(index);
    }
    else if (rule == LifeRule::Remove)
    {
        rebuildBuckets.Removals(range).push_back(index);
    }
}

// The plain rebuild that follows counts down again what the ranges counted down.
void Simulation::UndoRangeCountdowns(int ranges)
{
    for (int range = 0; range < ranges; range++)
    {
        for (int index : rebuildBuckets.CountedDown(range))
        {
            particles[index].life++;
        }
    }
}

// The type counts were cleared at the start of the frame; integer sums, so the order of the ranges does
// not matter.
void Simulation::AddRangeTypeCounts(int ranges)
{
    for (int range = 0; range < ranges; range++)
    {
        const int32_t* counts = rebuildBuckets.TypeCounts(range);
        for (int type = 0; type < kElementSlots; type++)
        {
            typeCounts[type] += counts[type];
        }
    }
}

void Simulation::ClearMapRows(int top, int end)
{
    if (top == end)
    {
        return;
    }
    const size_t bytes = sizeof(particleMap[0]) * static_cast<size_t>(end - top);
    std::memset(particleMap[top], 0, bytes);
    std::memset(photonMap[top], 0, bytes);
    std::memset(pixelCounts[top], 0, bytes);
}

// The row a particle is mapped on by the rebuild, or -1 when it is not mapped.
int Simulation::MappedRowOf(int slot) const
{
    const Particle& particle = particles[slot];
    int x, y;
    const bool knownType = particle.type > 0 && particle.type < kElementSlots;
    return knownType && PixelOfParticle(particle, x, y) ? y : -1;
}

void Simulation::ChainFreeSlot(RebuildTally& tally, int slot)
{
    if (tally.lastFree >= 0)
    {
        particles[tally.lastFree].life = slot;
    }
    else
    {
        tally.firstFree = slot;
    }
    tally.lastFree = slot;
}

// -1 when every slot in [first, end) is free.
int Simulation::LastLiveSlot(int first, int end) const
{
    int slot = end - 1;
    while (slot >= first && particles[slot].type == 0)
    {
        slot--;
    }
    return slot >= first ? slot : -1;
}

void Simulation::PlaceKeptInBand(int band, const uint8_t (&facts)[kElementSlots])
{
    for (int range = 0; range < rebuildBuckets.Ranges(); range++)
    {
        for (const MapRebuildBuckets::Placement& placement : rebuildBuckets.Of(range, band))
        {
            MergeRebuiltParticle(placement.entry, placement.x, placement.y, facts);
        }
    }
}

// Takes a kept particle into its band's maps by the plain rebuild's choice, in whatever order the kept
// ones come: a pixel goes to the last particle that owns it, else to the first that yields it.
void Simulation::MergeRebuiltParticle(int32_t entry, int x, int y, const uint8_t (&facts)[kElementSlots])
{
    const int type = MapEntryType(entry);
    const int index = MapEntryIndex(entry);
    if (facts[type] & kMapsAsEnergy)
    {
        int32_t& photon = photonMap[y][x];
        if (photon == 0 || MapEntryIndex(photon) < index)
        {
            photon = entry;
        }
    }
    else
    {
        int32_t& occupant = particleMap[y][x];
        const bool occupantYields = (facts[MapEntryType(occupant)] & kYieldsPixel) != 0;
        const bool yields = (facts[type] & kYieldsPixel) != 0;
        const bool later = MapEntryIndex(occupant) < index;
        if (occupant == 0 || (yields ? occupantYields && !later : occupantYields || later))
        {
            occupant = entry;
        }
    }
    CountForStacking(pixelCounts, x, y, facts[type]);
}

// Links each range's free slots onto the next range's, ending the list past the last slot read as the
// plain rebuild does, and counts.
void Simulation::ChainRebuiltRanges(const RebuildTally* tallies, int ranges)
{
    const int lastIndex = highestIndex;
    int lastFree = -1;
    int lastLive = 0;
    particleCount = 0;
    auto linkTail = [&](int next)
    {
        if (lastFree >= 0)
        {
            particles[lastFree].life = next;
        }
        else
        {
            freeHead = next;
        }
    };
    for (int range = 0; range < ranges; range++)
    {
        const RebuildTally& tally = tallies[range];
        if (tally.firstFree >= 0)
        {
            linkTail(tally.firstFree);
            lastFree = tally.lastFree;
        }
        particleCount += tally.live;
        lastLive = std::max(lastLive, tally.lastLive);
    }
    linkTail(lastIndex == kMaxParticles - 1 ? -1 : lastIndex + 1);
    highestIndex = lastLive;
}

// The running rebuild removes a particle of an unavailable or damaged type (facts 0) and applies the
// life rules to the others. Returns whether the particle was removed.
bool Simulation::ApplyRunningRules(int index, uint8_t facts)
{
    if (!(facts & kAvailable))
    {
        RemoveParticle(index);
        return true;
    }
    return (facts & kHasLifeRules) && ApplyLifeRules(index, facts);
}

// Returns whether the particle was removed. A countdown that ends the particle comes first, as removing
// it reads the life it leaves.
bool Simulation::ApplyLifeRules(int index, uint8_t facts)
{
    Particle& particle = particles[index];
    const LifeRule rule = LifeRuleFor(particle.life, facts);
    if (rule == LifeRule::Keep)
    {
        return false;
    }
    if (particle.life > 0)
    {
        particle.life--;
    }
    if (rule == LifeRule::CountDown)
    {
        return false;
    }
    RemoveParticle(index);
    return true;
}

// Row by row through local pointers: byte stores may alias any map, so the compiler would otherwise
// reload the air's address for every cell and could not handle many cells at once.
void Simulation::RebuildBlockingMasks()
{
    uint8_t(*airBlocked)[kCellsWide] = air->airBlocked;
    uint8_t(*heatBlocked)[kCellsWide] = air->heatBlocked;
    for (int y = 0; y < kCellsHigh; y++)
    {
        const uint8_t* wallRow = wallMap[y];
        uint8_t* electricRow = electricMap[y];
        uint8_t* airRow = airBlocked[y];
        uint8_t* heatRow = heatBlocked[y];
        for (int x = 0; x < kCellsWide; x++)
        {
            const int electricity = electricRow[x] - (electricRow[x] != 0 ? 1 : 0);
            electricRow[x] = static_cast<uint8_t>(electricity);
            const int wall = wallRow[x];
            airRow[x] = BlocksAir(wall, electricity) ? Air::kAirBlockedValue : 0;
            heatRow[x] = BlocksHeat(wall, electricity) ? Air::kHeatBlockedBit : 0;
        }
    }
}

void Simulation::GrowPatterns()
{
    for (int y = 0; y < kFieldHeight - 4; y++)
    {
        for (int x = 0; x < kFieldWidth - 4; x++)
        {
            const int32_t entry = particleMap[y][x];
            const int type = MapEntryType(entry);
            if (type != PT_LOLZ && type != PT_LOVE)
            {
                continue;
            }
            if (x < 9 || x > 602 || y < 9 || y > 377)
            {
                RemoveParticle(MapEntryIndex(entry));
                continue;
            }
            uint8_t(&grid)[kPatternSquaresWide][kPatternSquaresHigh] = type == PT_LOVE ? loveGrid : lolzGrid;
            grid[x / kPatternSize][y / kPatternSize] = 1;
        }
    }
    for (int x = 9; x <= 594; x++)
    {
        for (int y = 9; y <= 377; y++)
        {
            uint8_t& love = loveGrid[x / kPatternSize][y / kPatternSize];
            if (love)
            {
                LayPattern(kLovePattern, PT_LOVE, x, y);
            }
            love = 0;
            uint8_t& lolz = lolzGrid[x / kPatternSize][y / kPatternSize];
            if (lolz)
            {
                LayPattern(kLolzPattern, PT_LOLZ, x, y);
            }
            lolz = 0;
        }
    }
}

// The pattern's rows run down the field, its columns across; pixels of other types are left alone.
void Simulation::LayPattern(const uint8_t (*pattern)[kPatternSize], int type, int left, int top)
{
    for (int dx = 0; dx < kPatternSize; dx++)
    {
        for (int dy = 0; dy < kPatternSize; dy++)
        {
            const int x = left + dx;
            const int y = top + dy;
            if (y >= kFieldHeight)
            {
                continue;
            }
            const int32_t entry = particleMap[y][x];
            if (pattern[dy][dx] && entry == 0)
            {
                CreateParticle(-1, x, y, type, -1);
            }
            else if (!pattern[dy][dx] && MapEntryType(entry) == type)
            {
                RemoveParticle(MapEntryIndex(entry));
            }
        }
    }
}

// WWLD acts on the state its neighbours had in the previous frame.
void Simulation::LatchWireStates()
{
    for (int x = 0; x < kFieldWidth; x++)
    {
        for (int y = 0; y < kFieldHeight; y++)
        {
            const int32_t entry = particleMap[y][x];
            if (MapEntryType(entry) == PT_WIRE)
            {
                Particle& wire = particles[MapEntryIndex(entry)];
                wire.tmp = wire.ctype;
            }
        }
    }
}

// Commands flooded into a PPIP during the previous frame (bits 29-31) take effect in this one (26-28).
void Simulation::ShiftPipeCommands()
{
    for (int i = 0; i <= highestIndex; i++)
    {
        Particle& pipe = particles[i];
        if (pipe.type == PT_PPIP)
        {
            const uint32_t bits = static_cast<uint32_t>(pipe.tmp);
            pipe.tmp = static_cast<int32_t>((bits | ((bits & 0xE0000000u) >> 3)) & 0x1FFFFFFFu);
        }
    }
    ppipChanged = 0;
}

void Simulation::AdvanceWirelessChannels()
{
    if (wirelessCountdown <= 0)
    {
        return;
    }
    for (int channel = 0; channel < kWirelessChannels; channel++)
    {
        wirelessChannels[channel][0] = wirelessChannels[channel][1];
        wirelessChannels[channel][1] = 0;
    }
    wirelessCountdown--;
}

// At most one figure comes back per frame, the first player's first.
void Simulation::RespawnFigures()
{
    struct Figure
    {
        StickmanRecord& record;
        int type;
    };
    const Figure figures[] = {{stickman1, PT_STKM}, {stickman2, PT_STKM2}};
    for (const Figure& figure : figures)
    {
        const int spawn = figure.record.spawnIndex;
        if (!figure.record.present && spawn >= 0 && spawn < kMaxParticles)
        {
            const Particle& point = particles[spawn];
            CreateParticle(-1, static_cast<int>(point.x), static_cast<int>(point.y), figure.type, -1);
            return;
        }
    }
}
