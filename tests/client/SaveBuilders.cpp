/*
 * Builds saves in memory whose contents are the same on each run, so that tests can compare what a
 * writer and a reader make of them. Particle fields and walls of the full save come from Draw,
 * which hashes a slot and a field number. The Stored helpers then squeeze each draw into a range
 * of values meant to survive a round trip. MakeFullFieldSave fills the particles first and links
 * the soap afterwards, because a link writes into two particles at once. MakeSmallSave sets its
 * few values by hand and shares MakeParticle and LinkSoap with it.
 */
#include "SaveBuilders.h"

#include "client/SaveConstants.h"
#include "physics/SimulationConstants.h"
#include "physics/tables/ElementIds.h"
#include "physics/tables/SimulationTables.h"

#include <string>

using namespace save_format;

namespace save_builders
{
namespace
{
// A fixed integer hash, so the full field is the same in every run and on every machine.
uint32_t Mix(uint32_t value)
{
    value ^= value >> 16;
    value *= 0x7FEB352Du;
    value ^= value >> 15;
    value *= 0x846CA68Bu;
    value ^= value >> 16;
    return value;
}

// Each slot owns sixteen consecutive hash inputs, so field must stay below 16 or it would repeat a
// draw of the next slot: slot 2 with field 3 hashes 35. Giving a field another number changes the
// content of the full save.
uint32_t Draw(int slot, int field)
{
    return Mix(static_cast<uint32_t>(slot) * 16u + static_cast<uint32_t>(field));
}

float StoredTemperature(uint32_t draw)
{
    // Either an offset from room temperature of one signed byte, or whole kelvin outside that band.
    if (draw & 1)
    {
        // The remainder runs from 0 to 252, so the offset lies between -126 and 126 and the result
        // between 168.15 and 420.15. Even draws continue above that band, from 422 to 9999.
        return static_cast<float>(static_cast<int>(draw >> 1) % 253 - 126) + 294.15f;
    }
    return static_cast<float>(422 + (draw >> 1) % 9578);
}

int StoredLife(uint32_t draw)
{
    // Covers three sizes of value: zero, one that fits a byte (0 to 255) and one that fits two
    // bytes (0 to 65535).
    switch (draw % 3)
    {
    case 0:
        return 0;
    case 1:
        return static_cast<int>((draw >> 2) % 256);
    default:
        return static_cast<int>((draw >> 2) % 65536);
    }
}

float StoredVelocity(uint32_t draw)
{
    // Sixteenths from -127/16 = -7.9375 to 128/16 = 8, which a float holds exactly, so an equality
    // test after a round trip is fair.
    return (static_cast<int>(draw % 256) - 127) / 16.0f;
}

bool StoresPressure(int type)
{
    return type != PT_GLAS && type != PT_QRTZ && type != PT_TUNG;
}

Particle FullFieldParticle(int slot)
{
    // Adding 1 after the remainder keeps type 0, the empty particle, out of the field: the result
    // runs from 1 to kBuiltElementCount - 1.
    int type = 1 + static_cast<int>(Draw(slot, 0) % (kBuiltElementCount - 1));
    // Soap sits only on even slots, so every soap's right-hand partner is no soap itself.
    if (type == PT_SOAP && slot % 2 == 1)
    {
        type = 2;
    }
    Particle part = MakeParticle(type, slot % kFieldWidth, slot / kFieldWidth);
    part.life = StoredLife(Draw(slot, 1));
    part.tmp = static_cast<int32_t>(Draw(slot, 2));
    part.ctype = static_cast<int32_t>(Draw(slot, 3));
    part.tmp2 = static_cast<int32_t>(Draw(slot, 4) & 0xFFFF);
    uint32_t colour = Draw(slot, 5);
    // A colour with an empty top byte becomes 0 as a whole: 0x00123456 turns into 0, while
    // 0x01123456 stays.
    part.dcolour = (colour & 0xFF000000u) ? colour : 0;
    part.vx = StoredVelocity(Draw(slot, 6));
    part.vy = StoredVelocity(Draw(slot, 7));
    part.temp = StoredTemperature(Draw(slot, 8));
    if (StoresPressure(type))
    {
        part.pavg0 = static_cast<float>(Draw(slot, 9) % 65536);
        part.pavg1 = static_cast<float>(Draw(slot, 10) % 65536);
    }
    return part;
}

// Ties two particles in both directions: bit 0x2 goes with the partner's slot in the soap's tmp,
// bit 0x4 with the soap's slot in the partner's tmp2. The soap loses an earlier 0x4, since nothing
// links to it from behind: ctype 0x7 becomes 0x3. Both particles must be filled in before the
// call.
void LinkSoap(GameSave& save, int soapSlot, int partnerSlot)
{
    Particle& soap = save.particles[soapSlot];
    Particle& partner = save.particles[partnerSlot];
    soap.ctype = (soap.ctype & ~0x6) | 0x2;
    soap.tmp = partnerSlot;
    partner.ctype |= 0x4;
    partner.tmp2 = soapSlot;
}
} // namespace

Particle MakeParticle(int type, int x, int y)
{
    Particle part{};
    part.type = type;
    part.x = static_cast<float>(x);
    part.y = static_cast<float>(y);
    part.temp = 294.15f;
    return part;
}

std::unique_ptr<GameSave> MakeFullFieldSave()
{
    auto save = std::make_unique<GameSave>(kCellsWide, kCellsHigh);
    for (int slot = 0; slot < kMaxParticles; slot++)
    {
        save->particles[slot] = FullFieldParticle(slot);
    }
    save->particleCount = kMaxParticles;
    // Runs after the fill, because filling slot + 1 later would wipe the link. Soap stands on even
    // slots, so steps of two find all of it, and no particle is shared by two pairs.
    for (int slot = 0; slot + 1 < kMaxParticles; slot += 2)
    {
        if (save->particles[slot].type == PT_SOAP)
        {
            LinkSoap(*save, slot, slot + 1);
        }
    }
    for (int y = 0; y < kCellsHigh; y++)
    {
        for (int x = 0; x < kCellsWide; x++)
        {
            uint32_t draw = Draw(y * kCellsWide + x, 11);
            save->wallMap[y][x] = static_cast<uint8_t>(draw % (WL_ERASEA + 1));
            if (save->wallMap[y][x] == WL_FAN)
            {
                // Takes bits 8 to 15 here and 16 to 23 below, giving multiples of 1/64 from
                // -1.984375 to 2. Cells without a fan wall keep the velocity the new save gave
                // them.
                save->fanVelocityX[y][x] = (static_cast<int>(draw >> 8 & 0xFF) - 127) / 64.0f;
                save->fanVelocityY[y][x] = (static_cast<int>(draw >> 16 & 0xFF) - 127) / 64.0f;
            }
        }
    }
    for (int i = 0; i < kMaxSigns; i++)
    {
        save->signs.emplace_back("Sign " + std::to_string(i) + " {t} reads the field", 37 * i, 23 * i, i % 4);
    }
    for (int type = 0; type < kBuiltElementCount; type++)
    {
        save->palette.emplace_back("DEFAULT_PT_E" + std::to_string(type), type);
    }
    save->waterEEnabled = true;
    save->legacyEnable = true;
    save->gravityEnable = true;
    save->aheat_enable = true;
    save->paused = true;
    save->gravityMode = 2;
    save->airMode = 4;
    save->edgeMode = 1;
    return save;
}

std::unique_ptr<GameSave> MakeSmallSave()
{
    auto save = std::make_unique<GameSave>(3, 2);
    save->particles[0] = MakeParticle(PT_SOAP, 1, 1);
    save->particles[1] = MakeParticle(28, 5, 2);
    // Stands on the same pixel as the soap in slot 0, so the save also covers stacked particles.
    save->particles[2] = MakeParticle(2, 1, 1);
    save->particleCount = 3;
    save->particles[1].life = 300;
    save->particles[2].dcolour = 0xFF102030;
    LinkSoap(*save, 0, 1);
    save->wallMap[0][0] = 8;
    save->wallMap[1][2] = WL_FAN;
    save->fanVelocityX[1][2] = 0.5f;
    save->fanVelocityY[1][2] = -0.25f;
    save->palette = {{"DEFAULT_PT_SOAP", PT_SOAP}, {"DEFAULT_PT_DMND", 28}, {"DEFAULT_PT_WATR", 2}};
    save->signs.emplace_back("Hello", 3, 4, 1);
    // Three by two cells are 12 by 8 pixels, so this sign lies one step past the last pixel, (11,
    // 7), in both directions.
    save->signs.emplace_back("Edge", 12, 8, 0);
    save->gravityMode = 1;
    save->airMode = 3;
    save->edgeMode = 2;
    save->paused = true;
    return save;
}
} // namespace save_builders
