/*
 * Sets up a heavy radioactive powder whose step gives it a small chance, growing with the pressure
 * of its cell, to turn into a neutron. It keeps no state between steps.
 */
#include "physics/element_types/Element_PLUT.h"

#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"

#include <cstdlib>

Element_PLUT::Element_PLUT()
{
    InternalName = "DEFAULT_PT_PLUT";
    Name = "PLUT";
    Colour = 0x407020;
    MenuVisible = 0;
    MenuSection = 10;
    Available = 1;
    Advection = 0.4f;
    AirDrag = 0.01f;
    AirLoss = 0.99f;
    Loss = 0.95f;
    Collision = 0.0f;
    Gravity = 0.4f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 1;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 0;
    Weight = 90;
    Temperature = 299.15f;
    HeatConduct = 251;
    Description = "Plutonium. Heavy, fissle particles. Generates neutrons under pressure.";
    Properties = ELEM_POWDER | ELEM_NEUTRONS_PASS | ELEM_RADIOACTIVE;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_PLUT::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

int Element_PLUT::Step(Simulation* sim, int index, int x, int y, int, int, Particle*,
                       int32_t (*)[kFieldWidth])
{
    // Two rolls must both succeed. At pressure 20 the second passes 100 times in 1000, about one
    // step in 1000 overall. Below 0.2 the product truncates to 0 and nothing happens; from 200
    // upward the second roll always passes, leaving one in 100.
    if (step::OneIn(100) && Random() % 1000 < step::TruncateToInt(5.0f * step::CellPressure(sim, x, y)))
    {
        // Passing the particle's own index makes the neutron take its place instead of appearing
        // beside it.
        sim->CreateParticle(index, x, y, PT_NEUT, -1);
    }
    return 0;
}
