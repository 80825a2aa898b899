#include "physics/element_types/Element_VINE.h"

#include "physics/ElementIds.h"

Element_VINE::Element_VINE()
{
    InternalName = "DEFAULT_PT_VINE";
    Name = "VINE";
    Colour = 0x079A00;
    MenuVisible = 0;
    MenuSection = 9;
    Available = 1;
    Advection = 0.0f;
    AirDrag = -0.0f;
    AirLoss = 0.95f;
    Loss = 0.0f;
    Collision = 0.0f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 20;
    Explosive = 0;
    Meltable = 0;
    Hardness = 10;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 65;
    Description = "Vine, can grow along WOOD.";
    Properties = ELEM_SOLID;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 573.0f;
    HighTemperatureTransition = PT_FIRE;
    StepFunc = nullptr;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}
