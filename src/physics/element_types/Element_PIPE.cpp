#include "physics/element_types/Element_PIPE.h"

#include "physics/ElementIds.h"

Element_PIPE::Element_PIPE()
{
    InternalName = "DEFAULT_PT_PIPE";
    Name = "PIPE";
    Colour = 0x444444;
    MenuVisible = 0;
    MenuSection = 4;
    Available = 1;
    Advection = 0.0f;
    AirDrag = 0.0f;
    AirLoss = 0.95f;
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
    Temperature = 273.15f;
    HeatConduct = 0;
    Description = "PIPE, moves particles around. Once the BRCK generates, erase some for the exit. Then the "
                  "PIPE generates and is usable.";
    Properties = ELEM_SOLID | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 10.0f;
    HighPressureTransition = PT_BRMT;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = nullptr;
    DrawFunc = nullptr;
    IconFunc = nullptr;
}
