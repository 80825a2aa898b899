#include "physics/element_types/Element_ICEI.h"

#include "physics/ElementIds.h"

Element_ICEI::Element_ICEI()
{
    InternalName = "DEFAULT_PT_ICEI";
    Name = "ICE";
    Colour = 0xA0C0FF;
    MenuVisible = 0;
    MenuSection = 9;
    Available = 1;
    Advection = 0.0f;
    AirDrag = -0.0f;
    AirLoss = 0.9f;
    Loss = 0.0f;
    Collision = 0.0f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = -0.0003f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 20;
    Weight = 100;
    Temperature = 245.15f;
    HeatConduct = 46;
    Description = "Crushes under pressure. Cools down air.";
    Properties = ELEM_SOLID | ELEM_NEUTRONS_PASS | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 0.8f;
    HighPressureTransition = PT_SNOW;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 252.05f;
    HighTemperatureTransition = kSpecialTransition;
    StepFunc = nullptr;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}
