#include "physics/element_types/Element_ISOZ.h"

#include "physics/ElementIds.h"

Element_ISOZ::Element_ISOZ()
{
    InternalName = "DEFAULT_PT_ISOZ";
    Name = "ISOZ";
    Colour = 0xAA30D0;
    MenuVisible = 0;
    MenuSection = 10;
    Available = 1;
    Advection = 0.6f;
    AirDrag = 0.01f;
    AirLoss = 0.98f;
    Loss = 0.95f;
    Collision = 0.0f;
    Gravity = 0.1f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 2;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 0;
    Weight = 24;
    Temperature = 293.15f;
    HeatConduct = 29;
    Description =
        "Isotope-Z. Radioactive liquid, decays into photons when touching PHOT or under negative pressure.";
    Properties = ELEM_LIQUID | ELEM_NEUTRONS_SWAP;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = 160.0f;
    LowTemperatureTransition = PT_ISZS;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = nullptr;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}
