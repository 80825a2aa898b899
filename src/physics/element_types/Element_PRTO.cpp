#include "physics/element_types/Element_PRTO.h"

Element_PRTO::Element_PRTO()
{
    InternalName = "DEFAULT_PT_PRTO";
    Name = "PRTO";
    Colour = 0x0020EB;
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
    HotAir = 0.005f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 0;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 0;
    Description =
        "Portal OUT. Particles come out here. Also has temperature dependent channels. (same as WIFI)";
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
    DrawFunc = nullptr;
    IconFunc = nullptr;
}
