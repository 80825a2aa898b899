#include "physics/element_types/Element_SOAP.h"

#include "physics/ElementIds.h"
#include "physics/Simulation.h"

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
    StepFunc = nullptr;
    DrawFunc = nullptr;
    IconFunc = nullptr;
}

namespace
{
constexpr int kBubbleForwardLink = 2;
constexpr int kBubbleBackwardLink = 4;

bool IsSoapWithLink(const Simulation* sim, int index, int link)
{
    return index >= 0 && index < kMaxParticles && sim->particles[index].type == PT_SOAP &&
           (sim->particles[index].ctype & link);
}
} // namespace

void Element_SOAP::UnlinkBubble(Simulation* sim, int index)
{
    if (index < 0 || index >= kMaxParticles)
    {
        return;
    }
    Particle& soap = sim->particles[index];
    if ((soap.ctype & kBubbleForwardLink) && IsSoapWithLink(sim, soap.tmp, kBubbleBackwardLink))
    {
        sim->particles[soap.tmp].ctype &= ~kBubbleBackwardLink;
    }
    if ((soap.ctype & kBubbleBackwardLink) && IsSoapWithLink(sim, soap.tmp2, kBubbleForwardLink))
    {
        sim->particles[soap.tmp2].ctype &= ~kBubbleForwardLink;
    }
    soap.ctype = 0;
}
