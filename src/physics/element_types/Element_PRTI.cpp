/*
 * Takes powders, liquids, gases, energy particles and sparks from the pixels next to the portal
 * and parks copies in the simulation's portal store, from which PRTO lets them out. The store is
 * indexed by channel, which comes from the portal's temperature, then by the direction the
 * particle came from, then by slot; a slot of type 0 is free. Step finds the channel, tries its
 * neighbours, then turns the swirl. PRTO calls Channel and Swirl too, so a change to either
 * affects both ends.
 */
#include "physics/element_types/Element_PRTI.h"

#include "physics/element_types/Element_PIPE.h"
#include "physics/element_types/Element_SOAP.h"
#include "physics/element_types/StepHelpers.h"
#include "physics/tables/PixelMode.h"

Element_PRTI::Element_PRTI()
{
    InternalName = "DEFAULT_PT_PRTI";
    Name = "PRTI";
    Colour = 0xEB5917;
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
    HotAir = -0.005f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 0;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 0;
    Description = "Portal IN. Particles go in here. Also has temperature dependent channels. (same as WIFI)";
    Properties = ELEM_SOLID;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_PRTI::Step;
    DrawFunc = &Element_PRTI::Draw;
    IconFunc = nullptr;
}

namespace
{
constexpr uint32_t kFlowing = ELEM_POWDER | ELEM_LIQUID | ELEM_GAS | ELEM_ENERGY;
constexpr float kChannelBase = 73.15f;
constexpr int kLastChannel = kPortalChannels - 1;

// Returns the first slot with type 0, or null when this channel and direction is full; the
// particle then stays where it is.
Particle* FreeSlot(Simulation* sim, int channel, int direction)
{
    for (Particle& slot : sim->portalStore[channel][direction])
    {
        if (slot.type == 0)
        {
            return &slot;
        }
    }
    return nullptr;
}

// Moves the particle into the store; a spark leaves its conductor behind. Returns whether it went in.
bool Take(Simulation* sim, int32_t entry, int x, int y, int channel, int direction)
{
    const int type = MapEntryType(entry);
    const int index = MapEntryIndex(entry);
    // These three are refused outright, so they stay on the field and do not by themselves make
    // the portal busy.
    if (type == PT_STKM || type == PT_STKM2 || type == PT_FIGH)
    {
        return false;
    }
    if (type == PT_SOAP)
    {
        // Done while index still refers to this bubble, since RemoveParticle below gives the
        // particle up.
        Element_SOAP::UnlinkBubble(sim, index);
    }
    Particle* slot = FreeSlot(sim, channel, direction);
    if (slot == nullptr)
    {
        return false;
    }
    *slot = sim->particles[index];
    if (type == PT_SPRK)
    {
        // The stored copy stays a PT_SPRK, while the particle on the field turns back into the
        // conductor held in ctype, so a wire is not eaten by the portal.
        sim->ChangeParticleType(index, x, y, sim->particles[index].ctype);
    }
    else
    {
        sim->RemoveParticle(index);
    }
    return true;
}

// a shrinks by 12 per turn and b moves on by 2 modulo 255. Below 13 the pair restarts at random
// instead, so the subtraction cannot go under 1: 25 becomes 13, then 1, then a fresh value.
void TurnInwards(int& a, int& b)
{
    if (a < 13)
    {
        a = 128 + Random() % 128;
        b = Random() % 255;
    }
    else
    {
        a -= 12;
        b = (b + 2) % 255;
    }
}
} // namespace

// 295.15 K gives (295.15 - 73.15) * 0.01 + 1 = 3.22, cut to 3. The first test is a negation so
// that NaN lands on channel 0, and the upper bound is compared as a float before the cast, because
// converting an out-of-range float to int is undefined. The result can therefore index portalStore
// directly.
int Element_PRTI::Channel(float temp)
{
    const float channel = (temp - kChannelBase) * 0.01f + 1.0f;
    if (!(channel > 0.0f))
    {
        return 0;
    }
    return channel > static_cast<float>(kLastChannel) ? kLastChannel : static_cast<int>(channel);
}

void Element_PRTI::Swirl(Particle& portal, bool busy, void (*step)(int& a, int& b))
{
    // An idle portal sets both words to 0, which doubles as the mark for not yet seeded: the next
    // busy step fills them with random values before turning them.
    if (!busy)
    {
        portal.life = 0;
        portal.ctype = 0;
        return;
    }
    // The factors are multiplied as unsigned, where overflow wraps; as signed ints it would be
    // undefined.
    const auto randomWord = []()
    {
        const uint32_t a = static_cast<uint32_t>(Random());
        const uint32_t b = static_cast<uint32_t>(Random());
        const uint32_t c = static_cast<uint32_t>(Random());
        return static_cast<int32_t>(a * b * c);
    };
    if (portal.life == 0)
    {
        portal.life = randomWord();
    }
    if (portal.ctype == 0)
    {
        portal.ctype = randomWord();
    }
    int first[4];
    int second[4];
    Simulation::UnpackBytes(portal.life, portal.ctype, first, second);
    for (int k = 0; k < 4; k++)
    {
        step(first[k], second[k]);
    }
    Simulation::PackBytes(portal.life, portal.ctype, first, second);
}

int Element_PRTI::Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                       Particle* particles, int32_t (*particleMap)[kFieldWidth])
{
    Particle& self = particles[index];
    const int channel = Channel(self.temp);
    self.tmp = channel;
    bool busy = false;
    for (int i = 0; i < kPortalDirections; i++)
    {
        const int nx = x + sim->portalDx[i];
        const int ny = y + sim->portalDy[i];
        const int32_t entry = particleMap[ny][nx];
        const int32_t photon = sim->photonMap[ny][nx];
        const int type = MapEntryType(entry);
        // An empty pixel counts as busy and still goes on to the photon check, as a particle may
        // be there in the other map.
        if (entry == 0)
        {
            busy = true;
        }
        else if (type == PT_STOR)
        {
            busy = true;
            Particle& storage = particles[MapEntryIndex(entry)];
            const int stored = storage.tmp;
            Particle* slot = FreeSlot(sim, channel, i);
            // The range of stored is checked first because the tests after it use it as an index
            // into elements.
            if (stored > 0 && stored < kElementSlots && sim->elements[stored].Available == 1 &&
                (sim->elements[stored].Properties & kFlowing) && slot != nullptr)
            {
                Element_PIPE::ReleaseStored(sim->elements, &storage, slot);
            }
            continue;
        }
        else if (type == PT_SPRK || (sim->elements[type].Properties & kFlowing))
        {
            // Take stands left of || so that it runs even when busy is already true; swapped, an
            // empty pixel or a first success would stop further calls.
            busy = Take(sim, entry, nx, ny, channel, i) || busy;
            continue;
        }
        if (photon != 0)
        {
            busy = Take(sim, photon, nx, ny, channel, i) || busy;
        }
    }
    Swirl(self, busy, &TurnInwards);
    return SurroundRecipe(sim, index, x, y, emptyNeighbours, otherNeighbours, particles, particleMap, PT_ETRD,
                          PT_NBHL, 0);
}

int Element_PRTI::Draw(RendererState*, const Particle*, int, int, int* pixelMode, int*, int*, int*, int*,
                       int* fireA, int* fireR, int* fireG, int* fireB)
{
    *fireA = 8;
    *fireR = 255;
    *fireG = 0;
    *fireB = 0;
    *pixelMode = (*pixelMode & ~0xFFF) | PixelMode::Additive | PixelMode::DebugLines | PixelMode::GravityIn;
    return 1;
}
