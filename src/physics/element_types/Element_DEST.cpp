/*
 * Blasts its surroundings one random pixel at a time, pumping pressure into its own cell with each
 * hit. Step picks the pixel, gives up if it is empty or indestructible, starts or restarts the
 * fuse in life, and lets Strike deal the blow. Strike shortens the fuse according to what it
 * destroys, while the element's countdown properties run it down and finally remove the particle.
 * Draw reads the same life to show whether the fuse is burning.
 */
#include "physics/element_types/Element_DEST.h"

#include "physics/Simulation.h"
#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"
#include "physics/tables/PixelMode.h"

#include <algorithm>
#include <cstdint>

Element_DEST::Element_DEST()
{
    InternalName = "DEFAULT_PT_DEST";
    Name = "DEST";
    Colour = 0xFF3311;
    MenuVisible = 0;
    MenuSection = 5;
    Available = 1;
    Advection = -0.05f;
    AirDrag = -0.0f;
    AirLoss = 0.95f;
    Loss = 0.95f;
    Collision = -0.1f;
    Gravity = 0.4f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 1;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 0;
    Weight = 101;
    Temperature = 295.15f;
    HeatConduct = 150;
    Description = "More destructive Bomb, can break through virtually anything.";
    Properties = ELEM_POWDER | ELEM_LIFE_COUNTDOWN | ELEM_DIES_AFTER_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_DEST::Step;
    DrawFunc = &Element_DEST::Draw;
    IconFunc = nullptr;
}

namespace
{
// What DEST passes over.
bool Indestructible(int type)
{
    return type == PT_DEST || type == PT_BCLN || type == PT_CLNE || type == PT_DMND || type == PT_PCLN ||
           type == PT_PBCN;
}

// The blow on particle target at (tx, ty), which weakens the DEST by what it destroys.
void Strike(Simulation* sim, Particle& self, int x, int y, int target, int tx, int ty)
{
    Particle& hit = sim->particles[target];
    // Copied before the blow, because the calls below change the particle that hit refers to.
    const int type = hit.type;
    if (type == PT_PLUT || type == PT_DEUT)
    {
        step::CellPressure(sim, x, y) += 20.0f;
        // Half of the hits on nuclear fuel leave it in place and just add the 20. The others turn
        // it into a neutron at the highest temperature, add 10 more and cost 4 life.
        if ((Random() & 1) == 1)
        {
            if (step::Recreate(sim, target, tx, ty, PT_NEUT))
            {
                hit.temp = kMaxTemperature;
            }
            step::CellPressure(sim, x, y) += 10.0f;
            self.life = step::ClampToInt(int64_t{self.life} - 4);
        }
        return;
    }
    if (type == PT_INSL)
    {
        step::Recreate(sim, target, tx, ty, PT_PLSM);
        return;
    }
    // One hit in three destroys the target; the others heat it to the maximum, provided it
    // conducts heat at all.
    if (step::OneIn(3))
    {
        // Solids wear the bomb down three times as much. The floor of 1 matters because Step takes
        // a life of 0 for an unlit fuse and would start it afresh: 10 - 12 becomes 1, not -2.
        const bool solid = (sim->elements[type].Properties & ELEM_SOLID) != 0;
        sim->RemoveParticle(target);
        // A loaded life may lie far below 0: the loss is taken without overflow.
        self.life = static_cast<int>(std::max<int64_t>(int64_t{self.life} - (solid ? 12 : 4), 1));
    }
    else if (sim->elements[type].HeatConduct != 0)
    {
        hit.temp = kMaxTemperature;
    }
}
} // namespace

int Element_DEST::Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                       Particle* particles, int32_t (*particleMap)[kFieldWidth])
{
    const int rx = Random() % 5 - 2;
    const int ry = Random() % 5 - 2;
    const int tx = x + rx;
    const int ty = y + ry;
    const int32_t entry = particleMap[ty][tx];
    if (entry == 0 || Indestructible(MapEntryType(entry)))
    {
        return 0;
    }
    Particle& self = particles[index];
    // The new fuse is 30 to 49. If it is still above 37 at the next hit, it is drawn again with
    // another 60 of pressure. A first hit on an ordinary particle thus adds 60 + 80 = 140.
    if (self.life == 0 || self.life > 37)
    {
        self.life = Random() % 20 + 30;
        step::CellPressure(sim, x, y) += 60.0f;
    }
    Strike(sim, self, x, y, MapEntryIndex(entry), tx, ty);
    self.temp = kMaxTemperature;
    step::CellPressure(sim, x, y) += 80.0f;
    return SurroundRecipe(sim, index, x, y, emptyNeighbours, otherNeighbours, particles, particleMap, PT_PUMP,
                          PT_DMG, 0);
}

int Element_DEST::Draw(RendererState*, const Particle* particle, int, int, int* pixelMode, int*, int*, int*,
                       int*, int*, int*, int*, int*)
{
    *pixelMode |= particle->life != 0 ? PixelMode::LongFlare : PixelMode::Spark;
    return 0;
}
