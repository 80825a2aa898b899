/*
 * Runs a solid that changes its look and its tmp with the pressure of its cell. Step writes tmp
 * and Draw reads it, so the picture follows the latest step and not the pressure at the time of
 * drawing.
 */
#include "physics/element_types/Element_INVIS.h"

#include "physics/element_types/StepHelpers.h"
#include "physics/tables/PixelMode.h"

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
    StepFunc = &Element_INVIS::Step;
    DrawFunc = &Element_INVIS::Draw;
    IconFunc = nullptr;
}

int Element_INVIS::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                        int32_t (*)[kFieldWidth])
{
    const float pressure = step::CellPressure(sim, x, y);
    // Both strong pressure and strong suction count, and the bounds are exclusive: 4.0 gives 0,
    // while 4.1 and -4.1 give 1. The mark is worked out afresh in each step, so it clears when the
    // pressure drops.
    particles[index].tmp = pressure > 4.0f || pressure < -4.0f ? 1 : 0;
    return 0;
}

// With tmp at 0 the colours and pixel mode passed in are left as they are. Otherwise the mode is
// replaced, not added to, so flags set earlier are dropped.
int Element_INVIS::Draw(RendererState*, const Particle* particle, int, int, int* pixelMode, int* colourA,
                        int* colourR, int* colourG, int* colourB, int*, int*, int*, int*)
{
    if (particle->tmp != 0)
    {
        *colourA = 100;
        *colourR = 15;
        *colourG = 0;
        *colourB = 150;
        *pixelMode = PixelMode::Blend;
    }
    return 0;
}
