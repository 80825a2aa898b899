#include "physics/element_types/Element_INVIS.h"

Element_INVIS::Element_INVIS()
{
    InternalName = "DEFAULT_PT_INVIS";
    Name = "INVS";
    Colour = 0x00CCCC;
    MenuVisible = 0;
    MenuSection = 3;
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
    Hardness = 15;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 164;
    Description = "Invisible to particles while under pressure.";
    Properties = ELEM_SOLID | ELEM_NEUTRONS_PASS;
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
