#include "SimulationFixture.h"

#include "physics/particles/ParticlePixel.h"
#include "physics/tables/ElementIds.h"

#include <iterator>
#include <random>
#include <sstream>

namespace
{
// A small window, so that operations keep meeting each other's particles.
constexpr int kLeft = 60;
constexpr int kTop = 60;
constexpr int kSize = 24;
// Each check walks the whole free list of some 235,000 slots, which bounds the count here.
constexpr int kOperations = 1200;

// Plain matter of every kind, and every type whose creation or removal keeps records elsewhere, plus
// types that must be refused.
constexpr int kTypes[] = {PT_SAND, PT_WATR, PT_STNE, PT_METL,  PT_INST, PT_SPRK,  PT_PHOT,
                          PT_NEUT, PT_ELEC, PT_STKM, PT_STKM2, PT_FIGH, PT_SPAWN, PT_SPAWN2,
                          PT_SOAP, PT_ETRD, PT_LIFE, PT_CLNE,  PT_CONV, PT_GLAS,  PT_FILT,
                          PT_LIGH, PT_TRON, PT_GAS,  PT_146,   PT_NONE, 200,      kWindType};

enum Operation
{
    CreateWherePossible,
    CreateWithBrush,
    CreateForced,
    RemakeInPlace,
    Remove,
    RemoveAtPixel,
    ChangeType,
    RemoveFreeSlot,
    OperationCount,
};

class BookkeepingFuzz : public SimulationFixture
{
protected:
    std::mt19937 chooser{12345};

    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(chooser); }

    int RandomLiveIndex()
    {
        for (int attempt = 0; attempt < 50; attempt++)
        {
            int index = Pick(sim->highestIndex + 1);
            if (sim->particles[index].type != 0)
            {
                return index;
            }
        }
        return -1;
    }

    // Placing on a pixel whose map already names another particle is allowed, but leaves that particle
    // unmapped until the next frame; the fuzzer keeps to placements after which the maps are exact.
    // Creation of a spark only converts, and a new fighter enters no map; a type change into either
    // writes the particle map like any other.
    bool MapFreeFor(int type, int x, int y, int ownIndex) const
    {
        bool creating = ownIndex < 0;
        if (type <= 0 || type >= kElementSlots || (creating && (type == PT_SPRK || type == PT_FIGH)))
        {
            return true;
        }
        // A player figure brings its spawn point onto its pixel.
        bool energy = (sim->elements[type].Properties & ELEM_ENERGY) && type != PT_STKM && type != PT_STKM2;
        int32_t entry = energy ? sim->photonMap[y][x] : sim->particleMap[y][x];
        return entry == 0 || MapEntryIndex(entry) == ownIndex;
    }

    std::string Perform(Operation operation)
    {
        int type = kTypes[Pick(std::size(kTypes))];
        int x = kLeft + Pick(kSize);
        int y = kTop + Pick(kSize);
        int variant = Pick(30) - 2;
        std::ostringstream what;
        switch (operation)
        {
        case CreateWherePossible:
        case CreateForced:
            if (MapFreeFor(type, x, y, -1))
            {
                int mode = operation == CreateForced ? -3 : -1;
                what << "create " << mode << " type " << type << " at " << x << "," << y << " -> "
                     << sim->CreateParticle(mode, x, y, type, variant);
            }
            break;
        case CreateWithBrush:
            what << "brush type " << type << " at " << x << "," << y << " -> "
                 << sim->CreateParticle(-2, x, y, type, variant);
            break;
        case RemakeInPlace:
        case ChangeType:
        {
            int index = RandomLiveIndex();
            int px, py;
            if (index < 0 || !PixelOfParticle(sim->particles[index], px, py) ||
                !MapFreeFor(type, px, py, index))
            {
                break;
            }
            if (operation == RemakeInPlace)
            {
                what << "remake " << index << " as " << type << " -> "
                     << sim->CreateParticle(index, px, py, type, variant);
            }
            else
            {
                what << "change " << index << " to " << type;
                sim->ChangeParticleType(index, px, py, type);
            }
            break;
        }
        case Remove:
        {
            int index = RandomLiveIndex();
            what << "remove " << index;
            sim->RemoveParticle(index);
            break;
        }
        case RemoveAtPixel:
            what << "remove at " << x << "," << y;
            sim->RemoveParticleAt(x, y);
            break;
        case RemoveFreeSlot:
            what << "remove free slot " << sim->freeHead;
            sim->RemoveParticle(sim->freeHead);
            break;
        default:
            break;
        }
        return what.str();
    }
};

TEST_F(BookkeepingFuzz, RandomOperationsKeepEveryInvariant)
{
    sim->prettyPowder = 1;
    // A few wall cells in the window, so that placements are refused by walls too.
    const uint8_t walls[] = {WL_WALL, WL_LIQD, WL_EHOLE, WL_POWDR, WL_ENRGY, WL_EWALL};
    for (int i = 0; i < int(std::size(walls)); i++)
    {
        sim->wallMap[(kTop + 4 * i) / kCellSize][(kLeft + 8) / kCellSize] = walls[i];
    }
    for (int step = 0; step < kOperations; step++)
    {
        std::string done = Perform(static_cast<Operation>(Pick(OperationCount)));
        std::vector<std::string> violations = FieldInvariantViolations(*sim);
        ASSERT_TRUE(violations.empty()) << "after step " << step << " (" << done << "): " << violations[0];
    }
    EXPECT_GT(sim->highestIndex, 50) << "the field filled up";
}
} // namespace
