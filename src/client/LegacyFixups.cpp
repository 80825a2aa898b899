#include "client/LegacyFixups.h"

#include "client/LegacyTables.h"
#include "client/ParticleFixups.h"
#include "physics/particles/ParticleFlags.h"
#include "physics/tables/ElementIds.h"

using namespace particle_fixups;

namespace
{
// Sponges that moved were drawn as old movers by versions up to 78.
void MarkMovingSponge(Particle& part, int)
{
    if (part.vx != 0.0f || part.vy != 0.0f)
    {
        part.flags |= kOldSaveFlag;
    }
}

// Photons and sponges are touched by nothing before the table, so their rows sit in it.
const ParticleFixup kFixups[] = {
    {PT_PHOT, 89, MarkOldPhoton},
    {PT_SPNG, 78, MarkMovingSponge},
    {PT_BOMB, 80, BombToEmber},
    {PT_DUST, 80, DustToEmber},
    {PT_FIRW, 80, FireworkToEmber},
    {PT_STKM, 87, RenumberFigureElement},
    {PT_STKM2, 87, RenumberFigureElement},
    {PT_FIGH, 87, RenumberFigureElement},
    {PT_FILT, 88, ResetOldFilterMode},
    {PT_QRTZ, 88, MoveQuartzProperties},
    {PT_PQRT, 88, MoveQuartzProperties},
    {PT_VINE, 90, MarkVineGrown},
    {PT_CONV, 90, MoveConveyorTmpIntoCtype},
};

// Before version 48 the type numbers 147 (and 127 without life) meant an indestructible wall element.
bool BecomesDiamond(const Particle& part, int storedType, int version)
{
    return version <= 47 && (storedType == 147 || (storedType == 127 && part.life == 0));
}

bool IsCloner(int type)
{
    return type == PT_CLNE || type == PT_PCLN || type == PT_BCLN;
}

// Liquid crystal kept its state in life up to version 66 and in tmp2 since.
void ConvertLiquidCrystal(Particle& part, int version)
{
    if (version >= 67)
    {
        part.tmp2 = part.life;
    }
    else if (part.life > 9)
    {
        part.life = 10;
        part.tmp2 = 10;
        part.tmp = 3;
    }
    else if (part.life > 0)
    {
        part.tmp = 1;
    }
    else
    {
        part.life = 0;
        part.tmp2 = 0;
        part.tmp = 0;
    }
}
} // namespace

void ApplyLegacyFixups(Particle& part, int storedType, int version)
{
    const LegacyTables& tables = LegacyTables::Get();
    if (BecomesDiamond(part, storedType, version))
    {
        part.type = PT_DMND;
        part.dcolour = 0xFF000000;
    }
    // Up to version 50 each life rule was an element of its own; they are all one element now.
    int lifePosition = tables.LifeTypePosition(storedType);
    if (version <= 50 && lifePosition >= 0)
    {
        part.type = PT_LIFE;
        part.ctype = lifePosition;
    }
    else
    {
        int clonedLife = tables.LifeTypePosition(part.ctype);
        if (version <= 51 && IsCloner(part.type) && clonedLife >= 0)
        {
            part.ctype = PT_LIFE;
            part.tmp = clonedLife;
        }
        if (part.type == PT_LCRY)
        {
            ConvertLiquidCrystal(part, version);
        }
    }
    ApplyParticleFixups(kFixups, part, version);
}
