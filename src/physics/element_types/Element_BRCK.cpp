/*
 * Sets up brick, a solid that pressure crushes into stone and heat melts into lava. Its step only
 * runs the shared surround recipe, and its drawing adds a glow when tmp marks the brick.
 */
#include "physics/element_types/Element_BRCK.h"

#include "physics/tables/ElementIds.h"
#include "physics/tables/PixelMode.h"

Element_BRCK::Element_BRCK()
{
    InternalName = "DEFAULT_PT_BRCK";
    Name = "BRCK";
    Colour = 0x808080;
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
    Hardness = 1;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 251;
    Description = "Brick, breakable building material.";
    Properties = ELEM_SOLID | ELEM_GLOWS_WHEN_HOT;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    // Pressure above 8.8 leaves stone, while the temperature limit of 1223 below leads to lava;
    // both are plain table transitions that Step need not handle.
    HighPressure = 8.8f;
    HighPressureTransition = PT_STNE;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 1223.0f;
    HighTemperatureTransition = PT_LAVA;
    StepFunc = &Element_BRCK::Step;
    DrawFunc = &Element_BRCK::Draw;
    IconFunc = nullptr;
}

int Element_BRCK::Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                       Particle* particles, int32_t (*particleMap)[kFieldWidth])
{
    // The recipe's result is passed straight on, so the caller learns whether this particle was
    // changed.
    return SurroundRecipe(sim, index, x, y, emptyNeighbours, otherNeighbours, particles, particleMap, PT_ETRD,
                          PT_FRME, 0);
}

int Element_BRCK::Draw(RendererState*, const Particle* particle, int, int, int* pixelMode, int*, int* colourR,
                       int* colourG, int* colourB, int* fireA, int* fireR, int* fireG, int* fireB)
{
    // Blue is raised before the fire colour is copied, so the glow carries the same tint: the base
    // blue of 128 becomes 228 in both. The fire opacity of 40 keeps the halo faint. The order of
    // these assignments matters.
    if (particle->tmp == 1)
    {
        *pixelMode |= PixelMode::FireAdd;
        *colourB += 100;
        *fireA = 40;
        *fireR = *colourR;
        *fireG = *colourG;
        *fireB = *colourB;
    }
    // The look depends on tmp, so one brick's result cannot serve for all bricks.
    return 0;
}
