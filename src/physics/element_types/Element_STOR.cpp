/*
 * Keeps one captured particle packed inside the storage particle's own fields and lets it out
 * again on a PSCN spark. The field tmp holds the stored type and doubles as the full or empty
 * flag, so 0 means empty. Step first discards an invalid type and runs the cooldown, then scans
 * the surroundings to capture or release, and last hands over to SurroundRecipe, whose result it
 * returns. Capture packs through Element_PIPE::StoreParticle, and Release reads the same fields
 * back.
 */
#include "physics/element_types/Element_STOR.h"

#include "physics/element_types/Element_PIPE.h"
#include "physics/element_types/Element_SOAP.h"
#include "physics/element_types/StepHelpers.h"
#include "physics/tables/PixelMode.h"

Element_STOR::Element_STOR()
{
    InternalName = "DEFAULT_PT_STOR";
    Name = "STOR";
    Colour = 0x50DFDF;
    MenuVisible = 0;
    MenuSection = 2;
    Available = 1;
    Advection = 0.0f;
    AirDrag = 0.0f;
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
    HeatConduct = 0;
    Description = "Storage. Captures and stores a single particle. Releases when charged with PSCN, also "
                  "passes to PIPE.";
    Properties = ELEM_SOLID | ELEM_NOT_A_CTYPE;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_STOR::Step;
    DrawFunc = &Element_STOR::Draw;
    IconFunc = nullptr;
}

namespace
{
constexpr int kCooldown = 10;

// Where a released particle goes, in order: the row below, its own row, the row above.
constexpr int kReleasePlaces[9][2] = {{0, 1},  {1, 1},  {-1, 1}, {0, 0},  {1, 0},
                                      {-1, 0}, {0, -1}, {1, -1}, {-1, -1}};

bool HoldsAvailable(const Simulation* sim, const Particle& storage)
{
    // The range checks must come first, because tmp is used as an index into the element table.
    return storage.tmp > 0 && storage.tmp < kElementSlots && sim->elements[storage.tmp].Available == 1;
}

bool TakesIn(const Simulation* sim, const Particle& storage, int type)
{
    // A ctype of 0 accepts any type that passes the other tests; otherwise it acts as a filter for
    // that one type. A positive life is the cooldown left after a release.
    return storage.life <= 0 && type != PT_STOR && !(sim->elements[type].Properties & ELEM_SOLID) &&
           (storage.ctype == 0 || storage.ctype == type);
}
} // namespace

void Element_STOR::Release(Simulation* sim, Particle& storage, int x, int y)
{
    for (const auto& place : kReleasePlaces)
    {
        // tmp is still the stored type here, so it may be cleared only once a particle has been
        // made. If no place takes it, the loop runs out with the contents untouched and a later
        // spark can try again.
        const int made = step::CreateWhereFree(sim, x + place[0], y + place[1], storage.tmp, -1);
        if (made < 0)
        {
            continue;
        }
        Particle& out = sim->particles[made];
        out.temp = storage.temp;
        // The storage needs its own life for the cooldown, so the stored particle's life travels
        // in tmp2.
        out.life = storage.tmp2;
        // A fighter keeps the record its creation gave it: the one it had may be another's by now.
        if (out.type != PT_FIGH)
        {
            // The stored tmp and ctype are kept in the float fields pavg0 and pavg1, hence the
            // conversion back to integers.
            out.tmp = step::TruncateToInt(storage.pavg0);
        }
        out.ctype = step::TruncateToInt(storage.pavg1);
        storage.tmp = 0;
        // Blocks capture for the rest of the current scan too, so the particle just released is
        // not taken straight back in.
        storage.life = kCooldown;
        return;
    }
}

int Element_STOR::Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                       Particle* particles, int32_t (*particleMap)[kFieldWidth])
{
    Particle& self = particles[index];
    // From here on tmp is either 0 or a usable element id, which Release relies on.
    if (!HoldsAvailable(sim, self))
    {
        self.tmp = 0;
    }
    // The cooldown runs only while empty. Set to 10 on release, it reaches 0 on the tenth step
    // after, and that same step may capture again.
    if (self.life > 0 && self.tmp == 0)
    {
        self.life--;
    }
    step::ScanNeighbours(x, y, 2, particleMap, true,
                         [&](int, int, int32_t entry)
                         {
                             const int other = MapEntryIndex(entry);
                             const int type = MapEntryType(entry);
                             // tmp is read afresh for each neighbour, so once one is captured the
                             // others are left alone, and a spark met later in the same scan can
                             // already release it.
                             if (self.tmp == 0 && TakesIn(sim, self, type))
                             {
                                 if (type == PT_SOAP)
                                 {
                                     // The bubble links have to be undone while the soap particle
                                     // still exists, so this precedes its removal.
                                     Element_SOAP::UnlinkBubble(sim, other);
                                 }
                                 Element_PIPE::StoreParticle(&particles[other], &self);
                                 sim->RemoveParticle(other);
                             }
                             else if (self.tmp != 0 && type == PT_SPRK && particles[other].ctype == PT_PSCN &&
                                      particles[other].life >= 1 && particles[other].life <= 3)
                             {
                                 Release(sim, self, x, y);
                             }
                             return false;
                         });
    return SurroundRecipe(sim, index, x, y, emptyNeighbours, otherNeighbours, particles, particleMap, PT_ETRD,
                          PT_PIPE, 0);
}

int Element_STOR::Draw(RendererState*, const Particle* particle, int, int, int* pixelMode, int*, int* colourR,
                       int* colourG, int* colourB, int*, int*, int*, int*)
{
    // A full storage glows in its table colour; an empty one is darker by 48 in each channel, for
    // example 80 down to 32.
    if (particle->tmp != 0)
    {
        *pixelMode |= PixelMode::Glow;
        *colourR = 80;
        *colourG = 223;
        *colourB = 223;
    }
    else
    {
        *colourR = 32;
        *colourG = 175;
        *colourB = 175;
    }
    return 0;
}
