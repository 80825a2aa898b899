#include "client/OgsFixups.h"

#include "client/FireworkColourTable.h"
#include "physics/ElementIds.h"

#include <climits>
#include <cstdint>

namespace
{
// Shifts in unsigned arithmetic: stored values may use all 32 bits.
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
    part.ctype = OrShifted(OrShifted(part.ctype, part.tmp2, 16), part.tmp, 8);
    part.tmp = 1;
}

void MarkOldPhoton(Particle& part, int)
{
    part.flags |= 0x8;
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

void CoolOldDelay(Particle& part, int)
{
    part.temp -= 1.0f;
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
    part.tmp2 = part.tmp;
    part.tmp = part.ctype;
    part.ctype = 0;
}

// Links between soap particles come only from the save's link list.
void ClearSoapLinkBits(Particle& part, int)
{
    part.ctype &= ~0x6;
}

void MoveCrayTmp2IntoCtype(Particle& part, int)
{
    if (part.tmp2 != 0)
    {
        part.ctype = OrShifted(part.ctype, part.tmp2, 8);
        part.tmp2 = 0;
    }
}

void ResetOldPiston(Particle& part, int version)
{
    part.temp = 283.15f;
    if (version <= 86 && part.ctype != 0)
    {
        part.life = 1;
    }
}

struct Fixup
{
    int type;
    int highestVersion; // applies to saves of this version and older
    void (*apply)(Particle& part, int version);
};

const Fixup kFixups[] = {
    {PT_DUST, 80, DustToEmber},           {PT_PHOT, 89, MarkOldPhoton},
    {PT_STKM, 87, RenumberFigureElement}, {PT_STKM2, 87, RenumberFigureElement},
    {PT_FIGH, 87, RenumberFigureElement}, {PT_FIRW, 80, FireworkToEmber},
    {PT_DLAY, 90, CoolOldDelay},          {PT_CONV, 90, MoveConveyorTmpIntoCtype},
    {PT_VINE, 90, MarkVineGrown},         {PT_FILT, 88, ResetOldFilterMode},
    {PT_BOMB, 80, BombToEmber},           {PT_QRTZ, 88, MoveQuartzProperties},
    {PT_PQRT, 88, MoveQuartzProperties},  {PT_SOAP, INT_MAX, ClearSoapLinkBits},
    {PT_CRAY, 90, MoveCrayTmp2IntoCtype}, {PT_PSTN, 90, ResetOldPiston},
};
} // namespace

void ApplyOgsFixups(Particle& part, int version)
{
    for (const Fixup& fixup : kFixups)
    {
        if (fixup.type == part.type)
        {
            if (version <= fixup.highestVersion)
            {
                fixup.apply(part, version);
            }
            return;
        }
    }
}
