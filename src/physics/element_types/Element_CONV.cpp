/*
 * Runs in two phases, chosen at the start of a step by whether ctype holds a usable target.
 * Without one, Step looks for a target among the touching particles and converts nothing until a
 * later step. With one, it rewrites the touching particles in their own slots, optionally limited
 * to the element named in tmp. The low byte of ctype is the target and the part above it the
 * variant, which matters for LIFE.
 */
#include "physics/element_types/Element_CONV.h"

#include "physics/element_types/Element_CLNE.h"
#include "physics/element_types/StepHelpers.h"

Element_CONV::Element_CONV()
{
    InternalName = "DEFAULT_PT_CONV";
    Name = "CONV";
    Colour = 0x0AAB0A;
    MenuVisible = 0;
    MenuSection = 11;
    Available = 1;
    Advection = 0.0f;
    AirDrag = -0.0f;
    AirLoss = 0.9f;
    Loss = 0.0f;
    Collision = 0.0f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 1;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 251;
    Description = "Converter. Converts everything into whatever it first touches.";
    Properties = ELEM_SOLID | ELEM_TAKES_DRAWN_TYPE | ELEM_NOT_A_CTYPE;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_CONV::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

namespace
{
// These types cannot be learned as a target. The list has no say in what gets converted: Step has
// its own, shorter test for that.
bool IsSkippedByConverters(int type)
{
    switch (type)
    {
    case PT_CLNE:
    case PT_BCLN:
    case PT_PCLN:
    case PT_PBCN:
    case PT_CONV:
    case PT_STKM:
    case PT_STKM2:
        return true;
    default:
        return false;
    }
}

bool HoldsValidTarget(const Simulation* sim, const Particle& converter)
{
    // CONV itself is refused as a target, and a LIFE target also needs a rule number below
    // kLifeRuleCount, since the rule is later passed on as the variant.
    const int target = converter.ctype & 0xFF;
    if (target == PT_CONV || !Element_CLNE::IsAvailable(sim, target))
    {
        return false;
    }
    return target != PT_LIFE || converter.ctype / 256 < kLifeRuleCount;
}

// The scan does not stop at a match, so the last suitable neighbour wins. If there is none, ctype
// stays as it was and the next step searches again.
void LearnTarget(Simulation* sim, Particle& converter, int x, int y)
{
    for (int rx = -1; rx <= 1; rx++)
    {
        for (int ry = -1; ry <= 1; ry++)
        {
            const int32_t entry = Element_CLNE::TouchingEntry(sim, x + rx, y + ry);
            const int type = MapEntryType(entry);
            if (entry == 0 || IsSkippedByConverters(type))
            {
                continue;
            }
            // A rule number too large to pack is held at the int's end, which names no valid target.
            const int64_t rule = sim->particles[MapEntryIndex(entry)].ctype;
            // LIFE packs its rule above the low byte: rule 3 is stored as PT_LIFE + 768, and Step
            // gets 3 back by dividing by 256.
            converter.ctype = type == PT_LIFE ? step::ClampToInt(PT_LIFE + 256 * rule) : type;
        }
    }
}
} // namespace

int Element_CONV::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*)[kFieldWidth])
{
    Particle& self = particles[index];
    if (!HoldsValidTarget(sim, self))
    {
        LearnTarget(sim, self, x, y);
        return 0;
    }
    const int target = self.ctype & 0xFF;
    const int variant = self.ctype / 256;
    // A tmp that names no available element becomes 0, which lets all types through.
    const int filter = self.tmp < kElementSlots && Element_CLNE::IsAvailable(sim, self.tmp) ? self.tmp : 0;
    for (int rx = -1; rx <= 1; rx++)
    {
        for (int ry = -1; ry <= 1; ry++)
        {
            const int nx = x + rx;
            const int ny = y + ry;
            if (nx < 0 || nx >= kFieldWidth || ny < 0 || ny >= kFieldHeight)
            {
                continue;
            }
            const auto passes = [filter](int32_t entry)
            { return entry != 0 && (filter == 0 || MapEntryType(entry) == filter); };
            // The photon is tried first; the particle under it gets its turn if there is no photon
            // or the filter rejects it. So at most one of the two is converted per step.
            int32_t entry = sim->photonMap[ny][nx];
            if (!passes(entry))
            {
                entry = sim->particleMap[ny][nx];
                if (!passes(entry))
                {
                    continue;
                }
            }
            const int type = MapEntryType(entry);
            // Skipping what already is the target keeps finished particles from being made anew,
            // and losing their state, on each step.
            if (type != PT_CONV && type != PT_DMND && type != target &&
                step::MapFreeFor(sim, target, nx, ny, MapEntryIndex(entry)))
            {
                sim->CreateParticle(MapEntryIndex(entry), nx, ny, target, variant);
            }
        }
    }
    return 0;
}
