/*
 * Defines a solid that has no step function, so nothing here changes it from frame to frame. The
 * one hook is drawing, which reads tmp as a flag and brightens the colour.
 */
#include "physics/element_types/Element_FRME.h"

#include "physics/tables/ElementIds.h"

Element_FRME::Element_FRME()
{
    InternalName = "DEFAULT_PT_FRME";
    Name = "FRME";
    Colour = 0x999988;
    MenuVisible = 0;
    MenuSection = 4;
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
    HeatConduct = 0;
    Description = "Frame, can be used with pistons to push many particles.";
    Properties = ELEM_SOLID | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = nullptr;
    DrawFunc = &Element_FRME::Draw;
    IconFunc = nullptr;
}

int Element_FRME::Draw(RendererState*, const Particle* particle, int, int, int*, int*, int* colourR,
                       int* colourG, int* colourB, int*, int*, int*, int*)
{
    // The offsets are added to the colour already passed in, so the base 0x999988 (153, 153, 136)
    // becomes 183, 183, 166. Any nonzero tmp counts, negative values included.
    if (particle->tmp != 0)
    {
        *colourR += 30;
        *colourG += 30;
        *colourB += 30;
    }
    return 0;
}
