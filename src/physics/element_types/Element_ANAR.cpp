/*
 * Defines a powder that rises and recoils from moving air, and lets it catch cold flame. Step
 * looks for CFLM in the adjacent cells and, by chance, converts the particle in place while
 * cooling both sides. The step returns 0 even after a conversion.
 */
#include "physics/element_types/Element_ANAR.h"

#include "physics/Simulation.h"
#include "physics/element_types/StepHelpers.h"

Element_ANAR::Element_ANAR()
{
    InternalName = "DEFAULT_PT_ANAR";
    Name = "ANAR";
    Colour = 0xFFFFEE;
    MenuVisible = 0;
    MenuSection = 8;
    Available = 1;
    // The negative Advection and Gravity reverse the usual signs, so air flow and gravity both
    // push this dust the opposite way.
    Advection = -0.7f;
    AirDrag = -0.02f;
    AirLoss = 0.96f;
    Loss = 0.8f;
    Collision = 0.1f;
    Gravity = -0.1f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 1;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 30;
    Weight = 85;
    Temperature = 295.15f;
    HeatConduct = 70;
    Description = "Anti-air. Very light dust, which behaves opposite gravity.";
    Properties = ELEM_POWDER;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_ANAR::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

int Element_ANAR::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*particleMap)[kFieldWidth])
{
    step::ScanNeighbours(x, y, 1, particleMap, true,
                         [&](int, int, int32_t entry)
                         {
                             // Each CFLM neighbour gets its own one in four chance per frame.
                             if (MapEntryType(entry) != PT_CFLM || (Random() & 3) != 0)
                             {
                                 return false;
                             }
                             // Temperature and life are set only if the change of type succeeded;
                             // life then falls between 50 and 199.
                             if (step::Become(sim, index, x, y, PT_CFLM))
                             {
                                 particles[index].temp = 0.0f;
                                 particles[index].life = Random() % 150 + 50;
                             }
                             // The neighbour is chilled and the pressure lowered whether or not
                             // the conversion worked.
                             particles[MapEntryIndex(entry)].temp = 0.0f;
                             step::CellPressure(sim, x, y) -= 0.5f;
                             // Returning false keeps the scan going, so two CFLM neighbours that
                             // both pass the roll lower the pressure by 1.0 in one frame and roll
                             // the life twice.
                             return false;
                         });
    return 0;
}
