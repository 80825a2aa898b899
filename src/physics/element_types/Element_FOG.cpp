/*
 * Lets fog settle as RIME on solid neighbours, with life acting as a delay before it may do so.
 * Each scan both tries to freeze the fog and lets sparks lengthen that delay. The countdown comes
 * from the element's properties, not from Step.
 */
#include "physics/element_types/Element_FOG.h"

#include "physics/Simulation.h"
#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"

Element_FOG::Element_FOG()
{
    InternalName = "DEFAULT_PT_FOG";
    Name = "FOG";
    Colour = 0xAAAAAA;
    MenuVisible = 0;
    MenuSection = 6;
    Available = 1;
    Advection = 0.8f;
    AirDrag = -0.0f;
    AirLoss = 0.4f;
    Loss = 0.7f;
    Collision = -0.1f;
    Gravity = 0.0f;
    Diffusion = 0.99f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 30;
    Weight = 1;
    Temperature = 243.15f;
    HeatConduct = 100;
    Description = "Fog, created when an electric current is passed through RIME.";
    Properties = ELEM_GAS | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    // Warm fog leaves by this route instead, turning to WTRV rather than RIME.
    HighTemperature = 373.15f;
    HighTemperatureTransition = PT_WTRV;
    StepFunc = &Element_FOG::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

int Element_FOG::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                      int32_t (*particleMap)[kFieldWidth])
{
    Particle& fog = particles[index];
    step::ScanNeighbours(x, y, 1, particleMap, true,
                         [&](int, int, int32_t entry)
                         {
                             const int type = MapEntryType(entry);
                             // Every solid neighbour gets its own one in ten roll, so fog in a
                             // corner freezes sooner than fog at a flat wall. CLNE and PCLN never
                             // trigger it.
                             if ((sim->elements[type].Properties & ELEM_SOLID) && step::OneIn(10) &&
                                 fog.life == 0 && type != PT_CLNE && type != PT_PCLN)
                             {
                                 sim->ChangeParticleType(index, x, y, PT_RIME);
                             }
                             if (type == PT_SPRK)
                             {
                                 // Each spark adds 0 to 19, so two sparks can add up to 38. The
                                 // sum is made in 64 bits so that a very large life cannot
                                 // overflow before it is clamped.
                                 fog.life = step::ClampToInt(static_cast<int64_t>(fog.life) + Random() % 20);
                             }
                             return false;
                         });
    return 0;
}
