// The simulation's side of the exchange with saves. It lives in the client library because GameSave
// does: the simulation library only declares these members, so it never depends on the save format.
// Saves come from disk and from the server, so every number taken from one is checked before it
// indexes anything.

#include "client/GameSave.h"
#include "physics/Simulation.h"
#include "physics/air/Air.h"
#include "physics/air/NewtonianGravity.h"
#include "physics/element_types/Element_SOAP.h"
#include "physics/particles/ParticlePixel.h"
#include "physics/tables/ElementIds.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace
{
using NumberTable = std::array<int, kElementSlots>;

constexpr float kMaxTemperature = 9999.0f;

// Elements whose ctype names an element, so that it follows the save's numbering too.
constexpr int kElementCtypeHolders[] = {
    PT_CLNE, PT_PCLN, PT_PBCN, PT_STOR, PT_CONV, PT_BCLN, PT_STKM, PT_STKM2,
    PT_FIGH, PT_LAVA, PT_SPRK, PT_CRAY, PT_PSTN, PT_DTEC, PT_DRAY,
};

bool HoldsElementInCtype(int type)
{
    return std::find(std::begin(kElementCtypeHolders), std::end(kElementCtypeHolders), type) !=
           std::end(kElementCtypeHolders);
}

bool IsPipe(int type)
{
    return type == PT_PIPE || type == PT_PPIP;
}

// The pixel of the nearest cell corner: (v + 2) / 4 cells, truncated toward zero. Wide enough that no
// caller's coordinate can overflow.
int64_t SnapToCell(int coordinate)
{
    return (static_cast<int64_t>(coordinate) + 2) / kCellSize * kCellSize;
}

bool IsFieldCell(int64_t x, int64_t y)
{
    return x >= 0 && x < kCellsWide && y >= 0 && y < kCellsHigh;
}

// Element numbers of the save onto ids: this system's own numbers, except that numbers past the built
// elements are looked up by identifier, and an identifier no available element has becomes nothing.
NumberTable BuildNumberTable(const Simulation& sim, const GameSave& save)
{
    NumberTable table;
    for (int number = 0; number < kElementSlots; number++)
    {
        table[number] = number;
    }
    for (const auto& [identifier, number] : save.palette)
    {
        if (number < sim.definedElementCount || number >= kElementSlots)
        {
            continue;
        }
        table[number] = 0;
        for (int id = 0; id < kElementSlots; id++)
        {
            const Element& element = sim.elements[id];
            if (element.Available && element.InternalName && identifier == element.InternalName)
            {
                table[number] = id;
                break;
            }
        }
    }
    return table;
}

// What placing a particle needs to know of its element, looked up once per import rather than once
// per particle.
enum PlacementFact : uint8_t
{
    kUnavailable = 1,
    kUniqueOnField = 2, // player figures exist once and spawn points once per figure
    kNamesElementInCtype = 4,
    kNamesElementInTmp = 8, // pipes keep the element they carry in tmp's low byte
    kLinksBubble = 16,
};
using PlacementFacts = std::array<uint8_t, kElementSlots>;

PlacementFacts ReadPlacementFacts(const Simulation& sim)
{
    PlacementFacts facts;
    for (int type = 0; type < kElementSlots; type++)
    {
        const bool unique = type == PT_STKM || type == PT_STKM2 || type == PT_SPAWN || type == PT_SPAWN2;
        facts[type] = static_cast<uint8_t>((sim.elements[type].Available ? 0 : kUnavailable) |
                                           (unique ? kUniqueOnField : 0) |
                                           (IsPipe(type)                ? kNamesElementInTmp
                                            : HoldsElementInCtype(type) ? kNamesElementInCtype
                                                                        : 0) |
                                           (type == PT_SOAP ? kLinksBubble : 0));
    }
    return facts;
}

void TranslateElementFields(Particle& particle, uint8_t facts, const NumberTable& table)
{
    if (facts & kNamesElementInTmp)
    {
        particle.tmp = static_cast<int32_t>((static_cast<uint32_t>(particle.tmp) & ~0xFFu) |
                                            static_cast<uint32_t>(table[particle.tmp & 0xFF]));
    }
    else if ((facts & kNamesElementInCtype) && particle.ctype > 0 && particle.ctype < kElementSlots)
    {
        particle.ctype = table[particle.ctype];
    }
}

bool IsAlreadyOnField(const Simulation& sim, int type)
{
    return (type == PT_STKM && sim.stickman1.present) || (type == PT_STKM2 && sim.stickman2.present) ||
           ((type == PT_SPAWN || type == PT_SPAWN2) && sim.typeCounts[type] > 0);
}

// Unique elements already on the field and unavailable elements are not placed.
bool IsRefused(const Simulation& sim, int type, uint8_t facts)
{
    return (facts & kUnavailable) || ((facts & kUniqueOnField) && IsAlreadyOnField(sim, type));
}

// Also turns a temperature that is not a number into 0, so nothing downstream converts it.
void KeepTemperatureInRange(Particle& particle)
{
    if (!(particle.temp >= 0.0f))
    {
        particle.temp = 0.0f;
    }
    particle.temp = std::min(particle.temp, kMaxTemperature);
}

int OccupantAt(const Simulation& sim, int x, int y)
{
    if (sim.particleMap[y][x] != 0)
    {
        return MapEntryIndex(sim.particleMap[y][x]);
    }
    if (sim.photonMap[y][x] != 0)
    {
        return MapEntryIndex(sim.photonMap[y][x]);
    }
    return -1;
}

// Soap bubbles link particles by index: in a save by position in its particle list, on the field by
// slot. A link whose partner did not come along is cut, never left naming some other particle.
void RelinkSoap(Particle& soap, const std::vector<int>& newIndexOf)
{
    auto relink = [&newIndexOf](int32_t& partner, int32_t& flags, int32_t linkBit)
    {
        if (!(flags & linkBit))
        {
            return;
        }
        if (partner >= 0 && static_cast<size_t>(partner) < newIndexOf.size() && newIndexOf[partner] >= 0)
        {
            partner = newIndexOf[partner];
            return;
        }
        flags &= ~linkBit;
        partner = -1;
    };
    relink(soap.tmp, soap.ctype, Element_SOAP::kBubbleForwardLink);
    relink(soap.tmp2, soap.ctype, Element_SOAP::kBubbleBackwardLink);
}

// Places the save's particles moved by (offsetX, offsetY) pixels, over whatever the maps show at
// their pixels. The maps are not updated while placing, so particles of the save that share a pixel
// all stay, as they were saved.
void PlaceParticles(Simulation& sim, const GameSave& save, const NumberTable& table, int64_t offsetX,
                    int64_t offsetY)
{
    const int count = save.particles ? std::clamp(save.particleCount, 0, kMaxParticles) : 0;
    const PlacementFacts factsOf = ReadPlacementFacts(sim);
    std::vector<int> slotOf(count, -1);
    bool bubblesPlaced = false;
    for (int i = 0; i < count; i++)
    {
        Particle particle = save.particles[i];
        if (particle.type < 0 || particle.type >= kElementSlots)
        {
            continue;
        }
        particle.type = table[particle.type];
        const uint8_t facts = factsOf[particle.type];
        if (IsRefused(sim, particle.type, facts))
        {
            continue;
        }
        TranslateElementFields(particle, facts, table);
        particle.x += static_cast<float>(offsetX);
        particle.y += static_cast<float>(offsetY);
        int x, y;
        if (!PixelOfParticle(particle, x, y))
        {
            continue;
        }
        int occupant = OccupantAt(sim, x, y);
        if (occupant >= 0)
        {
            // Its slot goes to the head of the free list, where the new particle takes it.
            sim.RemoveParticle(occupant);
        }
        else if (sim.freeHead < 0)
        {
            break;
        }
        // Nothing (an identifier no element has) only empties the pixel.
        if (particle.type == 0)
        {
            continue;
        }
        KeepTemperatureInRange(particle);
        const int slot = sim.AdoptParticle(particle);
        if (slot < 0)
        {
            break;
        }
        slotOf[i] = slot;
        bubblesPlaced |= (facts & kLinksBubble) != 0;
    }
    if (!bubblesPlaced)
    {
        return;
    }
    for (int slot : slotOf)
    {
        if (slot >= 0 && sim.particles[slot].type == PT_SOAP)
        {
            RelinkSoap(sim.particles[slot], slotOf);
        }
    }
}

void PlaceSigns(Simulation& sim, const GameSave& save, int64_t offsetX, int64_t offsetY)
{
    for (const Sign& sign : save.signs)
    {
        const int64_t x = sign.x + offsetX;
        const int64_t y = sign.y + offsetY;
        if (x >= 0 && x < kFieldWidth && y >= 0 && y < kFieldHeight)
        {
            sim.AddSign(Sign(sign.text, static_cast<int>(x), static_cast<int>(y), sign.justification));
        }
    }
}

void PlaceWalls(Simulation& sim, const GameSave& save, int64_t offsetCellX, int64_t offsetCellY)
{
    const int width = std::min(save.widthCells, save.wallMap.Width());
    const int height = std::min(save.heightCells, save.wallMap.Height());
    const bool hasFans = save.fanVelocityX.Width() >= width && save.fanVelocityX.Height() >= height &&
                         save.fanVelocityY.Width() >= width && save.fanVelocityY.Height() >= height;
    for (int cellY = 0; cellY < height; cellY++)
    {
        for (int cellX = 0; cellX < width; cellX++)
        {
            const uint8_t wall = save.wallMap[cellY][cellX];
            const int64_t fieldX = cellX + offsetCellX;
            const int64_t fieldY = cellY + offsetCellY;
            // An empty cell of the save leaves the field's wall as it is.
            if (wall == 0 || !IsFieldCell(fieldX, fieldY))
            {
                continue;
            }
            sim.SetWallCell(static_cast<int>(fieldX), static_cast<int>(fieldY), wall,
                            hasFans ? save.fanVelocityX[cellY][cellX] : 0.0f,
                            hasFans ? save.fanVelocityY[cellY][cellX] : 0.0f);
        }
    }
}
} // namespace

int Simulation::ImportSave(GameSave* save)
{
    return ImportSave(0, 0, save);
}

int Simulation::ImportSave(int x, int y, GameSave* save)
{
    if (!save)
    {
        return 1;
    }
    save->Unpack();
    const int64_t offsetX = SnapToCell(x);
    const int64_t offsetY = SnapToCell(y);
    PlaceParticles(*this, *save, BuildNumberTable(*this, *save), offsetX, offsetY);
    // Consistent at once, also while paused, instead of only after the next frame step.
    RebuildBookkeeping();
    stackingCheckPending = 1;
    ppipChanged = 1;
    PlaceSigns(*this, *save, offsetX, offsetY);
    PlaceWalls(*this, *save, offsetX / kCellSize, offsetY / kCellSize);
    gravityWallsChanged = 1;
    return 0;
}

std::unique_ptr<GameSave> Simulation::ExportSave() const
{
    return ExportSave(0, 0, kFieldWidth - 1, kFieldHeight - 1);
}

std::unique_ptr<GameSave> Simulation::ExportSave(int x1, int y1, int x2, int y2) const
{
    const int minX = std::clamp(std::min(x1, x2), 0, kFieldWidth - 1);
    const int maxX = std::clamp(std::max(x1, x2), 0, kFieldWidth - 1);
    const int minY = std::clamp(std::min(y1, y2), 0, kFieldHeight - 1);
    const int maxY = std::clamp(std::max(y1, y2), 0, kFieldHeight - 1);
    const int cellX0 = minX / kCellSize;
    const int cellY0 = minY / kCellSize;
    auto save = std::make_unique<GameSave>((maxX + kCellSize) / kCellSize - cellX0,
                                           (maxY + kCellSize) / kCellSize - cellY0);
    const int shiftX = -kCellSize * cellX0;
    const int shiftY = -kCellSize * cellY0;

    std::vector<int> saveIndexOf(kMaxParticles, -1);
    bool typeExported[kElementSlots] = {};
    for (int index = 0; index <= highestIndex && index < kMaxParticles; index++)
    {
        const Particle& particle = particles[index];
        int x, y;
        if (particle.type <= 0 || particle.type >= kElementSlots || !elements[particle.type].Available ||
            !PixelOfParticle(particle, x, y) || x < minX || x > maxX || y < minY || y > maxY)
        {
            continue;
        }
        Particle& copy = save->particles[save->particleCount];
        copy = particle;
        copy.x += static_cast<float>(shiftX);
        copy.y += static_cast<float>(shiftY);
        saveIndexOf[index] = save->particleCount++;
        typeExported[particle.type] = true;
    }
    for (int i = 0; i < save->particleCount; i++)
    {
        if (save->particles[i].type == PT_SOAP)
        {
            RelinkSoap(save->particles[i], saveIndexOf);
        }
    }
    for (int id = std::max(definedElementCount, 0); id < kElementSlots; id++)
    {
        if (typeExported[id])
        {
            save->palette.emplace_back(elements[id].InternalName, id);
        }
    }

    const size_t consideredSigns = std::min<size_t>(signs.size(), kMaxFieldSigns);
    for (size_t i = 0; i < consideredSigns; i++)
    {
        const Sign& sign = signs[i];
        if (!sign.text.empty() && sign.x >= minX && sign.x <= maxX && sign.y >= minY && sign.y <= maxY)
        {
            save->signs.emplace_back(sign.text, sign.x + shiftX, sign.y + shiftY, sign.justification);
        }
    }

    for (int cellY = 0; cellY < save->heightCells; cellY++)
    {
        for (int cellX = 0; cellX < save->widthCells; cellX++)
        {
            const uint8_t wall = wallMap[cellY0 + cellY][cellX0 + cellX];
            if (wall != 0)
            {
                save->wallMap[cellY][cellX] = wall;
                save->fanVelocityX[cellY][cellX] = fanVelocityX[cellY0 + cellY][cellX0 + cellX];
                save->fanVelocityY[cellY][cellX] = fanVelocityY[cellY0 + cellY][cellX0 + cellX];
            }
        }
    }
    return save;
}

void Simulation::StoreOptions(GameSave* save) const
{
    if (!save)
    {
        return;
    }
    save->waterEEnabled = waterEqualisation != 0;
    save->legacyEnable = legacyEnable != 0;
    save->gravityEnable = gravity->running != 0;
    save->aheat_enable = ambientHeatEnable != 0;
    save->gravityMode = gravityMode;
    save->airMode = air->airMode;
    save->edgeMode = edgeMode;
}

void Simulation::TakeOptions(const GameSave& save)
{
    FieldOptions options;
    options.edgeMode = save.edgeMode;
    options.gravityMode = save.gravityMode;
    options.airMode = save.airMode;
    options.legacyHeat = save.legacyEnable;
    options.waterEqualisation = save.waterEEnabled;
    options.ambientHeat = save.aheat_enable;
    ApplyOptions(options);
}
