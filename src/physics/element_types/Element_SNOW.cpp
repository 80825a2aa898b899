/*
 * Sets up snow and melts it where it touches salt. Step first passes the particle to a helper of
 * Element_ICEI, then scans the adjacent particles for salt or salt water. A hit turns both sides
 * into SLTW, which can in turn melt the snow next to it.
 */
#include "physics/element_types/Element_SNOW.h"

#include "physics/Simulation.h"
#include "physics/element_types/Element_ICEI.h"
#include "physics/element_types/StepHelpers.h"

Element_SNOW::Element_SNOW()
{
    InternalName = "DEFAULT_PT_SNOW";
    Name = "SNOW";
    Colour = 0xC0E0FF;
    MenuVisible = 0;
    MenuSection = 8;
    Available = 1;
    Advection = 0.7f;
    AirDrag = 0.01f;
    AirLoss = 0.96f;
    Loss = 0.9f;
    Collision = -0.1f;
    Gravity = 0.05f;
    Diffusion = 0.01f;
    HotAir = -0.00005f;
    Falldown = 1;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 20;
    Weight = 50;
    Temperature = 265.15f;
    HeatConduct = 46;
    Description = "Light particles. Created when ICE breaks under pressure.";
    Properties = ELEM_POWDER | ELEM_NEUTRONS_PASS | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 252.05f;
    HighTemperatureTransition = kSpecialTransition;
    StepFunc = &Element_SNOW::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

int Element_SNOW::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*particleMap)[kFieldWidth])
{
    // Runs before the scan, while the particle is still sure to be snow.
    Element_ICEI::KeepFreezing(particles[index]);
    step::ScanNeighbours(x, y, 1, particleMap, true,
                         [&](int nx, int ny, int32_t entry)
                         {
                             const int type = MapEntryType(entry);
                             // The type is tested first, so the chance is drawn just for salty
                             // neighbours. Eight of them give about 8 in 333, or 2.4 percent per
                             // step.
                             if ((type == PT_SALT || type == PT_SLTW) && step::OneIn(333))
                             {
                                 sim->ChangeParticleType(index, x, y, PT_SLTW);
                                 sim->ChangeParticleType(MapEntryIndex(entry), nx, ny, PT_SLTW);
                             }
                             // The scan goes on after a hit, so another grain of salt may dissolve
                             // in the same step.
                             return false;
                         });
    return 0;
}
