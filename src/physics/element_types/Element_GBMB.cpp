/*
 * Waits until it touches something, then writes a timed gravity source into the coarse gravity
 * grid. Life is the timer: below 1 the bomb is waiting, and contact sets it to 60. The mass is
 * positive for the first part of the countdown and strongly negative for the rest.
 */
#include "physics/element_types/Element_GBMB.h"

#include "physics/Simulation.h"
#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"
#include "physics/tables/PixelMode.h"

Element_GBMB::Element_GBMB()
{
    InternalName = "DEFAULT_PT_GBMB";
    Name = "GBMB";
    Colour = 0x1144BB;
    MenuVisible = 0;
    MenuSection = 4;
    Available = 1;
    Advection = 0.6f;
    AirDrag = 0.01f;
    AirLoss = 0.98f;
    Loss = 0.95f;
    Collision = 0.0f;
    Gravity = 0.1f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 1;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 20;
    Weight = 30;
    Temperature = 293.15f;
    HeatConduct = 29;
    Description = "Gravity bomb. Sticks to the first object it touches then produces a strong gravity push.";
    // These flags supply the countdown and the removal at its end; Step only starts the timer.
    Properties = ELEM_POWDER | ELEM_LIFE_COUNTDOWN | ELEM_DIES_AFTER_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_GBMB::Step;
    DrawFunc = &Element_GBMB::Draw;
    IconFunc = nullptr;
}

int Element_GBMB::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*particleMap)[kFieldWidth])
{
    Particle& self = particles[index];
    if (self.life < 1)
    {
        const bool touched = step::ScanNeighbours(x, y, 1, particleMap, true,
                                                  [](int, int, int32_t entry)
                                                  {
                                                      const int type = MapEntryType(entry);
                                                      // Other bombs do not count as contact, so a heap of
                                                      // GBMB does not set itself off. CLNE, PCLN and DMND
                                                      // are ignored too.
                                                      return type != PT_CLNE && type != PT_DMND &&
                                                             type != PT_PCLN && type != PT_BOMB &&
                                                             type != PT_GBMB;
                                                  });
        if (touched)
        {
            self.life = 60;
        }
        // Tested again because contact may just have set life to 60, in which case the mass is
        // written in this same step.
        if (self.life < 1)
        {
            return 0;
        }
    }
    // Life 60 to 21 gives 20, and 20 to 1 gives -80. The value is assigned rather than added, so
    // bombs sharing a grid cell do not add up and the last one stepped decides.
    sim->gravityMass[y / kCellSize][x / kCellSize] = self.life > 20 ? 20.0f : -80.0f;
    return 0;
}

// Uses the same life test as Step, so the look changes from flare to spark once the bomb is
// triggered.
int Element_GBMB::Draw(RendererState*, const Particle* particle, int, int, int* pixelMode, int*, int*, int*,
                       int*, int*, int*, int*, int*)
{
    *pixelMode |= particle->life < 1 ? PixelMode::Flare : PixelMode::Spark;
    return 0;
}
