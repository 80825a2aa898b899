#include "physics/element_types/Element_QRTZ.h"

#include "physics/ElementIds.h"

Element_QRTZ::Element_QRTZ()
{
    InternalName = "DEFAULT_PT_QRTZ";
    Name = "QRTZ";
    Colour = 0xAADDDD;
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
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 0;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 3;
    Description = "Quartz, breakable mineral. Conducts but becomes brittle at lower temperatures.";
    Properties = ELEM_SOLID | ELEM_GLOWS_WHEN_HOT | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 2573.15f;
    HighTemperatureTransition = PT_LAVA;
    StepFunc = nullptr;
    DrawFunc = nullptr;
    IconFunc = nullptr;
}
