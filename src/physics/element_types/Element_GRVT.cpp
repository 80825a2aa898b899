/*
 * Carries gravity mass through the field: on each step the particle writes a mass taken from tmp
 * into the cell it is in, then checks the pixel it is crossing for ACID. Its flags make it count
 * down life and die at the end. Draw reads nothing from the particle.
 */
#include "physics/element_types/Element_GRVT.h"

#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"
#include "physics/tables/PixelMode.h"

Element_GRVT::Element_GRVT()
{
    InternalName = "DEFAULT_PT_GRVT";
    Name = "GRVT";
    Colour = 0x00EE76;
    MenuVisible = 0;
    MenuSection = 10;
    Available = 1;
    Advection = 0.0f;
    AirDrag = 0.0f;
    AirLoss = 1.0f;
    Loss = 1.0f;
    Collision = -0.99f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 1;
    Weight = -1;
    Temperature = 295.15f;
    HeatConduct = 61;
    Description = "Gravitons. Create Newtonian Gravity.";
    Properties = ELEM_ENERGY | ELEM_LIFE_COUNTDOWN | ELEM_DIES_AFTER_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_GRVT::Step;
    DrawFunc = &Element_GRVT::Draw;
    IconFunc = nullptr;
}

int Element_GRVT::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*particleMap)[kFieldWidth])
{
    Particle& graviton = particles[index];
    // The limit is stored back in tmp, so a value of 250 stays 100 from then on.
    graviton.tmp = graviton.tmp >= 100 ? 100 : graviton.tmp <= -100 ? -100 : graviton.tmp;
    // Gives -20 to 20, negative tmp making negative mass. It replaces what the cell held, so
    // several gravitons in one cell do not add up.
    sim->gravityMass[y / kCellSize][x / kCellSize] = static_cast<float>(graviton.tmp) * 0.2f;
    const int32_t entry = particleMap[y][x];
    // An entry of 0 means no particle is there, and its index must not be used.
    if (MapEntryType(entry) == PT_ACID && entry != 0)
    {
        // The GLOW is made in the acid's own slot, and the graviton flies on.
        sim->CreateParticle(MapEntryIndex(entry), x, y, PT_GLOW, -1);
    }
    return 0;
}

int Element_GRVT::Draw(RendererState*, const Particle*, int, int, int* pixelMode, int*, int*, int*, int*,
                       int* fireA, int* fireR, int* fireG, int* fireB)
{
    *fireA = 5;
    *fireR = 0;
    *fireG = 250;
    *fireB = 170;
    *pixelMode |= PixelMode::FireBlend;
    return 1;
}
