/*
 * Pushes or pulls loose particles nearby with a strength taken from its own temperature. The step
 * samples random pixels in a 21 x 21 square instead of visiting them all, and adds to the velocity
 * of what it finds there. The movement itself is left to the rest of the simulation.
 */
#include "physics/element_types/Element_RPEL.h"

#include "physics/element_types/StepHelpers.h"
#include "platform/MathHelpers.h"

Element_RPEL::Element_RPEL()
{
    InternalName = "DEFAULT_PT_RPEL";
    Name = "RPEL";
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
    Temperature = 293.15f;
    HeatConduct = 0;
    Description = "Repels or attracts particles based on its temperature.";
    Properties = ELEM_SOLID;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_RPEL::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

int Element_RPEL::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*particleMap)[kFieldWidth])
{
    // The default 293.15 K gives a push of 2, and 253.15 K gives a pull of the same size.
    const float push = (particles[index].temp - 273.15f) * 0.1f;
    for (int tries = 0; tries < 11; tries++)
    {
        const int rx = Random() % 21 - 10;
        const int ry = Random() % 21 - 10;
        const int nx = x + rx;
        const int ny = y + ry;
        // The bounds must be tested before the maps are read, because the square can reach past
        // the field's edge.
        if (nx < 0 || nx >= kFieldWidth || ny < 0 || ny >= kFieldHeight || (rx == 0 && ry == 0))
        {
            continue;
        }
        int32_t entry = particleMap[ny][nx];
        if (entry == 0)
        {
            // Photons are looked up only where the main map is empty, so a solid hides any photon
            // on its pixel.
            entry = sim->photonMap[ny][nx];
        }
        if (entry == 0 || (sim->elements[MapEntryType(entry)].Properties & ELEM_SOLID))
        {
            continue;
        }
        Particle& other = particles[MapEntryIndex(entry)];
        // Only the direction counts, not the distance: an offset of (7, -3) at 293.15 K adds 2 to
        // vx and takes 2 from vy. Samples can repeat, so one particle may be pushed several times
        // in a step.
        other.vx += push * SignOf(static_cast<float>(rx));
        other.vy += push * SignOf(static_cast<float>(ry));
    }
    return 0;
}
