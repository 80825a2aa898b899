/*
 * Pairs elements and version numbers with the functions that adjust their particles, and passes
 * this table to ApplyParticleFixups together with the particle and its save's version. Adjustments
 * not defined here come from particle_fixups. All share one signature, so those that need no
 * version leave that parameter unnamed.
 */
#include "client/OgsFixups.h"

#include "client/ParticleFixups.h"
#include "physics/tables/ElementIds.h"

#include <climits>

using namespace particle_fixups;

namespace
{
void CoolOldDelay(Particle& part, int)
{
    part.temp -= 1.0f;
}

// Links between soap particles come only from the save's link list.
void ClearSoapLinkBits(Particle& part, int)
{
    // Clears bits 1 and 2 and keeps the others: 7 becomes 1.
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
    // A narrower version limit than the table entry's 90, so it is tested here.
    if (version <= 86 && part.ctype != 0)
    {
        part.life = 1;
    }
}

const ParticleFixup kFixups[] = {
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
    ApplyParticleFixups(kFixups, part, version);
}
