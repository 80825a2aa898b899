/*
 * Breaks glass on a sudden pressure change, not on high pressure as such. Each particle remembers
 * the last two readings of its cell in pavg0 and pavg1, and the step compares them before handing
 * over to the shared SurroundRecipe.
 */
#include "physics/element_types/Element_GLAS.h"

#include "physics/element_types/StepHelpers.h"

#include "physics/tables/ElementIds.h"

Element_GLAS::Element_GLAS()
{
    InternalName = "DEFAULT_PT_GLAS";
    Name = "GLAS";
    Colour = 0x404040;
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
    Hardness = 0;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 150;
    Description = "Glass. Meltable. Shatters under pressure, and refracts photons.";
    Properties = ELEM_SOLID | ELEM_NEUTRONS_PASS | ELEM_GLOWS_WHEN_HOT | ELEM_EMBERS_SURVIVE;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 1973.0f;
    HighTemperatureTransition = PT_LAVA;
    StepFunc = &Element_GLAS::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

int Element_GLAS::Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                       Particle* particles, int32_t (*particleMap)[kFieldWidth])
{
    Particle& self = particles[index];
    // The old reading must move to pavg0 before pavg1 is overwritten, or the difference would
    // always be zero.
    self.pavg0 = self.pavg1;
    self.pavg1 = step::CellPressure(sim, x, y);
    const float jump = self.pavg1 - self.pavg0;
    // A rise from 1.0 to 1.3 breaks the glass, and so does an equal fall; a climb of 0.2 per step
    // does not, however high it ends.
    if (jump > 0.25f || jump < -0.25f)
    {
        sim->ChangeParticleType(index, x, y, PT_BGLA);
    }
    return SurroundRecipe(sim, index, x, y, emptyNeighbours, otherNeighbours, particles, particleMap, PT_ETRD,
                          PT_LCRY, 0);
}
