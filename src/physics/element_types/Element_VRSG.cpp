/*
 * Defines the gas state of the virus, with its own look but the step of Element_VIRS, so
 * infection, cure and death follow the same rules in all states.
 */
#include "physics/element_types/Element_VRSG.h"
#include "physics/element_types/Element_VIRS.h"

#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"
#include "physics/tables/PixelMode.h"

Element_VRSG::Element_VRSG()
{
    InternalName = "DEFAULT_PT_VRSG";
    Name = "VRSG";
    Colour = 0xFE68FE;
    MenuVisible = 0;
    MenuSection = 6;
    Available = 1;
    Advection = 1.0f;
    AirDrag = 0.01f;
    AirLoss = 0.99f;
    Loss = 0.3f;
    Collision = -0.1f;
    Gravity = 0.0f;
    Diffusion = 0.75f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 500;
    Explosive = 0;
    Meltable = 0;
    Hardness = 0;
    Weight = 1;
    // Well above the 673 K at which the gas turns back into VIRS, so a new particle does not
    // condense at once.
    Temperature = 795.15f;
    HeatConduct = 251;
    Description = "Gas Virus. Turns everything it touches into virus.";
    Properties = ELEM_GAS | ELEM_HARMS_FIGURES;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = 673.0f;
    LowTemperatureTransition = PT_VIRS;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_VIRS::Step;
    DrawFunc = &Element_VRSG::Draw;
    IconFunc = nullptr;
}

// The plain drawing kinds are cleared before the blend flag is set, which leaves the glow in their
// place. An undimmed colour of 254, 104, 254 gives a fire colour of 127, 52, 127.
int Element_VRSG::Draw(RendererState*, const Particle*, int, int, int* pixelMode, int*, int* colourR,
                       int* colourG, int* colourB, int* fireA, int* fireR, int* fireG, int* fireB)
{
    *pixelMode &= ~PixelMode::PlainKinds;
    *pixelMode |= PixelMode::FireBlend;
    *fireA = 125;
    *fireR = *colourR / 2;
    *fireG = *colourG / 2;
    *fireB = *colourB / 2;
    *pixelMode |= PixelMode::NoDecoration;
    return 1;
}
