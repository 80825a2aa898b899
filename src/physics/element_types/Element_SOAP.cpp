#include "physics/element_types/Element_SOAP.h"

#include "physics/Simulation.h"
#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"
#include "physics/tables/PixelMode.h"

Element_SOAP::Element_SOAP()
{
    InternalName = "DEFAULT_PT_SOAP";
    Name = "SOAP";
    Colour = 0xF5F5DC;
    MenuVisible = 0;
    MenuSection = 7;
    Available = 1;
    Advection = 0.6f;
    AirDrag = 0.01f;
    AirLoss = 0.98f;
    Loss = 0.95f;
    Collision = 0.0f;
    Gravity = 0.1f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 2;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 20;
    Weight = 35;
    Temperature = 293.15f;
    HeatConduct = 29;
    Description = "Soap. Creates bubbles, washes off deco color, and cures virus.";
    Properties = ELEM_LIQUID | ELEM_NEUTRONS_SWAP | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = -1.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_SOAP::Step;
    DrawFunc = &Element_SOAP::Draw;
    IconFunc = nullptr;
}

namespace
{
constexpr float kBubblesHoldAtOrBelow = 248.15f;

bool IsSoap(const Simulation* sim, int index)
{
    return index >= 0 && index < kMaxParticles && sim->particles[index].type == PT_SOAP;
}

bool IsSoapWithLink(const Simulation* sim, int index, int link)
{
    return IsSoap(sim, index) && (sim->particles[index].ctype & link);
}

bool IsValidSlot(int32_t value)
{
    return static_cast<uint32_t>(value) < static_cast<uint32_t>(kMaxParticles);
}

// Whether soap particle index's link of the given kind names a live soap particle that links back.
bool LinkHolds(const Simulation* sim, int index, int link)
{
    const Particle& soap = sim->particles[index];
    if (link == Element_SOAP::kBubbleForwardLink)
    {
        return IsSoapWithLink(sim, soap.tmp, Element_SOAP::kBubbleBackwardLink) &&
               sim->particles[soap.tmp].tmp2 == index;
    }
    return IsSoapWithLink(sim, soap.tmp2, Element_SOAP::kBubbleForwardLink) &&
           sim->particles[soap.tmp2].tmp == index;
}

void Wash(Simulation* sim, int x, int y)
{
    step::ScanNeighbours(x, y, 2, sim->particleMap, true,
                         [&](int, int, int32_t entry)
                         {
                             if (MapEntryType(entry) == PT_SOAP)
                             {
                                 return false;
                             }
                             Particle& washed = sim->particles[MapEntryIndex(entry)];
                             uint32_t colour = 0;
                             for (int shift = 0; shift < 32; shift += 8)
                             {
                                 const uint32_t channel = (washed.dcolour >> shift) & 0xFF;
                                 colour |= static_cast<uint32_t>(channel * 0.85) << shift;
                             }
                             washed.dcolour = colour;
                             return false;
                         });
}

// Plain soap foams up under pressure, catches oil (turning into WAX when cold) and turns into SPNG with
// CO2. Returns true when the soap was re-made.
bool StepPlainSoap(Simulation* sim, int index, int x, int y)
{
    Particle& soap = sim->particles[index];
    const float cellPressure = step::CellPressure(sim, x, y);
    if (cellPressure > 0.5f || cellPressure < -0.5f)
    {
        Element_SOAP::UnlinkBubble(sim, index);
        soap.ctype = Element_SOAP::kBubble;
        soap.life = 10;
    }
    return step::ScanNeighbours(x, y, 2, sim->particleMap, true,
                                [&](int, int, int32_t entry)
                                {
                                    const int neighbour = MapEntryIndex(entry);
                                    const int type = MapEntryType(entry);
                                    if (type == PT_OIL)
                                    {
                                        Particle& oil = sim->particles[neighbour];
                                        const float vx = (soap.vx * 0.5f + oil.vx) * 0.5f;
                                        const float vy = ((soap.vy - 0.1f) * 0.5f + oil.vy) * 0.5f;
                                        soap.vx = oil.vx = vx;
                                        soap.vy = oil.vy = vy;
                                        if (soap.temp > 273.15f)
                                        {
                                            return false;
                                        }
                                        step::Recreate(sim, index, x, y, PT_WAX);
                                        sim->RemoveParticle(neighbour);
                                        return true;
                                    }
                                    if (type == PT_CO2)
                                    {
                                        step::Recreate(sim, index, x, y, PT_SPNG);
                                        sim->RemoveParticle(neighbour);
                                        return true;
                                    }
                                    return false;
                                });
}

// Once its start-up frames are over, a bubble particle at the open end of a chain lets its partner go,
// a loop of two comes undone, and a particle with fewer than two links is plain soap again.
void LoosenChainEnd(Simulation* sim, int index)
{
    Particle& soap = sim->particles[index];
    const int links = soap.ctype & Element_SOAP::kBubbleLinks;
    if (links == Element_SOAP::kBubbleForwardLink)
    {
        Element_SOAP::UnlinkBubble(sim, soap.tmp);
    }
    else if (links == Element_SOAP::kBubbleBackwardLink)
    {
        Element_SOAP::UnlinkBubble(sim, soap.tmp2);
    }
    if ((soap.ctype & Element_SOAP::kBubbleLinks) != Element_SOAP::kBubbleLinks)
    {
        soap.ctype = 0;
        return;
    }
    const Particle& next = sim->particles[soap.tmp];
    if ((next.ctype & Element_SOAP::kBubbleLinks) == Element_SOAP::kBubbleLinks && next.tmp == index)
    {
        Element_SOAP::UnlinkBubble(sim, index);
    }
}

// Links to every free bubble particle within two pixels that has no backward link yet; a later one
// replaces an earlier one, which is let go again so that every link stays answered.
void LinkToFreeBubbles(Simulation* sim, int index, int x, int y)
{
    Particle& soap = sim->particles[index];
    step::ScanNeighbours(x, y, 2, sim->particleMap, true,
                         [&](int, int, int32_t entry)
                         {
                             const int partner = MapEntryIndex(entry);
                             Particle& other = sim->particles[partner];
                             if (MapEntryType(entry) != PT_SOAP ||
                                 (other.ctype & (Element_SOAP::kBubble |
                                                 Element_SOAP::kBubbleBackwardLink)) != Element_SOAP::kBubble)
                             {
                                 return false;
                             }
                             if (soap.ctype & Element_SOAP::kBubbleForwardLink)
                             {
                                 sim->particles[soap.tmp].ctype &= ~Element_SOAP::kBubbleBackwardLink;
                             }
                             soap.ctype |= Element_SOAP::kBubbleForwardLink;
                             soap.tmp = partner;
                             other.ctype |= Element_SOAP::kBubbleBackwardLink;
                             other.tmp2 = index;
                             return false;
                         });
}

// Takes a free bubble particle into the chain right after this one, or splices the chain of a fully
// linked one in after this one.
void Absorb(Simulation* sim, int index, int partner)
{
    Particle& soap = sim->particles[index];
    Particle& other = sim->particles[partner];
    const int next = soap.tmp;
    if (other.ctype == Element_SOAP::kBubble)
    {
        soap.tmp = partner;
        if (IsSoap(sim, next))
        {
            sim->particles[next].tmp2 = partner;
        }
        other.tmp2 = index;
        other.tmp = next;
        other.ctype = Element_SOAP::kBubble | Element_SOAP::kBubbleLinks;
    }
    else if (other.ctype == (Element_SOAP::kBubble | Element_SOAP::kBubbleLinks) && partner != soap.tmp &&
             partner != soap.tmp2 && LinkHolds(sim, partner, Element_SOAP::kBubbleBackwardLink))
    {
        const int previous = other.tmp2;
        sim->particles[next].tmp2 = previous;
        sim->particles[previous].tmp = next;
        other.tmp2 = index;
        soap.tmp = partner;
    }
}

// A bubble pops on walls and on anything that is not gas, soap or glass while above 248.15 K; it takes
// in the soap it meets otherwise.
void KeepChain(Simulation* sim, int index, int x, int y)
{
    Particle& soap = sim->particles[index];
    for (int rx = -2; rx <= 2; rx++)
    {
        for (int ry = -2; ry <= 2; ry++)
        {
            if (rx == 0 && ry == 0)
            {
                continue;
            }
            const int32_t entry = sim->particleMap[y + ry][x + rx];
            const bool wall = sim->wallMap[(y + ry) / kCellSize][(x + rx) / kCellSize] != 0;
            if (entry == 0 && !wall)
            {
                continue;
            }
            const int type = MapEntryType(entry);
            const bool popper = entry != 0 && !(sim->elements[type].Properties & ELEM_GAS) &&
                                type != PT_SOAP && type != PT_GLAS;
            if (soap.temp > kBubblesHoldAtOrBelow && (wall || popper))
            {
                Element_SOAP::UnlinkBubble(sim, index);
                continue;
            }
            // A popped particle holds no chain any more to take soap into.
            if (entry != 0 && type == PT_SOAP && (soap.ctype & Element_SOAP::kBubbleForwardLink))
            {
                Absorb(sim, index, MapEntryIndex(entry));
            }
        }
    }
}

// The spring to the next particle of the chain (rest distance 3), and a stiffening one between that
// particle and the one two links further on (rest distance 9).
void PullSprings(Simulation* sim, int index, int x, int y)
{
    Particle& soap = sim->particles[index];
    Particle& next = sim->particles[soap.tmp];
    // From this particle's own pixel to the partner's position, as the gel's pull measures: bubbles in
    // stored saves keep their shape.
    const float dx = static_cast<float>(x) - next.x;
    const float dy = static_cast<float>(y) - next.y;
    const float f = 9.0f / (dx * dx + dy * dy + 9.0f) - 0.5f;
    soap.vx += dx * f;
    soap.vy += dy * f;
    next.vx -= dx * f;
    next.vy -= dy * f;
    const int linked = Element_SOAP::kBubble | Element_SOAP::kBubbleForwardLink;
    if ((next.ctype & linked) != linked || !IsSoap(sim, next.tmp))
    {
        return;
    }
    const Particle& middle = sim->particles[next.tmp];
    if ((middle.ctype & linked) != linked || !IsSoap(sim, middle.tmp))
    {
        return;
    }
    Particle& far = sim->particles[middle.tmp];
    const float ex = far.x - next.x;
    const float ey = far.y - next.y;
    const float g = 81.0f / (ex * ex + ey * ey + 81.0f) - 0.5f;
    next.vx -= ex * 0.5f * g;
    next.vy -= ey * 0.5f * g;
    far.vx += ex * 0.5f * g;
    far.vy += ey * 0.5f * g;
}

void StepBubble(Simulation* sim, int index, int x, int y)
{
    Particle& soap = sim->particles[index];
    if (soap.temp > kBubblesHoldAtOrBelow)
    {
        if (soap.life < 1)
        {
            LoosenChainEnd(sim, index);
        }
        soap.vy = (soap.vy - 0.1f) * 0.5f;
        soap.vx *= 0.5f;
    }
    if (!(soap.ctype & Element_SOAP::kBubbleForwardLink))
    {
        LinkToFreeBubbles(sim, index, x, y);
    }
    else if (soap.life < 1)
    {
        KeepChain(sim, index, x, y);
    }
    if (soap.ctype & Element_SOAP::kBubbleForwardLink)
    {
        PullSprings(sim, index, x, y);
    }
}
} // namespace

// Links read from a save, or left by an element that overwrote a partner, are followed only when they
// name a live soap particle linking back; any other link is dropped.
void Element_SOAP::DropBrokenLinks(Simulation* sim, int index)
{
    Particle& soap = sim->particles[index];
    for (int link : {Element_SOAP::kBubbleForwardLink, Element_SOAP::kBubbleBackwardLink})
    {
        if ((soap.ctype & link) && !LinkHolds(sim, index, link))
        {
            soap.ctype &= ~link;
        }
    }
}

void Element_SOAP::UnlinkBubble(Simulation* sim, int index)
{
    if (index < 0 || index >= kMaxParticles)
    {
        return;
    }
    Particle& soap = sim->particles[index];
    // A partner whose link names another particle is not held by this one: clearing its link would
    // leave that other particle's link unanswered.
    if ((soap.ctype & Element_SOAP::kBubbleForwardLink) &&
        LinkHolds(sim, index, Element_SOAP::kBubbleForwardLink))
    {
        sim->particles[soap.tmp].ctype &= ~Element_SOAP::kBubbleBackwardLink;
    }
    if ((soap.ctype & Element_SOAP::kBubbleBackwardLink) &&
        LinkHolds(sim, index, Element_SOAP::kBubbleBackwardLink))
    {
        sim->particles[soap.tmp2].ctype &= ~Element_SOAP::kBubbleForwardLink;
    }
    soap.ctype = 0;
}

int Element_SOAP::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*)[kFieldWidth])
{
    Particle& soap = particles[index];
    Element_SOAP::DropBrokenLinks(sim, index);
    if (!(soap.ctype & Element_SOAP::kBubble))
    {
        if (StepPlainSoap(sim, index, x, y))
        {
            return 1;
        }
    }
    else if (!IsValidSlot(soap.tmp) || !IsValidSlot(soap.tmp2))
    {
        UnlinkBubble(sim, index);
        soap.tmp = 0;
        soap.tmp2 = 0;
        return 0;
    }
    else
    {
        StepBubble(sim, index, x, y);
    }
    Wash(sim, x, y);
    return 0;
}

int Element_SOAP::Draw(RendererState*, const Particle*, int, int, int* pixelMode, int*, int*, int*, int*,
                       int*, int*, int*, int*)
{
    *pixelMode |= PixelMode::Lines | PixelMode::Blur;
    return 1;
}
