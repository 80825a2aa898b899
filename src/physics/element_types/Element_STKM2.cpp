/*
 * Registers the second player figure and runs it through the code the other stickman figures use.
 * The constructor fills in the element's table entry and points drawing at Element_STKM, while
 * Step picks the record to work on. The figure's state lives in that one record on the simulation,
 * not in this class.
 */
#include "physics/element_types/Element_STKM2.h"

#include "physics/Simulation.h"
#include "physics/element_types/Element_STKM.h"
#include "physics/tables/ElementIds.h"

Element_STKM2::Element_STKM2()
{
    InternalName = "DEFAULT_PT_STKM2";
    Name = "STK2";
    Colour = 0x6464FF;
    MenuVisible = 0;
    MenuSection = 11;
    Available = 1;
    Advection = 0.5f;
    AirDrag = -0.0f;
    AirLoss = 0.2f;
    Loss = 1.0f;
    Collision = 0.0f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 0;
    Weight = 50;
    Temperature = 309.75f;
    HeatConduct = 0;
    Description = "Second stickman. Don't kill him! Control with wasd.";
    Properties = ELEM_NOT_A_CTYPE;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 620.0f;
    HighTemperatureTransition = PT_FIRE;
    StepFunc = &Element_STKM2::Step;
    DrawFunc = &Element_STKM::Draw;
    IconFunc = nullptr;
}

int Element_STKM2::Step(Simulation* sim, int index, int x, int y, int, int, Particle*,
                        int32_t (*)[kFieldWidth])
{
    // Passing stickman2 is what keeps this figure's state apart from the first player's. The
    // result, 1 when the figure died, is dropped, so the caller gets 0 either way.
    Element_STKM::StepStickman(sim->stickman2, sim, index, x, y);
    return 0;
}
