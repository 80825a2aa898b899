#include "physics/element_types/Element_LCRY.h"

#include "physics/ElementIds.h"

Element_LCRY::Element_LCRY()
{
    InternalName = "DEFAULT_PT_LCRY";
    Name = "LCRY";
    Colour = 0x505050;
    MenuVisible = 0;
    MenuSection = 2;
    Available = 1;
    Advection = 0.0f;
    AirDrag = 0.0f;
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
    Hardness = 1;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 251;
    Description = "Liquid Crystal. Changes colour when charged. (PSCN Charges, NSCN Discharges)";
    Properties = ELEM_SOLID;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 1273.0f;
    HighTemperatureTransition = PT_BGLA;
    StepFunc = nullptr;
    DrawFunc = nullptr;
    IconFunc = nullptr;
}
