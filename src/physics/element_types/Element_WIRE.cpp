/*
 * Plays the WireWorld automaton on particles, where a head becomes a tail, a tail becomes wire,
 * and wire becomes a head beside one or two heads. Step reads the current generation from tmp and
 * writes the next one to ctype. Keeping them apart means the result does not depend on which wire
 * is stepped first. Sparks on PSCN feed heads in, and heads send sparks out to NSCN.
 */
#include "physics/element_types/Element_WIRE.h"

#include "physics/element_types/StepHelpers.h"

Element_WIRE::Element_WIRE()
{
    InternalName = "DEFAULT_PT_WIRE";
    Name = "WWLD";
    Colour = 0xFFCC00;
    MenuVisible = 0;
    MenuSection = 1;
    Available = 1;
    Advection = 0.0f;
    AirDrag = 0.0f;
    AirLoss = 0.0f;
    Loss = 0.0f;
    Collision = 0.0f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 0;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 250;
    Description = "WireWorld wires, conducts based on a set of GOL-like rules.";
    Properties = ELEM_SOLID;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_WIRE::Step;
    DrawFunc = &Element_WIRE::Draw;
    IconFunc = nullptr;
}

namespace
{
// These values are also the indexes into kLooks in Draw, so they must stay consecutive from 0 and
// in the same order as its rows.
constexpr int kWire = 0;
constexpr int kHead = 1;
constexpr int kTail = 2;
} // namespace

int Element_WIRE::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*particleMap)[kFieldWidth])
{
    Particle& self = particles[index];
    const int state = self.tmp;
    // This settles heads and tails at once. Plain wire is set to stay wire for now, and the scan
    // or the count after it may still raise it to a head.
    self.ctype = state == kHead ? kTail : kWire;
    int heads = 0;
    const bool madeHead =
        step::ScanNeighbours(x, y, 1, particleMap, true,
                             [&](int nx, int ny, int32_t entry)
                             {
                                 const Particle& other = particles[MapEntryIndex(entry)];
                                 switch (MapEntryType(entry))
                                 {
                                 case PT_SPRK:
                                     // Testing for a life of exactly 3 catches a spark at one
                                     // point of its countdown, so one spark does not make a head
                                     // on every step it lasts. It overrides any current state, and
                                     // returning true ends the scan since the next state is
                                     // decided.
                                     if (other.life == 3 && other.ctype == PT_PSCN)
                                     {
                                         self.ctype = kHead;
                                         return true;
                                     }
                                     break;
                                 case PT_NSCN:
                                     if (state == kHead)
                                     {
                                         sim->CreateParticle(kCreateWherePossible, nx, ny, PT_SPRK, -1);
                                     }
                                     break;
                                 case PT_WIRE:
                                     // The neighbour's tmp is read, not its ctype, which may
                                     // already hold the next generation. Counting only for plain
                                     // wire keeps heads at 0 for the other states, so a tail
                                     // cannot turn straight back into a head.
                                     if (other.tmp == kHead && state == kWire)
                                     {
                                         heads++;
                                     }
                                     break;
                                 default:
                                     break;
                                 }
                                 return false;
                             });
    // With three or more heads around it the wire stays wire, which is what lets WireWorld
    // circuits build gates and one-way paths.
    if (!madeHead && (heads == 1 || heads == 2))
    {
        self.ctype = kHead;
    }
    return 0;
}

int Element_WIRE::Draw(RendererState*, const Particle* particle, int, int, int*, int*, int* colourR,
                       int* colourG, int* colourB, int*, int*, int*, int*)
{
    struct Look
    {
        int r, g, b;
    };
    static constexpr Look kLooks[] = {{255, 204, 0}, {50, 100, 255}, {255, 100, 50}};
    // The range test guards the table lookup; with any other ctype the colours passed in are kept.
    if (particle->ctype >= kWire && particle->ctype <= kTail)
    {
        const Look& look = kLooks[particle->ctype];
        *colourR = look.r;
        *colourG = look.g;
        *colourB = look.b;
    }
    return 0;
}
