/*
 * Lists the editable particle fields with their names, kinds and byte offsets. Property writes are
 * checked against this list.
 */
#include "physics/particles/Particle.h"

// Each kind must agree with the member's real type, since writes copy a raw 32-bit word to the
// offset. A member left out cannot be set as a property.
std::vector<FieldDescriptor> Particle::Fields()
{
    return {
        {"type", FieldElementOrInteger, offsetof(Particle, type)},
        {"life", FieldElementOrInteger, offsetof(Particle, life)},
        {"ctype", FieldElementOrInteger, offsetof(Particle, ctype)},
        {"x", FieldFloat, offsetof(Particle, x)},
        {"y", FieldFloat, offsetof(Particle, y)},
        {"vx", FieldFloat, offsetof(Particle, vx)},
        {"vy", FieldFloat, offsetof(Particle, vy)},
        {"temp", FieldFloat, offsetof(Particle, temp)},
        {"flags", FieldUnsignedInteger, offsetof(Particle, flags)},
        {"tmp", FieldSignedInteger, offsetof(Particle, tmp)},
        {"tmp2", FieldSignedInteger, offsetof(Particle, tmp2)},
        {"dcolour", FieldUnsignedInteger, offsetof(Particle, dcolour)},
        {"pavg0", FieldFloat, offsetof(Particle, pavg0)},
        {"pavg1", FieldFloat, offsetof(Particle, pavg1)},
    };
}
