#include "physics/element_types/Element_NBLE.h"

Element_NBLE::Element_NBLE()
{
    InternalName = "DEFAULT_PT_NBLE";
    Name = "NBLE";
    Colour = 0xEB4917;
    MenuVisible = 0;
    MenuSection = 6;
    Available = 1;
    Advection = 1.0f;
    AirDrag = 0.01f;
    AirLoss = 0.99f;
    Loss = 0.3f;
    Collision = -0.1f;
    Gravity = 0.0f;
    Diffusion = 0.75f;
    HotAir = 0.001f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 1;
    Weight = 1;
    Temperature = 297.15f;
    HeatConduct = 106;
    Description = "Noble Gas. Diffuses and conductive. Ionizes into plasma when introduced to electricity.";
    Properties = ELEM_GAS | ELEM_CONDUCTOR | ELEM_LIFE_COUNTDOWN;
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
