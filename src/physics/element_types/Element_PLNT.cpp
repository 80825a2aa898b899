#include "physics/element_types/Element_PLNT.h"

#include "physics/ElementIds.h"

Element_PLNT::Element_PLNT()
{
    InternalName = "DEFAULT_PT_PLNT";
    Name = "PLNT";
    Colour = 0x0CAC00;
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
    Description = "Plant, drinks water and grows.";
    Properties = ELEM_SOLID | ELEM_NEUTRONS_SWAP | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 573.0f;
    HighTemperatureTransition = PT_FIRE;
    StepFunc = nullptr;
    DrawFunc = nullptr;
    IconFunc = nullptr;
}
