/*
 * Fills the property table for the powder form of vibranium and takes both Step and Draw from
 * Element_VIBR, so edits there must suit a falling powder as well as the original element.
 */
#include "physics/element_types/Element_BVBR.h"

#include "physics/element_types/Element_VIBR.h"

Element_BVBR::Element_BVBR()
{
    InternalName = "DEFAULT_PT_BVBR";
    Name = "BVBR";
    Colour = 0x005000;
    MenuVisible = 0;
    MenuSection = 10;
    Available = 1;
    Advection = 0.3f;
    AirDrag = 0.02f;
    AirLoss = 0.95f;
    Loss = 0.8f;
    Collision = 0.0f;
    Gravity = 0.15f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 1;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 0;
    Weight = 67;
    Temperature = 273.15f;
    HeatConduct = 164;
    Description = "Broken vibranium.";
    Properties = ELEM_POWDER | ELEM_LIFE_COUNTDOWN;
    // None of the four pressure and temperature limits names a target, so the table itself never
    // changes this powder's type.
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_VIBR::Step;
    DrawFunc = &Element_VIBR::Draw;
    IconFunc = nullptr;
}
