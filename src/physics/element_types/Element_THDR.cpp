/*
 * Implements a discharge that acts on whatever lies within two pixels. Each neighbour is judged on
 * its own: an idle conductor becomes a spark, a few types are ignored, and the rest raise the air
 * pressure. Whether the particle itself is removed is gathered in one flag during the scan and
 * carried out afterwards.
 */
#include "physics/element_types/Element_THDR.h"

#include "physics/Simulation.h"
#include "physics/element_types/StepHelpers.h"
#include "physics/particles/ParticlePixel.h"
#include "physics/tables/ElementIds.h"
#include "physics/tables/PixelMode.h"

Element_THDR::Element_THDR()
{
    InternalName = "DEFAULT_PT_THDR";
    Name = "THDR";
    Colour = 0xFFFFA0;
    MenuVisible = 0;
    MenuSection = 5;
    Available = 1;
    Advection = 0.0f;
    AirDrag = -0.0f;
    AirLoss = 1.0f;
    Loss = 0.3f;
    Collision = -0.99f;
    Gravity = 0.6f;
    Diffusion = 0.62f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 0;
    Weight = 1;
    Temperature = 9273.15f;
    HeatConduct = 1;
    Description =
        "Lightning! Very hot, inflicts damage upon most materials, and transfers current to metals.";
    Properties = ELEM_POWDER;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_THDR::Step;
    DrawFunc = &Element_THDR::Draw;
    IconFunc = nullptr;
}

int Element_THDR::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*particleMap)[kFieldWidth])
{
    // Removal waits until the scan is over, so a single bolt can spark several conductors and add
    // pressure for several other neighbours.
    bool vanishes = false;
    step::ScanNeighbours(x, y, 2, particleMap, true,
                         [&](int nx, int ny, int32_t entry)
                         {
                             const int neighbour = MapEntryIndex(entry);
                             Particle& target = particles[neighbour];
                             const int type = target.type;
                             const bool conductor = (sim->elements[type].Properties & ELEM_CONDUCTOR) != 0;
                             // A conductor that still has life left fails this test and goes on to
                             // the checks below, where it can cause a pressure burst, as WATR and
                             // SLTW do.
                             if (conductor && target.life == 0 && type != PT_WATR && type != PT_SLTW &&
                                 target.ctype != PT_SPRK)
                             {
                                 // ctype keeps the former element, which the type change would
                                 // otherwise lose.
                                 target.ctype = type;
                                 sim->ChangeParticleType(neighbour, nx, ny, PT_SPRK);
                                 target.life = kSparkLife;
                                 vanishes = true;
                                 return false;
                             }
                             if (type == PT_FIRE || type == PT_CLNE || type == PT_SPRK || type == PT_DMND ||
                                 type == PT_THDR)
                             {
                                 return false;
                             }
                             // The pressure goes to the thunder's own cell, once per neighbour, so
                             // three such neighbours add 300.
                             step::CellPressure(sim, x, y) += 100.0f;
                             // Without legacy heat the particle vanishes and no random number is
                             // drawn. With it, one draw in 200 gives 0 and makes fire with a life
                             // of 120 to 169, though another neighbour that sets the flag still
                             // gets the particle removed.
                             if (!sim->legacyEnable || Random() % 200 > 0)
                             {
                                 vanishes = true;
                             }
                             else
                             {
                                 particles[index].life = Random() % 50 + 120;
                                 sim->ChangeParticleType(index, x, y, PT_FIRE);
                             }
                             return false;
                         });
    if (vanishes)
    {
        sim->RemoveParticle(index);
        return 1;
    }
    return 0;
}

int Element_THDR::Draw(RendererState*, const Particle*, int, int, int* pixelMode, int*, int*, int*, int*,
                       int* fireA, int* fireR, int* fireG, int* fireB)
{
    *fireA = 160;
    *fireR = 144;
    *fireG = 192;
    *fireB = 255;
    *pixelMode |= PixelMode::FireAdd;
    return 1;
}
