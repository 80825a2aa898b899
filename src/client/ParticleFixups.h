#pragma once

#include "physics/particles/Particle.h"

#include <cstddef>
#include <cstdint>

// Conversions of particles stored by older program versions into today's meaning of their element.
// Both save readers apply them through tables of (element, last version, conversion).
struct ParticleFixup
{
    int type;
    int highestVersion; // applies to saves of this version and older
    void (*apply)(Particle& part, int version);
};

// Applies the first row of the table whose element is the particle's type, when the save is old enough.
void ApplyParticleFixups(const ParticleFixup* table, size_t rowCount, Particle& part, int version);

template <size_t RowCount>
void ApplyParticleFixups(const ParticleFixup (&table)[RowCount], Particle& part, int version)
{
    ApplyParticleFixups(table, RowCount, part, version);
}

// The conversions that both formats share; each takes the save's version as its second argument.
namespace particle_fixups
{
// base | value << shift in unsigned arithmetic: stored values may use all 32 bits.
int32_t OrShifted(int32_t base, int32_t value, int shift);

void DustToEmber(Particle& part, int version);
void MarkOldPhoton(Particle& part, int version);
void RenumberFigureElement(Particle& part, int version);
void FireworkToEmber(Particle& part, int version);
void MoveConveyorTmpIntoCtype(Particle& part, int version);
void MarkVineGrown(Particle& part, int version);
void ResetOldFilterMode(Particle& part, int version);
void BombToEmber(Particle& part, int version);
void MoveQuartzProperties(Particle& part, int version);
} // namespace particle_fixups
