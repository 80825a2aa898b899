#include "physics/element_types/Element_LAVA.h"

Element_LAVA::Element_LAVA()
{
    InternalName = "DEFAULT_PT_LAVA";
    Name = "LAVA";
    Colour = 0xE05010;
    MenuVisible = 0;
    MenuSection = 7;
    Available = 1;
    Advection = 0.3f;
    AirDrag = 0.02f;
    AirLoss = 0.95f;
    Loss = 0.8f;
    Collision = 0.0f;
    Gravity = 0.15f;
    Diffusion = 0.0f;
    HotAir = 0.0003f;
    Falldown = 2;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 2;
    Weight = 45;
    Temperature = 1795.15f;
    HeatConduct = 60;
    Description = "Molten lava. Ignites flammable materials. Generated when metals and other materials melt, "
                  "solidifies when cold.";
    Properties = ELEM_LIQUID | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = 9999.0f;
    LowTemperatureTransition = kSpecialTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = nullptr;
    DrawFunc = nullptr;
    IconFunc = nullptr;
}
