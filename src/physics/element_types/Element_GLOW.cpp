#include "physics/element_types/Element_GLOW.h"

Element_GLOW::Element_GLOW()
{
    InternalName = "DEFAULT_PT_GLOW";
    Name = "GLOW";
    Colour = 0x445464;
    MenuVisible = 0;
    MenuSection = 7;
    Available = 1;
    Advection = 0.3f;
    AirDrag = 0.02f;
    AirLoss = 0.98f;
    Loss = 0.8f;
    Collision = 0.0f;
    Gravity = 0.15f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 2;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 2;
    Weight = 40;
    Temperature = 315.15f;
    HeatConduct = 44;
    Description = "Glow, Glows under pressure.";
    Properties = ELEM_LIQUID | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = nullptr;
    DrawFunc = nullptr;
    IconFunc = nullptr;
}
