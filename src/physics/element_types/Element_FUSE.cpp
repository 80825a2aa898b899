#include "physics/element_types/Element_FUSE.h"

Element_FUSE::Element_FUSE()
{
    InternalName = "DEFAULT_PT_FUSE";
    Name = "FUSE";
    Colour = 0x0A5706;
    MenuVisible = 0;
    MenuSection = 5;
    Available = 1;
    Advection = 0.0f;
    AirDrag = -0.0f;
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
    Hardness = 20;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 200;
    Description = "Burns slowly. Ignites at somewhat high temperatures or with electricity.";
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
