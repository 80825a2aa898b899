#include "physics/element_types/Element_SOAP.h"

#include "physics/ElementIds.h"
#include "physics/Simulation.h"

Element_SOAP::Element_SOAP()
{
    InternalName = "DEFAULT_PT_SOAP";
    Name = "SOAP";
    Colour = 0xFF00FF;
    MenuVisible = 0;
    MenuSection = 7;
    Available = 1;
    Advection = 0.0f;
    AirDrag = -0.0f;
    AirLoss = 1.0f;
    Loss = 1.0f;
    Collision = 0.0f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 30;
    Weight = 50;
    Temperature = 273.15f;
    HeatConduct = 128;
    Description = "No description";
    Properties = ELEM_SOLID;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = nullptr;
    DrawFunc = &Element::BasicDraw;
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
