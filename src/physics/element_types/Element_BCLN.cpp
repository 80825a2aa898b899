/*
 * Implements a clone that works normally until air pressure breaks it. Life doubles as the state:
 * 0 means intact, and anything else is the countdown to its death. Step checks for breakage,
 * pushes a broken clone along with the air, and then does the cloning and the surround recipe in
 * either state.
 */
#include "physics/element_types/Element_BCLN.h"

#include "physics/element_types/Element_CLNE.h"
#include "physics/element_types/StepHelpers.h"

Element_BCLN::Element_BCLN()
{
    InternalName = "DEFAULT_PT_BCLN";
    Name = "BCLN";
    Colour = 0xFFD040;
    MenuVisible = 0;
    MenuSection = 11;
    Available = 1;
    Advection = 0.0f;
    AirDrag = -0.0f;
    AirLoss = 0.97f;
    Loss = 0.5f;
    Collision = 0.0f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 12;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 251;
    Description = "Breakable Clone.";
    // The two countdown properties go with Step's use of life: a broken clone dies when its timer
    // runs out, while an intact one stays at 0.
    Properties = ELEM_SOLID | ELEM_LIFE_COUNTDOWN | ELEM_DIES_AFTER_COUNTDOWN | ELEM_TAKES_DRAWN_TYPE |
                 ELEM_NOT_A_CTYPE;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_BCLN::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

int Element_BCLN::Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                       Particle* particles, int32_t (*particleMap)[kFieldWidth])
{
    Particle& self = particles[index];
    // Requiring life to be 0 keeps lasting high pressure from restarting the timer each frame.
    if (self.life == 0 && step::CellPressure(sim, x, y) > 4.0f)
    {
        self.life = 80 + Random() % 40;
    }
    if (self.life != 0)
    {
        // Advection is 0 for this element, so the air's push is added here, starting in the very
        // step that breaks it.
        self.vx += 0.1f * sim->airVelocityX[y / kCellSize][x / kCellSize];
        self.vy += 0.1f * sim->airVelocityY[y / kCellSize][x / kCellSize];
    }
    Element_CLNE::LearnOrEmit(sim, index, x, y);
    return SurroundRecipe(sim, index, x, y, emptyNeighbours, otherNeighbours, particles, particleMap, PT_ETRD,
                          PT_PBCN, 0);
}
