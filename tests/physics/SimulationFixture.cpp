/*
 * Sets up small fields for tests and audits a field's bookkeeping against its particles. The
 * fixture methods place particles through CreateParticle and find them again through the maps;
 * they dereference sim, so SetUp must have run. The audit starts in FieldInvariantViolations: the
 * free list is walked first, because its length is needed later to judge the number of live
 * particles, then both maps are checked against the slots, and then the slots against the maps,
 * counters and figure records. Findings gather in one shared ViolationList, so one run can report
 * several disagreements.
 */
#include "SimulationFixture.h"

#include "physics/particles/ParticlePixel.h"
#include "physics/tables/ElementIds.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace
{
// Limits the report, since a single broken map or list can produce a line for thousands of slots.
constexpr size_t kMaxReported = 20;

// Collects formatted lines up to kMaxReported and then merely remembers that there were more. With
// 25 findings, Take returns 21 lines: the first 20 and the closing remark.
class ViolationList
{
public:
    template <typename... Parts> void Add(const Parts&... parts)
    {
        if (lines.size() < kMaxReported)
        {
            // The line is formatted inside the limit test, so findings past the limit cost no
            // string building.
            std::ostringstream line;
            (line << ... << parts);
            lines.push_back(line.str());
        }
        else
        {
            overflow = true;
        }
    }
    std::vector<std::string> Take()
    {
        if (overflow)
        {
            lines.push_back("... and more");
        }
        // A member is not moved on return by itself, so the move is spelled out to avoid a copy.
        // It leaves the list spent: Take is meant to be called once, at the end.
        return std::move(lines);
    }

private:
    std::vector<std::string> lines;
    bool overflow = false;
};

bool IsFigure(int type)
{
    return type == PT_STKM || type == PT_STKM2 || type == PT_FIGH;
}

// Returns the number of slots on the free list, each checked to be free. A slot listed twice would
// make the list a cycle (every slot has one successor), so a walk longer than the array proves one;
// without one, the list is complete exactly when its length equals the number of free slots.
int CheckFreeList(const Simulation& sim, InvariantOptions options, ViolationList& violations)
{
    int previous = -1;
    int length = 0;
    // A free slot's life holds the index of the next free slot, and -1 ends the list. The range
    // test in the body must come before any read of particles[slot], including the one in the loop
    // step.
    for (int slot = sim.freeHead; slot != -1; slot = sim.particles[slot].life)
    {
        if (slot < 0 || slot >= kMaxParticles)
        {
            violations.Add("free list reaches slot ", slot, " outside the array");
            break;
        }
        // A full, sound list has exactly kMaxParticles entries and ends by reaching -1, so getting
        // here with that many already counted means some slot came round again.
        if (length == kMaxParticles)
        {
            violations.Add("free list runs in a cycle through slot ", slot);
            break;
        }
        if (sim.particles[slot].type != 0)
        {
            // The walk goes on through the live slot, reading its life as a link; a value that is
            // no slot index is then caught by the range test.
            violations.Add("free list holds live slot ", slot);
        }
        if (options.freeListAscending && slot <= previous)
        {
            violations.Add("free list not ascending at slot ", slot);
        }
        previous = slot;
        length++;
    }
    return length;
}

// Checks one map in the direction from entry to particle; CheckParticles covers the other
// direction. The energy flag says which kind of particle this map may name.
void CheckMap(const Simulation& sim, const int32_t (&map)[kFieldHeight][kFieldWidth], bool energy,
              ViolationList& violations)
{
    const char* name = energy ? "photonMap" : "particleMap";
    for (int y = 0; y < kFieldHeight; y++)
    {
        const int32_t* row = map[y];
        for (int x = 0; x < kFieldWidth; x++)
        {
            // Most of a map is empty: skip it four entries at a time.
            if (x % 4 == 0)
            {
                // Two 64-bit words cover four 32-bit entries. Copying with memcpy avoids reading
                // the entries through a pointer of another type.
                uint64_t pair[2];
                std::memcpy(pair, row + x, sizeof(pair));
                if ((pair[0] | pair[1]) == 0)
                {
                    // The loop's own x++ supplies the fourth step: from x = 8 this gives 11, and
                    // the next round starts at 12. Groups therefore stay aligned to multiples of
                    // four, and a group with any entry set is checked one by one.
                    x += 3;
                    continue;
                }
            }
            int32_t entry = row[x];
            if (entry == 0)
            {
                continue;
            }
            int index = MapEntryIndex(entry);
            // Must precede the array access below, since the index comes straight from the map
            // under test.
            if (index < 0 || index >= kMaxParticles)
            {
                violations.Add(name, " at (", x, ", ", y, ") names slot ", index, " outside the array");
                continue;
            }
            const Particle& particle = sim.particles[index];
            // Starting at -1 gives the comparison and the message defined values that match no map
            // pixel, should the call leave them unwritten.
            int px = -1, py = -1;
            PixelOfParticle(particle, px, py);
            bool particleEnergy = (sim.elements[particle.type].Properties & ELEM_ENERGY) != 0;
            if (particle.type == 0 || particle.type != MapEntryType(entry) || px != x || py != y ||
                particleEnergy != energy)
            {
                violations.Add(name, " at (", x, ", ", y, ") holds type ", MapEntryType(entry), " slot ",
                               index, " but that slot has type ", particle.type, " at (", px, ", ", py, ")");
            }
        }
    }
}

// Particles live at or below highestIndex; those above it are only counted, to prove that there are
// none.
void CheckParticles(const Simulation& sim, int freeListLength, InvariantOptions options,
                    ViolationList& violations)
{
    int32_t counts[kElementSlots] = {};
    int presentFighters = 0;
    // The reported index may itself be wrong, so the scans below use a clamped copy and stay
    // inside the array, while the difference is reported.
    int highest = std::clamp(sim.highestIndex, 0, kMaxParticles - 1);
    if (highest != sim.highestIndex)
    {
        violations.Add("highestIndex ", sim.highestIndex, " is outside the array");
    }
    int live = 0;
    for (int index = 0; index <= highest; index++)
    {
        const Particle& particle = sim.particles[index];
        if (particle.type == 0)
        {
            continue;
        }
        // Counted before the type is validated: a slot with a bad type is still occupied and must
        // enter the sum with the free list.
        live++;
        if (particle.type < 0 || particle.type >= kElementSlots)
        {
            violations.Add("slot ", index, " has type ", particle.type);
            // The type is used as an index into counts and elements from here on, so a slot with a
            // bad type goes no further.
            continue;
        }
        counts[particle.type]++;
        // Written as a negated range so that NaN is reported too: both comparisons are false for
        // it, whereas testing for below 0 or above 9999 would let it pass.
        if (!(particle.temp >= 0.0f && particle.temp <= 9999.0f))
        {
            violations.Add("slot ", index, " has temperature ", particle.temp);
        }
        int x, y;
        if (!PixelOfParticle(particle, x, y))
        {
            violations.Add("slot ", index, " stands outside the field");
            // Without a pixel inside the field there is no map entry to look up.
            continue;
        }
        bool energy = (sim.elements[particle.type].Properties & ELEM_ENERGY) != 0;
        int32_t entry = energy ? sim.photonMap[y][x] : sim.particleMap[y][x];
        // A filter or invisible wall yields its pixel to whatever stands on it; when that particle leaves
        // or is removed, the pixel stays empty in the map until the next frame maps the wall again.
        bool yieldsPixel = particle.type == PT_FILT || particle.type == PT_INVIS;
        // Energy particles fly through one another: the photon map names one of those that share a pixel,
        // and none once that one has left it, until the next frame maps them again.
        if (!IsFigure(particle.type) && !energy && !options.stackingAllowed && !yieldsPixel &&
            (entry == 0 || MapEntryIndex(entry) != index))
        {
            violations.Add("slot ", index, " of type ", particle.type, " at (", x, ", ", y,
                           ") is not in its map");
        }
    }
    // Every slot is either free or live. With three live particles the list must hold
    // kMaxParticles - 3 slots; a fourth one above highestIndex is missing from both numbers, so
    // the sum falls one short.
    if (live + freeListLength != kMaxParticles)
    {
        violations.Add(kMaxParticles - freeListLength, " slots are not on the free list but ", live,
                       " live particles lie at or below highestIndex");
    }
    for (int type = 0; type < kElementSlots; type++)
    {
        // Type 0 is compared as well. Empty slots are skipped in the recount, so typeCounts[0] has
        // to be 0.
        if (counts[type] != sim.typeCounts[type])
        {
            violations.Add("typeCounts[", type, "] is ", sim.typeCounts[type], " but ", counts[type],
                           " exist");
        }
    }
    // Maps a fighter record to the particle that uses it, with -1 for none. A fighter's tmp is its
    // record number, so two fighters with the same tmp would share one record.
    int fighterOf[kFighterSlots];
    std::fill(std::begin(fighterOf), std::end(fighterOf), -1);
    for (int index = 0; index <= highest; index++)
    {
        const Particle& particle = sim.particles[index];
        // The range test on tmp protects the index into fighterOf.
        if (particle.type != PT_FIGH || particle.tmp < 0 || particle.tmp >= kFighterSlots)
        {
            continue;
        }
        if (fighterOf[particle.tmp] >= 0)
        {
            violations.Add("fighters ", fighterOf[particle.tmp], " and ", index, " share record ",
                           particle.tmp);
        }
        // The later fighter replaces the earlier one, so a third sharer is reported together with
        // the second.
        fighterOf[particle.tmp] = index;
    }
    for (int record = 0; record < kFighterSlots; record++)
    {
        if (!sim.fighterRecords[record].present)
        {
            continue;
        }
        presentFighters++;
        if (fighterOf[record] < 0)
        {
            violations.Add("fighter record ", record, " is present without its fighter");
        }
    }
    if (presentFighters != sim.fighterCount)
    {
        violations.Add("fighterCount is ", int(sim.fighterCount), " but ", presentFighters,
                       " records are present");
    }
    if (sim.stickman1.present && counts[PT_STKM] == 0)
    {
        violations.Add("stickman1 is present without a STKM");
    }
    if (sim.stickman2.present && counts[PT_STKM2] == 0)
    {
        violations.Add("stickman2 is present without a STK2");
    }
    auto checkSpawn = [&](const StickmanRecord& figure, int spawnType, const char* name)
    {
        // A negative spawnIndex means no spawn point. The upper bound is tested before the slot is
        // read, so a wild index becomes a report and not an access outside the array.
        if (figure.spawnIndex >= 0 &&
            (figure.spawnIndex >= kMaxParticles || sim.particles[figure.spawnIndex].type != spawnType))
        {
            violations.Add(name, ".spawnIndex ", figure.spawnIndex, " names no spawn point");
        }
    };
    checkSpawn(sim.stickman1, PT_SPAWN, "stickman1");
    checkSpawn(sim.stickman2, PT_SPAWN2, "stickman2");
}

// Every bubble link names a live soap particle that links back: a forward link (ctype 2, tmp) is
// answered by a backward link (ctype 4, tmp2) and the other way round.
void CheckSoapLinks(const Simulation& sim, ViolationList& violations)
{
    constexpr int kForward = 2;
    constexpr int kBackward = 4;
    // Tells whether partner is a soap particle that has the link bit set and names index in the
    // matching field. If soap 5 has ctype 2 and tmp 9, slot 9 must have bit 4 in ctype and 5 in
    // tmp2.
    auto answers = [&sim](int partner, int link, int index)
    {
        if (partner < 0 || partner >= kMaxParticles)
        {
            return false;
        }
        const Particle& other = sim.particles[partner];
        return other.type == PT_SOAP && (other.ctype & link) &&
               (link == kBackward ? other.tmp2 : other.tmp) == index;
    };
    // The second bound matters when highestIndex is itself out of range, which CheckParticles
    // reports without stopping the audit.
    for (int i = 0; i <= sim.highestIndex && i < kMaxParticles; i++)
    {
        const Particle& soap = sim.particles[i];
        if (soap.type != PT_SOAP)
        {
            continue;
        }
        // The two directions are tested apart, because a bubble in the middle of a chain has both
        // bits set and a partner on either side.
        if ((soap.ctype & kForward) && !answers(soap.tmp, kBackward, i))
        {
            violations.Add("soap ", i, " links forward to ", soap.tmp, ", which does not link back");
        }
        if ((soap.ctype & kBackward) && !answers(soap.tmp2, kForward, i))
        {
            violations.Add("soap ", i, " links back to ", soap.tmp2, ", which does not link forward to it");
        }
    }
}
} // namespace

void SimulationFixture::SetUp()
{
    // Seeding comes before construction, so that any draws made while the field is built also
    // start from kSeed.
    SeedRandom(kSeed);
    sim = std::make_unique<Simulation>();
}

int SimulationFixture::Place(int type, int x, int y)
{
    int index = sim->CreateParticle(-3, x, y, type, -1);
    // EXPECT records the failure but lets the test run on, so the caller can receive a negative
    // index.
    EXPECT_GE(index, 0) << "placing type " << type << " at (" << x << ", " << y << ")";
    return index;
}

void SimulationFixture::PlaceRect(int type, int left, int top, int right, int bottom)
{
    // Both bounds are inclusive: left 2 and right 4 place three particles per row. If right is
    // below left or bottom above top, nothing is placed.
    for (int y = top; y <= bottom; y++)
    {
        for (int x = left; x <= right; x++)
        {
            Place(type, x, y);
        }
    }
}

void SimulationFixture::PlaceRing(int type, int x, int y)
{
    // Goes column by column, from top to bottom in each: (-1,-1), (-1,0), (-1,1), (0,-1), (0,1)
    // and so on. Swapping the loops would change the order of creation.
    for (int dx = -1; dx <= 1; dx++)
    {
        for (int dy = -1; dy <= 1; dy++)
        {
            if (dx != 0 || dy != 0)
            {
                Place(type, x + dx, y + dy);
            }
        }
    }
}

int SimulationFixture::IndexAt(int x, int y) const
{
    // The coordinates are not checked and must lie in the field. Zero can stand for an empty pixel
    // because a packed entry contains the type, which is nonzero for a live particle, even in slot
    // 0.
    int32_t entry = sim->particleMap[y][x];
    return entry == 0 ? -1 : MapEntryIndex(entry);
}

int SimulationFixture::PhotonIndexAt(int x, int y) const
{
    int32_t entry = sim->photonMap[y][x];
    return entry == 0 ? -1 : MapEntryIndex(entry);
}

Particle& SimulationFixture::ParticleAt(int x, int y)
{
    // Looks in the particle map, so an energy particle is not found this way; use PhotonIndexAt
    // for those.
    int index = IndexAt(x, y);
    EXPECT_GE(index, 0) << "no particle at (" << x << ", " << y << ")";
    // A reference has to refer to something, so after a failed lookup slot 0 stands in and the
    // test can end with the recorded failure.
    return sim->particles[index < 0 ? 0 : index];
}

std::vector<int> SimulationFixture::FirstDraws(unsigned seed, int count)
{
    SeedRandom(seed);
    std::vector<int> draws;
    for (int i = 0; i < count; i++)
    {
        draws.push_back(Random());
    }
    // Drawing has advanced the generator by count values; seeding again rewinds it, so the
    // operation under test meets draws[0] first.
    SeedRandom(seed);
    return draws;
}

std::vector<std::string> FieldInvariantViolations(const Simulation& sim, InvariantOptions options)
{
    ViolationList violations;
    // CheckParticles needs this length, so the walk has to come before it.
    int freeListLength = CheckFreeList(sim, options, violations);
    CheckMap(sim, sim.particleMap, false, violations);
    CheckMap(sim, sim.photonMap, true, violations);
    CheckParticles(sim, freeListLength, options, violations);
    if (options.soapLinksAnswered)
    {
        CheckSoapLinks(sim, violations);
    }
    return violations.Take();
}

void SilenceElementRoutines(Simulation& field)
{
    // Overwrites the records of the given field in place, and nothing here puts the old values
    // back, so call it on a field made for the test.
    for (Element& element : field.elements)
    {
        element.StepFunc = nullptr;
        element.HighPressureTransition = -1;
        element.LowPressureTransition = -1;
        element.Explosive = 0;
        element.Diffusion = 0.0f;
        element.HotAir = 0.0f;
    }
}

int DrawAfter(unsigned seed, const std::function<void()>& operation)
{
    SeedRandom(seed);
    operation();
    // If operation takes three draws, this returns the fourth. Equal results for two operations
    // under one seed suggest that both took the same number of draws.
    return Random();
}
