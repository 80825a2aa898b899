/*
 * Registers antimatter's material constants and runs its per-frame contact reaction. Step walks
 * the adjacent cells, skips what Withstands lists and counts the remaining contacts in the
 * particle's own life field. Because that count persists between frames, contacts add up over a
 * particle's lifetime. Draw leaves the colours it is given unchanged.
 */
#include "physics/element_types/Element_AMTR.h"

#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"

#include <cstdlib>

Element_AMTR::Element_AMTR()
{
    InternalName = "DEFAULT_PT_AMTR";
    Name = "AMTR";
    Colour = 0x808080;
    MenuVisible = 0;
    MenuSection = 10;
    Available = 1;
    Advection = 0.7f;
    AirDrag = 0.02f;
    AirLoss = 0.96f;
    Loss = 0.8f;
    Collision = 0.0f;
    Gravity = 0.1f;
    Diffusion = 1.0f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 0;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 70;
    Description = "Anti-Matter, destroys a majority of particles.";
    Properties = ELEM_GAS;
    LowPressure = -257.0f;
    // Each limit here is paired with kNoTransition, so neither pressure nor heat turns this
    // element into another.
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_AMTR::Step;
    DrawFunc = &Element_AMTR::Draw;
    IconFunc = nullptr;
}

namespace
{
// What antimatter leaves alone: itself, the indestructible, clones, voids and holes and portals.
bool Withstands(int type)
{
    switch (type)
    {
    case PT_AMTR:
    case PT_PCLN:
    case PT_DMND:
    case PT_CLNE:
    case PT_VOID:
    case PT_NBHL:
    case PT_BHOL:
    case PT_PRTI:
    case PT_PRTO:
        return true;
    default:
        return false;
    }
}
} // namespace

int Element_AMTR::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*particleMap)[kFieldWidth])
{
    // The scan yields true only through the final contact, so the particle's own removal waits
    // until the scan is over and the lambda no longer uses self.
    const bool usedUp =
        step::ScanNeighbours(x, y, 1, particleMap, true,
                             [&](int nx, int ny, int32_t entry)
                             {
                                 if (Withstands(MapEntryType(entry)))
                                 {
                                     return false;
                                 }
                                 Particle& self = particles[index];
                                 const int contacts = self.life;
                                 // The sum is made in 64 bits and then clamped, so a life already
                                 // at the int maximum cannot overflow.
                                 self.life = step::ClampToInt(static_cast<int64_t>(contacts) + 1);
                                 // With life starting at 0, contacts reads 0, 1, 2 and then 3; the
                                 // fourth neighbour ends the particle and is itself left intact.
                                 if (contacts == 3)
                                 {
                                     return true;
                                 }
                                 // Nine times in ten the neighbour vanishes; otherwise a photon is
                                 // created under its index at the same spot.
                                 if (Random() % 10 != 0)
                                 {
                                     sim->RemoveParticle(MapEntryIndex(entry));
                                 }
                                 else
                                 {
                                     sim->CreateParticle(MapEntryIndex(entry), nx, ny, PT_PHOT, -1);
                                 }
                                 // The drop applies to the antimatter's own air cell, so three
                                 // contacts lower it by 6 in total and the last one adds nothing.
                                 step::CellPressure(sim, x, y) -= 2.0f;
                                 return false;
                             });
    if (usedUp)
    {
        sim->RemoveParticle(index);
        return 1;
    }
    return 0;
}

int Element_AMTR::Draw(RendererState*, const Particle*, int, int, int*, int*, int*, int*, int*, int*, int*,
                       int*, int*)
{
    return 1;
}
