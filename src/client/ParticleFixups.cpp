/*
 * Finds the table row for a particle's element and lets its conversion rewrite the particle in
 * place. The conversions below move stored values between fields, and some change the element
 * itself.
 */
#include "client/ParticleFixups.h"

#include "client/FireworkColourTable.h"
#include "physics/particles/ParticleFlags.h"
#include "physics/tables/ElementIds.h"

void ApplyParticleFixups(const ParticleFixup* table, size_t rowCount, Particle& part, int version)
{
    for (size_t i = 0; i < rowCount; i++)
    {
        const ParticleFixup& fixup = table[i];
        if (fixup.type == part.type)
        {
            // The first row with a matching type ends the search even when the save is too new, so
            // a second row for that element is never reached.
            if (version <= fixup.highestVersion)
            {
                fixup.apply(part, version);
            }
            return;
        }
    }
}

namespace particle_fixups
{
int32_t OrShifted(int32_t base, int32_t value, int shift)
{
    return static_cast<int32_t>(static_cast<uint32_t>(base) | static_cast<uint32_t>(value) << shift);
}

void DustToEmber(Particle& part, int)
{
    if (part.life < 1)
    {
        return;
    }
    part.type = PT_EMBR;
    // With ctype 0x10, tmp 0x20 and tmp2 0x30 this gives 0x302010; tmp must be read here before it
    // is overwritten.
    part.ctype = OrShifted(OrShifted(part.ctype, part.tmp2, 16), part.tmp, 8);
    part.tmp = 1;
}

void MarkOldPhoton(Particle& part, int)
{
    part.flags |= kOldSaveFlag;
}

void RenumberFigureElement(Particle& part, int)
{
    if (part.ctype == 236)
    {
        part.ctype = 256;
    }
}

void FireworkToEmber(Particle& part, int)
{
    if (part.tmp < 2)
    {
        return;
    }
    part.type = PT_EMBR;
    part.ctype = static_cast<int32_t>(FireworkColourForTmp(part.tmp));
    part.tmp = 1;
}

void MoveConveyorTmpIntoCtype(Particle& part, int)
{
    if (part.tmp != 0)
    {
        part.ctype = OrShifted(part.ctype, part.tmp, 8);
        part.tmp = 0;
    }
}

void MarkVineGrown(Particle& part, int)
{
    part.tmp = 1;
}

void ResetOldFilterMode(Particle& part, int)
{
    // The unsigned cast sends negative values to 6 as well; 0 to 3 stay.
    if (static_cast<uint32_t>(part.tmp) > 3)
    {
        part.tmp = 6;
    }
    part.ctype = 0;
}

void BombToEmber(Particle& part, int)
{
    if (part.tmp == 0)
    {
        return;
    }
    part.type = PT_EMBR;
    part.ctype = 0;
    if (part.tmp == 1)
    {
        part.tmp = 0;
    }
}

void MoveQuartzProperties(Particle& part, int)
{
    // Each field is copied before the next line overwrites it.
    part.tmp2 = part.tmp;
    part.tmp = part.ctype;
    part.ctype = 0;
}
} // namespace particle_fixups
