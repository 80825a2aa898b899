/*
 * Slows moving neighbours by reusing the accelerator's code with a factor of at most 1. Step
 * derives that factor from life, hands it to Element_ACEL::ScaleNeighbourSpeeds and then tries the
 * surround recipe, whose result it returns. Draw forwards unchanged to Element_ACEL::Draw, so a
 * change to either ACEL method changes DCEL too.
 */
#include "physics/element_types/Element_DCEL.h"

#include "physics/element_types/Element_ACEL.h"
#include "physics/element_types/StepHelpers.h"

Element_DCEL::Element_DCEL()
{
    InternalName = "DEFAULT_PT_DCEL";
    Name = "DCEL";
    Colour = 0x99CC00;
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
    Hardness = 1;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 251;
    Description = "Decelerator, slows down nearby elements.";
    Properties = ELEM_SOLID;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_DCEL::Step;
    DrawFunc = &Element_DCEL::Draw;
    IconFunc = nullptr;
}

int Element_DCEL::Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                       Particle* particles, int32_t (*particleMap)[kFieldWidth])
{
    const int life = particles[index].life;
    // Life acts as a braking percentage: 25 keeps 0.75 of the speed, and 100 or more stops the
    // neighbour. The ends are special: 0 is the default brake of about 0.91, and a negative life
    // gives 1, no braking, where the formula would speed things up.
    const float factor = life == 0 ? 1.0f / 1.1f : life < 0 ? 1.0f : life > 100 ? 0.0f : 1.0f - life / 100.0f;
    Element_ACEL::ScaleNeighbourSpeeds(sim, index, x, y, factor);
    return SurroundRecipe(sim, index, x, y, emptyNeighbours, otherNeighbours, particles, particleMap, PT_ETRD,
                          PT_ACEL, 0);
}

int Element_DCEL::Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                       int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                       int* fireG, int* fireB)
{
    return Element_ACEL::Draw(renderer, particle, x, y, pixelMode, colourA, colourR, colourG, colourB, fireA,
                              fireR, fireG, fireB);
}
