/*
 * Turns requests to place, retype or remove a particle into consistent changes to the particle
 * array, the free list, the two pixel maps and the per-type counts. A new particle passes through
 * CreateParticle, which settles the special cases (wind, sparks, brush strokes on occupied
 * pixels), then PlaceForNewParticle, TakeSlot and FillSlot. Removal runs the other way:
 * UnmapParticle, ForgetParticle, FreeSlot, in that order, because each step reads fields that the
 * next may overwrite. RetypeParticle keeps the slot and moves only the bookkeeping. Free slots are
 * chained through their life field, so life means something different once type is 0.
 */
#include "physics/ElementIds.h"
#include "physics/ParticlePixel.h"
#include "physics/Simulation.h"
#include "physics/element_types/Element_FILT.h"
#include "physics/element_types/Element_SOAP.h"
#include "physics/element_types/Element_STKM.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace
{
// Negative values of CreateParticle's index select a placement mode. An index of 0 or more names a
// live particle to be re-made in its own slot.
constexpr int kPlaceWherePossible = -1;
constexpr int kPlaceAsBrush = -2;
constexpr int kPlaceForced = -3;

constexpr float kWindPressure = 0.03f;
constexpr int kSparkLife = 4;
constexpr float kSparkHeatingLimit = 663.0f;
constexpr float kSparkHeating = 10.0f;
constexpr int kFigureHealth = 100;
constexpr int kAllWavelengths = 0x3FFFFFFF;
// The last column of a rule row holds its number of states.
constexpr int kLifeRuleStatesColumn = kLifeRuleColumns - 1;
constexpr float kLowestTemperature = 0.0f;
constexpr float kHighestTemperature = 9999.0f;

// Starting values that are plain numbers, or a life with a random spread (life = life + rand() %
// lifeSpread when the spread is not 0). Every field not named starts at 0.
struct StartingValues
{
    int type;
    int life;
    int lifeSpread;
    int ctype;
    int tmp;
    int tmp2;
};

// SetStartingValues searches this table first and returns on a match, so a type listed here never
// reaches its switch. With a spread, life runs from life to life + lifeSpread - 1: fire starts at
// 120 to 169, lava at 240 to 359.
constexpr StartingValues kStartingValues[] = {
    // type     life  spread  ctype     tmp  tmp2
    {PT_FIRE, 120, 50, 0, 0, 0},      {PT_LAVA, 240, 120, 0, 0, 0},    {PT_ICEI, 0, 0, PT_WATR, 0, 0},
    {PT_ACID, 75, 0, 0, 0, 0},        {PT_CAUS, 75, 0, 0, 0, 0},       {PT_PLSM, 50, 150, 0, 0, 0},
    {PT_CFLM, 50, 150, 0, 0, 0},      {PT_COAL, 110, 0, 0, 50, 0},     {PT_FUSE, 50, 0, 0, 50, 0},
    {PT_FSEP, 50, 0, 0, 0, 0},        {PT_EMBR, 50, 0, 0, 0, 0},       {PT_BCOL, 110, 0, 0, 0, 0},
    {PT_DEUT, 10, 0, 0, 0, 0},        {PT_PUMP, 10, 0, 0, 0, 0},       {PT_GPMP, 10, 0, 0, 0, 0},
    {PT_WARP, 70, 95, 0, 0, 0},       {PT_PIPE, 60, 0, 0, 0, 0},       {PT_PPIP, 60, 0, 0, 0, 0},
    {PT_FRZW, 100, 0, 0, 0, 0},       {PT_BIZR, 0, 0, 0x47FFFF, 0, 0}, {PT_BIZRG, 0, 0, 0x47FFFF, 0, 0},
    {PT_BIZRS, 0, 0, 0x47FFFF, 0, 0}, {PT_VINE, 0, 0, 0, 1, 0},        {PT_BRAY, 30, 0, 0, 0, 0},
    {PT_SING, 60, 50, 0, 0, 0},       {PT_IGNT, 3, 0, 0, 0, 0},        {PT_EXOT, 1000, 0, 0, 244, 0},
    {PT_SOAP, 0, 0, 0, -1, -1},       {PT_MERC, 0, 0, 0, 10, 0},       {PT_DTEC, 0, 0, 0, 0, 2},
    {PT_TSNS, 0, 0, 0, 0, 2},
};

// Conductors that a spark warms by 10 K while they are below 663 K and legacy heat is off.
constexpr int kSparkHeatedConductors[] = {PT_METL, PT_BMTL, PT_BRMT, PT_PSCN,
                                          PT_NSCN, PT_ETRD, PT_NBLE, PT_IRON};

template <typename Container> bool Contains(const Container& container, int value)
{
    return std::find(std::begin(container), std::end(container), value) != std::end(container);
}

// These three types are kept out of both maps by MapParticle and skip the move test when placed
// with kPlaceWherePossible.
bool IsFigure(int type)
{
    return type == PT_STKM || type == PT_STKM2 || type == PT_FIGH;
}

// Variant -1 means no rule was given, so it fails here, although SetStartingValues still accepts
// it for a new LIFE particle.
bool IsLifeRule(int type, int variant)
{
    return type == PT_LIFE && variant >= 0 && variant < kLifeRuleCount;
}

// LIFE is remembered with its rule in the bits above the type.
int LifeWithRule(int variant)
{
    return (variant << 8) | PT_LIFE;
}

void SetPolarVelocity(Particle& particle, float speed, float angle)
{
    particle.vx = speed * std::cos(angle);
    particle.vy = speed * std::sin(angle);
}

// The two random parts add 0 to 68, so with the -35 a channel moves by -35 to +33 around the
// shifted colour. A channel of 200 with shift 0 gives 165 to 233; the clamp stops a bright or dark
// channel from spilling into its neighbour when the colour is packed.
int TintChannel(double shift, int channel)
{
    int first = rand() % 40;
    int second = rand() % 30;
    return std::clamp(static_cast<int>(shift - 35 + channel + first + second), 0, 255);
}
} // namespace

// A record may be hotter than a particle is allowed to be (plasma's is 10273.15 K).
float Simulation::StartingTemperature(int type) const
{
    return std::clamp(elements[type].Temperature, kLowestTemperature, kHighestTemperature);
}

// Returns the index of the particle made or affected, or -1. A result of -1 does not mean that
// nothing happened: wind changes the pressure and a brush stroke may change the occupant, and both
// still return -1.
int Simulation::CreateParticle(int index, int x, int y, int type, int variant)
{
    // The maps below are indexed with x and y directly, so this test has to come first.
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
    // Only one spawn point of each kind may exist. Placing a figure relies on this refusal to keep
    // an existing spawn point.
    if ((type == PT_SPAWN || type == PT_SPAWN2) && typeCounts[type] != 0)
    {
        return -1;
    }
    if (index == kPlaceAsBrush && particleMap[y][x] != 0)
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

// Raises the pressure of the pixel's cell and of its neighbours to the right, below and
// diagonally. The limits keep the + 1 inside the grid: y = 379 lies in row 94 and still reaches
// row 95, the last one, while y = 380 lies in row 95 and has no row below it.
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
        // Wire keeps its type and records the spark in ctype, whatever its life is.
        particles[target].ctype = 1;
        return target;
    }
    uint32_t properties = elements[occupant].Properties;
    // With the brush, an occupant that remembers a drawn type stores the spark as its ctype
    // instead of being sparked. This is tested before the conductor check, so it wins for an
    // occupant that is both.
    if (entry != 0 && index == kPlaceAsBrush && ((properties & ELEM_TAKES_DRAWN_TYPE) || occupant == PT_CRAY))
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
    if (occupant == PT_INST && index == kPlaceAsBrush)
    {
        FloodSpark(x, y, PT_SPRK, PT_INST);
        return target;
    }
    // Retyping must come before life is set. ForgetParticle counts an electrode as idle only while
    // its life is 0, which the check above guarantees at this point; setting life to 4 first would
    // leave idleElectrodeCount too high.
    RetypeParticle(target, x, y, PT_SPRK);
    Particle& spark = particles[target];
    spark.life = kSparkLife;
    spark.ctype = occupant;
    // The limit is tested before the heat is added, so a conductor at 662 K ends at 672 K and the
    // next spark adds nothing.
    if (spark.temp < kSparkHeatingLimit && !legacyEnable && Contains(kSparkHeatedConductors, occupant))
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
    // There are three ways to qualify: the element's own property, storage offered a type that is
    // not solid, or a powered cloner offered anything but the two silicon types, which are left
    // out.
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
        // A life rule is kept in one of two places: CONV packs it into ctype above the type, so
        // rule 3 becomes (3 << 8) | PT_LIFE, while the others put it in tmp. STOR keeps the type
        // without the rule.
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
    // These occupants ignore a stroke of their own type, so drawing over them with the same brush
    // does not make them their own target.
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
    // CRAY also takes on the drawn type's starting temperature, clamped as for a new particle.
    if (occupant == PT_CRAY && type != occupant)
    {
        target.ctype = withRule ? LifeWithRule(variant) : type;
        target.temp = StartingTemperature(type);
    }
}

// Whether the placement mode lets a new particle of type onto pixel (x, y).
bool Simulation::PlaceForNewParticle(int index, int x, int y, int type) const
{
    if (index == kPlaceWherePossible)
    {
        int entry = particleMap[y][x];
        // An empty pixel without a wall is accepted at once; with a wall, any nonzero move result
        // will do. An occupied pixel needs result 2, unless a spawn point is there or a figure is
        // being placed.
        bool accepted = entry == 0 ? (wallMap[y / kCellSize][x / kCellSize] == 0 ||
                                      ClassifyMove(type, x, y, nullptr) != 0)
                                   : ClassifyMove(type, x, y, nullptr) == 2;
        int occupant = MapEntryType(entry);
        return accepted || (entry != 0 && (occupant == PT_SPAWN || occupant == PT_SPAWN2)) || IsFigure(type);
    }
    if (index == kPlaceAsBrush)
    {
        return !WallBlocksType(x, y, type) &&
               !(photonMap[y][x] != 0 && (elements[type].Properties & ELEM_ENERGY));
    }
    if (index == kPlaceForced)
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
        // Both calls need the old particle intact: the first reads its position, the second its
        // type, tmp and life. FillSlot wipes all of these afterwards. Releasing a figure's record
        // here also lets the same figure be re-made in place, since ClaimFigureRecord then finds
        // it free.
        UnmapParticle(index);
        ForgetParticle(index);
        return index;
    }
    // An out-of-range head marks the end of the free list, meaning that every slot is taken.
    if (freeHead < 0 || freeHead >= kMaxParticles)
    {
        return -1;
    }
    int slot = freeHead;
    // The link to the next free slot must be read now, because FillSlot clears life.
    freeHead = particles[slot].life;
    return slot;
}

int Simulation::FillSlot(int slot, int x, int y, int type, int variant)
{
    int fighterRecord = -1;
    // The claim is checked before the slot is written, so a refusal only has to push the slot
    // back. For a slot just taken from the free list, that restores the list exactly.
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
    // Mapping comes after the starting values because a new photon looks up the filter already at
    // its pixel, and a new player figure may create a spawn point there.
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
    // This only looks at the records. They are marked present in SetStartingValues, once the slot
    // has been filled.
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

// Expects a slot that FillSlot has just zeroed and given its type, position and temperature, so
// each case sets only what differs from that.
void Simulation::SetStartingValues(int slot, int x, int y, int type, int variant, int fighterRecord)
{
    Particle& particle = particles[slot];
    for (const StartingValues& row : kStartingValues)
    {
        if (row.type == type)
        {
            // The spread is tested first because a remainder by 0 is undefined.
            particle.life = row.life + (row.lifeSpread != 0 ? rand() % row.lifeSpread : 0);
            particle.ctype = row.ctype;
            particle.tmp = row.tmp;
            particle.tmp2 = row.tmp2;
            return;
        }
    }
    switch (type)
    {
    case PT_NEUT:
    {
        // Speed falls between about 1.01 and 2.01 (128 to 255 times 0.007874016), the angle is a
        // whole number of degrees in radians, and life is 480 to 959.
        float speed = (rand() % 128 + 128) * 0.007874016f;
        float angle = (rand() % 360) * 0.01745328f;
        particle.life = rand() % 480 + 480;
        SetPolarVelocity(particle, speed, angle);
        break;
    }
    case PT_PHOT:
    {
        particle.life = 680;
        particle.ctype = kAllWavelengths;
        // One of eight directions, 45 degrees apart.
        SetPolarVelocity(particle, 3.0f, (rand() % 8) * 0.7854f);
        int entry = particleMap[y][x];
        if (entry != 0 && MapEntryType(entry) == PT_FILT)
        {
            particle.ctype = Element_FILT::FilterWavelengths(particles[MapEntryIndex(entry)], particle.ctype);
        }
        break;
    }
    case PT_ETRD:
        // A new electrode has life 0 and so counts as idle. ForgetParticle takes it off again only
        // if its life is still 0.
        idleElectrodeCount++;
        break;
    case PT_STKM:
    case PT_STKM2:
    {
        StickmanRecord& figure = type == PT_STKM ? stickman1 : stickman2;
        particle.life = kFigureHealth;
        Element_STKM::PlaceLegs(this, figure, slot);
        figure.present = 1;
        figure.canFly = 0;
        // This nested call takes a second slot for the spawn point. If a spawn point already
        // exists or no slot is free, it returns -1 and the figure keeps its previous spawnIndex.
        int spawn = CreateParticle(kPlaceForced, x, y, type == PT_STKM ? PT_SPAWN : PT_SPAWN2, -1);
        if (spawn >= 0)
        {
            figure.spawnIndex = spawn;
        }
        break;
    }
    case PT_MORT:
        particle.vx = 2.0f;
        break;
    case PT_LIFE:
        // Variant -1 reads row 0 of the rule table; the table has no row below it.
        if (variant >= -1 && variant < kLifeRuleCount)
        {
            particle.ctype = variant;
            // Rule n sits in row n + 1. A rule with 4 states gives tmp = 3.
            particle.tmp = lifeRules[variant + 1][kLifeRuleStatesColumn] - 1;
        }
        break;
    case PT_LIGH:
        if (variant < 0)
        {
            particle.life = 30;
            particle.temp = 4500.0f;
        }
        else
        {
            // Variant sets the strength: 40 gives life 40 and 6000 K. The cap of 55 gives at most
            // 8250 K, below the highest temperature allowed. This replaces the temperature set by
            // FillSlot.
            particle.life = std::min(variant, 55);
            particle.temp = particle.life * 150.0f;
        }
        AimLightning(particle, x, y);
        break;
    case PT_TESC:
        particle.tmp = std::min(variant, 300);
        break;
    case PT_QRTZ:
    case PT_PQRT:
        particle.tmp2 = rand() % 11;
        break;
    case PT_ELEC:
    {
        float angle = (rand() % 360) * 0.01745328f;
        particle.life = 680;
        SetPolarVelocity(particle, 2.0f, angle);
        break;
    }
    case PT_TRON:
    {
        // Bit 0 is set, bits 5 and 6 hold the hue and the bits from 7 up hold the direction:
        // direction 90 with hue 2 gives 11520 + 64 + 1 = 11585. Drawing the two numbers in
        // separate statements fixes their order.
        int direction = rand();
        int hue = rand();
        particle.tmp2 = 4;
        particle.life = 5;
        particle.tmp = ((direction % 360) << 7) | ((hue % 4) << 5) | 1;
        break;
    }
    case PT_CLST:
        particle.tmp = rand() % 7;
        break;
    case PT_FIGH:
    {
        StickmanRecord& fighter = fighterRecords[fighterRecord];
        // The fighter carries its record number in tmp, which ReleaseFighterRecord reads on
        // removal. The present flag and fighterCount must change together, or the scan in
        // FreeFighterRecord may stop too early.
        particle.tmp = fighterRecord;
        particle.life = kFigureHealth;
        Element_STKM::PlaceLegs(this, fighter, slot);
        fighter.present = 1;
        fighter.element = PT_DUST;
        fighter.canFly = 0;
        fighterCount++;
        break;
    }
    case PT_PROT:
    {
        float angle = (rand() % 36) * 0.17453f;
        particle.life = 680;
        SetPolarVelocity(particle, 2.0f, angle);
        break;
    }
    case PT_VIRS:
    case PT_VRSS:
    case PT_VRSG:
        particle.pavg1 = 250.0f;
        break;
    case PT_GRVT:
    {
        float angle = (rand() % 360) * 0.01745328f;
        particle.life = rand() % 200 + 250;
        SetPolarVelocity(particle, 2.0f, angle);
        particle.tmp = 7;
        break;
    }
    case PT_CRMC:
        particle.tmp2 = rand() % 5;
        break;
    default:
        break;
    }
}

// New lightning points against gravity, with a random spread of 40 degrees.
void Simulation::AimLightning(Particle& lightning, int x, int y)
{
    float gx = gravityX[y / kCellSize][x / kCellSize];
    float gy = gravityY[y / kCellSize][x / kCellSize];
    // Mode 0 adds a uniform downward pull and mode 2 a pull of length 1 towards the field's
    // centre. The centre pixel is left out because its distance of 0 would be a divisor. Any other
    // mode uses the gravity map alone.
    if (gravityMode == 0)
    {
        gy += 1.0f;
    }
    else if (gravityMode == 2 && (x != kFieldWidth / 2 || y != kFieldHeight / 2))
    {
        float dx = static_cast<float>(x - kFieldWidth / 2);
        float dy = static_cast<float>(y - kFieldHeight / 2);
        float distance = std::sqrt(dx * dx + dy * dy);
        gx -= dx / distance;
        gy -= dy / distance;
    }
    // 0.0016 is 0.04 squared. When the pull is weaker than 0.04, a random vector makes up the
    // difference, so without gravity the heading is random rather than the fixed 0 that atan2
    // gives for two zeros.
    if (gx * gx + gy * gy < 0.0016f)
    {
        float angle = (rand() % 6284) * 0.001f;
        float magnitude = std::sqrt(gx * gx + gy * gy);
        gx += std::cos(angle) * (0.04f - magnitude);
        gy += std::sin(angle) * (0.04f - magnitude);
    }
    lightning.tmp2 = 4;
    double degrees = std::atan2(-gy, gx) * 57.29577951308232;
    // A gravity map that is not a number gives no direction; an angle of 0 keeps the conversion defined.
    int heading = std::isfinite(degrees) ? static_cast<int>(degrees) : 0;
    // Adding 340 is the same as subtracting 20, which centres the 0 to 39 spread, and it keeps the
    // sum positive for headings down to -180. A pull of (0, 1) gives a heading of -90 and a tmp of
    // 250 to 289.
    lightning.tmp = (heading + rand() % 40 + 340) % 360;
}

// With the sand effect on, each powder grain gets its own tint of the element colour.
void Simulation::TintPowder(Particle& powder, int type)
{
    if (!(elements[type].Properties & ELEM_POWDER) || !prettyPowder)
    {
        return;
    }
    double shift = sandEffectShift * 1.3;
    uint32_t colour = elements[type].Colour;
    int red = TintChannel(shift, (colour >> 16) & 0xFF);
    int green = TintChannel(shift, (colour >> 8) & 0xFF);
    int blue = TintChannel(shift, colour & 0xFF);
    uint32_t alpha = static_cast<uint32_t>(rand() % 150);
    powder.dcolour = (alpha << 24) | (static_cast<uint32_t>(red) << 16) |
                     (static_cast<uint32_t>(green) << 8) | static_cast<uint32_t>(blue);
}

// Energy particles go into the photon map; stick figures and fighters into neither map.
void Simulation::MapParticle(int index, int x, int y, int type)
{
    if (elements[type].Properties & ELEM_ENERGY)
    {
        photonMap[y][x] = PackMapEntry(type, index);
    }
    else if (!IsFigure(type))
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
    // The entry is compared with the index because another particle may since have claimed this
    // pixel; its entry must survive.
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
    // Must run while type, tmp and life still hold the old values, so callers change or free the
    // particle only afterwards.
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
    // If freeHead is 7, freeing slot 12 stores 7 in its life and makes 12 the head, so TakeSlot
    // hands out 12 and then 7. Freeing a slot twice would make the chain loop.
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
    // Runs before the free-slot test, so a map entry that still names a dead slot is cleared as
    // well. The test then keeps that slot from being pushed onto the free list again.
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
    // The photon map comes first and one call removes one particle, so a pixel holding both kinds
    // needs two calls.
    if (photonMap[y][x] != 0)
    {
        RemoveParticle(MapEntryIndex(photonMap[y][x]));
    }
    else if (particleMap[y][x] != 0)
    {
        RemoveParticle(MapEntryIndex(particleMap[y][x]));
    }
}

// Covers the player figures and their spawn points. Fighters are limited by their records instead,
// so they give false here.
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
    // A change to the eraser type, to an unavailable element or to a second copy of a unique type
    // removes the particle instead of leaving it unchanged.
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
    // The old type's bookkeeping has to be undone before particle.type changes below, because
    // ForgetParticle chooses what to undo by that type.
    ForgetParticle(index);
    typeCounts[type]++;
    Particle& particle = particles[index];
    switch (type)
    {
    case PT_SPAWN:
        // A spawn point that is already recorded keeps its link.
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
        if (particle.tmp >= 0 && particle.tmp < kFighterSlots)
        {
            Element_STKM::PlaceLegs(this, fighterRecords[particle.tmp], index);
        }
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
    // A change between an energy type and another type switches maps, so the entry left in the old
    // map is cleared, but only if it names this particle.
    if (other[y][x] != 0 && MapEntryIndex(other[y][x]) == index)
    {
        other[y][x] = 0;
    }
}

int Simulation::FindElementByName(const std::string& name) const
{
    auto sameLetters = [](const char* a, const std::string& b)
    {
        // The form of std::equal with both ends given also compares lengths, so a mere prefix of a
        // name does not match. The casts matter because tolower is undefined for negative char
        // values.
        return std::equal(b.begin(), b.end(), a, a + std::char_traits<char>::length(a),
                          [](char c, char d) {
                              return std::tolower(static_cast<unsigned char>(c)) ==
                                     std::tolower(static_cast<unsigned char>(d));
                          });
    };
    // Ids are tried from 1 because 0 is the eraser, and if names repeat, the lowest available id
    // wins.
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
