#include "physics/Simulation.h"
#include "physics/element_types/Element_SOAP.h"
#include "physics/element_types/Element_STKM.h"
#include "physics/frame/ParticleVisit.h"
#include "physics/particles/ParticlePixel.h"
#include "physics/tables/ElementIds.h"
#include "physics/tables/IdList.h"

#include <algorithm>
#include <cctype>

namespace
{
constexpr float kWindPressure = 0.03f;
constexpr float kSparkHeatingLimit = 663.0f;
constexpr float kSparkHeating = 10.0f;
// Conductors that a spark warms by 10 K while they are below 663 K and legacy heat is off.
constexpr int kSparkHeatedConductors[] = {PT_METL, PT_BMTL, PT_BRMT, PT_PSCN,
                                          PT_NSCN, PT_ETRD, PT_NBLE, PT_IRON};

bool IsLifeRule(int type, int variant)
{
    return type == PT_LIFE && variant >= 0 && variant < kLifeRuleCount;
}

// LIFE is remembered with its rule in the bits above the type.
int LifeWithRule(int variant)
{
    return (variant << 8) | PT_LIFE;
}
} // namespace

int Simulation::CreateParticle(int index, int x, int y, int type, int variant)
{
    if (!IsFieldPixel(x, y))
    {
        return -1;
    }
    if (type == kWindType)
    {
        BlowWind(x, y);
        return -1;
    }
    // Type 0 is the eraser: a particle of it would be a live slot that looks free.
    if (type <= 0 || type >= kElementSlots || !elements[type].Available)
    {
        return -1;
    }
    AcquireElement(type);
    if (type == PT_SPRK)
    {
        return SparkParticleAt(index, x, y);
    }
    if ((type == PT_SPAWN || type == PT_SPAWN2) && typeCounts[type] != 0)
    {
        return -1;
    }
    if (index == kCreateAsBrush && particleMap[y][x] != 0)
    {
        DrawOntoParticle(particleMap[y][x], type, variant);
        return -1;
    }
    if (!PlaceForNewParticle(index, x, y, type))
    {
        return -1;
    }
    int slot = TakeSlot(index);
    if (slot < 0)
    {
        return -1;
    }
    return FillSlot(slot, x, y, type, variant);
}

void Simulation::BlowWind(int x, int y)
{
    int cellX = x / kCellSize;
    int cellY = y / kCellSize;
    bool below = y <= kFieldHeight - kCellSize - 1;
    bool right = x <= kFieldWidth - kCellSize - 1;
    pressure[cellY][cellX] += kWindPressure;
    if (below)
    {
        pressure[cellY + 1][cellX] += kWindPressure;
    }
    if (right)
    {
        pressure[cellY][cellX + 1] += kWindPressure;
    }
    if (below && right)
    {
        pressure[cellY + 1][cellX + 1] += kWindPressure;
    }
}

// A spark is never a free particle: it turns the conductor at the pixel into one.
int Simulation::SparkParticleAt(int index, int x, int y)
{
    int entry = particleMap[y][x];
    int occupant = MapEntryType(entry);
    int target = MapEntryIndex(entry);
    if (entry != 0 && occupant == PT_WIRE)
    {
        particles[target].ctype = 1;
        return target;
    }
    uint32_t properties = elements[occupant].Properties;
    if (entry != 0 && index == kCreateAsBrush &&
        ((properties & ELEM_TAKES_DRAWN_TYPE) || occupant == PT_CRAY))
    {
        particles[target].ctype = PT_SPRK;
        return target;
    }
    if (entry == 0 || (occupant != PT_INST && !(properties & ELEM_CONDUCTOR)))
    {
        return -1;
    }
    // A conductor whose life is not 0 is still recovering from its last spark.
    if (particles[target].life != 0)
    {
        return -1;
    }
    if (occupant == PT_INST && index == kCreateAsBrush)
    {
        FloodSpark(x, y, PT_SPRK, PT_INST);
        return target;
    }
    RetypeParticle(target, x, y, PT_SPRK);
    Particle& spark = particles[target];
    spark.life = kSparkLife;
    spark.ctype = occupant;
    if (spark.temp < kSparkHeatingLimit && !legacyEnable && ListHas(kSparkHeatedConductors, occupant))
    {
        spark.temp += kSparkHeating;
    }
    return target;
}

// A brush over an occupied pixel never replaces the occupant; some occupants remember the drawn type.
void Simulation::DrawOntoParticle(int occupantEntry, int type, int variant)
{
    int occupant = MapEntryType(occupantEntry);
    Particle& target = particles[MapEntryIndex(occupantEntry)];
    bool withRule = IsLifeRule(type, variant);
    bool takesType = (elements[occupant].Properties & ELEM_TAKES_DRAWN_TYPE) ||
                     (occupant == PT_STOR && !(elements[type].Properties & ELEM_SOLID)) ||
                     ((occupant == PT_PCLN || occupant == PT_PBCN) && type != PT_PSCN && type != PT_NSCN);
    if (takesType)
    {
        if (elements[type].Properties & ELEM_NOT_A_CTYPE)
        {
            return;
        }
        target.ctype = type;
        if (withRule && occupant == PT_CONV)
        {
            target.ctype = LifeWithRule(variant);
        }
        else if (withRule && occupant != PT_STOR)
        {
            target.tmp = variant;
        }
        return;
    }
    if (occupant == PT_DTEC || (occupant == PT_PSTN && type != PT_FRME) || occupant == PT_DRAY)
    {
        if (type == occupant)
        {
            return;
        }
        target.ctype = type;
        if (withRule && occupant == PT_DTEC)
        {
            target.tmp = variant;
        }
        else if (withRule && occupant == PT_DRAY)
        {
            target.ctype = LifeWithRule(variant);
        }
        return;
    }
    if (occupant == PT_CRAY && type != occupant)
    {
        target.ctype = withRule ? LifeWithRule(variant) : type;
        target.temp = StartingTemperature(type);
    }
}

// Whether the placement mode lets a new particle of type onto pixel (x, y).
bool Simulation::PlaceForNewParticle(int index, int x, int y, int type) const
{
    if (index == kCreateWherePossible)
    {
        int entry = particleMap[y][x];
        bool accepted = entry == 0 ? (wallMap[y / kCellSize][x / kCellSize] == 0 ||
                                      ClassifyMove(type, x, y, nullptr) != MoveBlocked)
                                   : ClassifyMove(type, x, y, nullptr) == MovePass;
        int occupant = MapEntryType(entry);
        return accepted || (entry != 0 && (occupant == PT_SPAWN || occupant == PT_SPAWN2)) ||
               IsStickFigure(type);
    }
    if (index == kCreateAsBrush)
    {
        return !WallBlocksType(x, y, type) &&
               !(photonMap[y][x] != 0 && (elements[type].Properties & ELEM_ENERGY));
    }
    if (index == kCreateForced)
    {
        return true;
    }
    // Re-making in place needs a live particle: re-using a free slot would put it in the free list twice.
    return index >= 0 && index < kMaxParticles && particles[index].type != 0;
}

// The slot for the new particle: the head of the free list, or the re-made particle's own slot.
int Simulation::TakeSlot(int index)
{
    if (index >= 0)
    {
        UnmapParticle(index);
        ForgetParticle(index);
        return index;
    }
    if (freeHead < 0 || freeHead >= kMaxParticles)
    {
        return -1;
    }
    int slot = freeHead;
    freeHead = particles[slot].life;
    return slot;
}

int Simulation::AdoptParticle(const Particle& particle)
{
    const int slot = TakeSlot(kCreateWherePossible);
    if (slot < 0)
    {
        return -1;
    }
    particles[slot] = particle;
    typeCounts[particle.type]++;
    highestIndex = std::max(highestIndex, slot);
    AdoptFigureRecord(slot);
    return slot;
}

void Simulation::AdoptFigureRecord(int slot)
{
    switch (particles[slot].type)
    {
    case PT_STKM:
        StartFigureRecord(stickman1, slot);
        break;
    case PT_STKM2:
        StartFigureRecord(stickman2, slot);
        break;
    case PT_SPAWN:
        stickman1.spawnIndex = slot;
        break;
    case PT_SPAWN2:
        stickman2.spawnIndex = slot;
        break;
    case PT_FIGH:
        GiveFreeFighterRecord(slot);
        break;
    default:
        break;
    }
}

// Fresh legs and DUST to emit.
void Simulation::StartFigureRecord(StickmanRecord& figure, int slot)
{
    Element_STKM::PlaceLegs(this, figure, slot);
    figure.present = 1;
    figure.element = PT_DUST;
    figure.canFly = 0;
}

int Simulation::FillSlot(int slot, int x, int y, int type, int variant)
{
    int fighterRecord = -1;
    if (!ClaimFigureRecord(type, fighterRecord))
    {
        FreeSlot(slot);
        return -1;
    }
    highestIndex = std::max(highestIndex, slot);
    Particle& particle = particles[slot];
    particle = Particle{};
    particle.type = type;
    particle.x = static_cast<float>(x);
    particle.y = static_cast<float>(y);
    particle.temp = StartingTemperature(type);
    if (type == PT_GLAS || type == PT_QRTZ || type == PT_TUNG)
    {
        particle.pavg1 = pressure[y / kCellSize][x / kCellSize];
    }
    SetStartingValues(slot, x, y, type, variant, fighterRecord);
    if (type != PT_FIGH)
    {
        MapParticle(slot, x, y, type);
        TintPowder(particles[slot], type);
    }
    typeCounts[type]++;
    return slot;
}

// A player figure exists once, and every fighter needs a record of its own. Gives false when the
// figure's record is taken.
bool Simulation::ClaimFigureRecord(int type, int& fighterRecord)
{
    if (type == PT_STKM)
    {
        return !stickman1.present;
    }
    if (type == PT_STKM2)
    {
        return !stickman2.present;
    }
    if (type == PT_FIGH)
    {
        fighterRecord = FreeFighterRecord();
        return fighterRecord >= 0;
    }
    return true;
}

int Simulation::FreeFighterRecord() const
{
    // With the count consistent, the lowest free record is at most fighterCount.
    int last = std::min<int>(fighterCount, kFighterSlots - 1);
    for (int record = 0; record <= last; record++)
    {
        if (!fighterRecords[record].present)
        {
            return record;
        }
    }
    return -1;
}

// Energy particles go into the photon map; stick figures and fighters into neither map.
void Simulation::MapParticle(int index, int x, int y, int type)
{
    if (elements[type].Properties & ELEM_ENERGY)
    {
        photonMap[y][x] = PackMapEntry(type, index);
    }
    else if (!IsStickFigure(type))
    {
        particleMap[y][x] = PackMapEntry(type, index);
    }
}

// Clears the map entries at the particle's pixel that name it.
void Simulation::UnmapParticle(int index)
{
    int x, y;
    if (!PixelOfParticle(particles[index], x, y))
    {
        return;
    }
    if (particleMap[y][x] != 0 && MapEntryIndex(particleMap[y][x]) == index)
    {
        particleMap[y][x] = 0;
    }
    if (photonMap[y][x] != 0 && MapEntryIndex(photonMap[y][x]) == index)
    {
        photonMap[y][x] = 0;
    }
}

// Undoes what the particle's type keeps outside the particle array: its count, its figure or fighter
// record, its spawn-point link, its bubble links and the idle-electrode count.
void Simulation::ForgetParticle(int index)
{
    Particle& particle = particles[index];
    switch (particle.type)
    {
    case PT_STKM:
        stickman1.present = 0;
        break;
    case PT_STKM2:
        stickman2.present = 0;
        break;
    case PT_SPAWN:
        if (stickman1.spawnIndex == index)
        {
            stickman1.spawnIndex = -1;
        }
        break;
    case PT_SPAWN2:
        if (stickman2.spawnIndex == index)
        {
            stickman2.spawnIndex = -1;
        }
        break;
    case PT_FIGH:
        ReleaseFighterRecord(particle.tmp);
        break;
    case PT_SOAP:
        Element_SOAP::UnlinkBubble(this, index);
        break;
    case PT_ETRD:
        if (particle.life == 0)
        {
            idleElectrodeCount--;
        }
        break;
    default:
        break;
    }
    if (particle.type > 0 && particle.type < kElementSlots && typeCounts[particle.type] > 0)
    {
        typeCounts[particle.type]--;
    }
}

// Gives fighter index the record it needs. Without a free record its number lies past the last, so that
// it never shares another fighter's record, and its step removes it.
void Simulation::GiveFreeFighterRecord(int index)
{
    const int record = FreeFighterRecord();
    particles[index].tmp = kFighterSlots;
    if (record >= 0)
    {
        TakeFighterRecord(index, record);
    }
}

// Gives fighter index the free record, and raises the count.
void Simulation::TakeFighterRecord(int index, int record)
{
    particles[index].tmp = record;
    StartFigureRecord(fighterRecords[record], index);
    fighterCount++;
}

// A fighter's tmp names its record only while it is 0..99 and the record is in use; any other fighter
// holds no record, and removing it must not lower the count.
void Simulation::ReleaseFighterRecord(int record)
{
    if (record < 0 || record >= kFighterSlots || !fighterRecords[record].present)
    {
        return;
    }
    fighterRecords[record].present = 0;
    if (fighterCount > 0)
    {
        fighterCount--;
    }
}

// Pushes the slot onto the head of the free list.
void Simulation::FreeSlot(int index)
{
    particles[index].type = 0;
    particles[index].life = freeHead;
    freeHead = index;
}

void Simulation::RemoveParticle(int index)
{
    if (index < 0 || index >= kMaxParticles)
    {
        return;
    }
    UnmapParticle(index);
    if (particles[index].type == 0)
    {
        return;
    }
    ForgetParticle(index);
    FreeSlot(index);
}

void Simulation::RemoveParticleAt(int x, int y)
{
    if (!IsFieldPixel(x, y))
    {
        return;
    }
    if (photonMap[y][x] != 0)
    {
        RemoveParticle(MapEntryIndex(photonMap[y][x]));
    }
    else if (particleMap[y][x] != 0)
    {
        RemoveParticle(MapEntryIndex(particleMap[y][x]));
    }
}

bool Simulation::UniqueTypeExists(int type) const
{
    if (type != PT_STKM && type != PT_STKM2 && type != PT_SPAWN && type != PT_SPAWN2)
    {
        return false;
    }
    return typeCounts[type] != 0 || (type == PT_STKM && stickman1.present) ||
           (type == PT_STKM2 && stickman2.present);
}

void Simulation::ChangeParticleType(int index, int x, int y, int type)
{
    if (!IsFieldPixel(x, y) || index < 0 || index >= kMaxParticles || type < 0 || type >= kElementSlots ||
        particles[index].type == 0)
    {
        return;
    }
    if (type == 0 || !elements[type].Available || UniqueTypeExists(type))
    {
        RemoveParticle(index);
        return;
    }
    AcquireElement(type);
    RetypeParticle(index, x, y, type);
}

// Moves the live particle index at (x, y) from its type's bookkeeping to that of type, keeping every
// other field.
void Simulation::RetypeParticle(int index, int x, int y, int type)
{
    ForgetParticle(index);
    typeCounts[type]++;
    Particle& particle = particles[index];
    switch (type)
    {
    case PT_SPAWN:
        if (stickman1.spawnIndex < 0)
        {
            stickman1.spawnIndex = index;
        }
        break;
    case PT_SPAWN2:
        if (stickman2.spawnIndex < 0)
        {
            stickman2.spawnIndex = index;
        }
        break;
    case PT_STKM:
        Element_STKM::PlaceLegs(this, stickman1, index);
        break;
    case PT_STKM2:
        Element_STKM::PlaceLegs(this, stickman2, index);
        break;
    case PT_FIGH:
        // Its tmp names no record of its own: the record it names may be another fighter's, or free
        // for the next one to take.
        GiveFreeFighterRecord(index);
        break;
    case PT_ETRD:
        if (particle.life == 0)
        {
            idleElectrodeCount++;
        }
        break;
    default:
        break;
    }
    particle.type = type;
    bool energy = elements[type].Properties & ELEM_ENERGY;
    int32_t(&target)[kFieldHeight][kFieldWidth] = energy ? photonMap : particleMap;
    int32_t(&other)[kFieldHeight][kFieldWidth] = energy ? particleMap : photonMap;
    target[y][x] = PackMapEntry(type, index);
    if (other[y][x] != 0 && MapEntryIndex(other[y][x]) == index)
    {
        other[y][x] = 0;
    }
}

int Simulation::FindElementByName(const std::string& name) const
{
    auto sameLetters = [](const char* a, const std::string& b)
    {
        return std::equal(b.begin(), b.end(), a, a + std::char_traits<char>::length(a),
                          [](char c, char d) {
                              return std::tolower(static_cast<unsigned char>(c)) ==
                                     std::tolower(static_cast<unsigned char>(d));
                          });
    };
    for (int id = 1; id < kElementSlots; id++)
    {
        const char* elementName = elements[id].Name;
        if (elements[id].Available && elementName && elementName[0] && sameLetters(elementName, name))
        {
            return id;
        }
    }
    return -1;
}
