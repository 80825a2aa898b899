/*
 * Defines an element that changes the speed of moving particles beside it. Step derives a factor
 * from the particle's life, ScaleNeighbourSpeeds applies it and records in tmp whether it found a
 * target, and Draw reads tmp to choose the glow.
 */
#include "physics/element_types/Element_ACEL.h"

#include "physics/element_types/StepHelpers.h"
#include "physics/tables/PixelMode.h"

Element_ACEL::Element_ACEL()
{
    InternalName = "DEFAULT_PT_ACEL";
    Name = "ACEL";
    Colour = 0x0099CC;
    MenuVisible = 0;
    MenuSection = 4;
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
    Hardness = 1;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 251;
    Description = "Accelerator, speeds up nearby elements.";
    Properties = ELEM_SOLID;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_ACEL::Step;
    DrawFunc = &Element_ACEL::Draw;
    IconFunc = nullptr;
}

// Looks at the four side cells without a bounds check, so (x, y) must not lie on the outermost
// rows or columns. The factor applies anew at each call, so speed compounds while a particle stays
// alongside.
void Element_ACEL::ScaleNeighbourSpeeds(Simulation* sim, int index, int x, int y, float factor)
{
    constexpr int kSides[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
    constexpr uint32_t kFlowing = ELEM_POWDER | ELEM_LIQUID | ELEM_GAS | ELEM_ENERGY;
    Particle& self = sim->particles[index];
    self.tmp = 0;
    for (const auto& side : kSides)
    {
        int32_t entry = sim->particleMap[y + side[1]][x + side[0]];
        // The photon map counts only where the particle map is empty, so a photon crossing an
        // occupied cell is not affected.
        if (entry == 0)
        {
            entry = sim->photonMap[y + side[1]][x + side[0]];
        }
        if (entry == 0 || !(sim->elements[MapEntryType(entry)].Properties & kFlowing))
        {
            continue;
        }
        Particle& other = sim->particles[MapEntryIndex(entry)];
        other.vx *= factor;
        other.vy *= factor;
        self.tmp = 1;
    }
}

int Element_ACEL::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*)[kFieldWidth])
{
    const int life = particles[index].life;
    // Life 0 gives the default 1.1 and a negative life leaves speeds unchanged. Otherwise life 50
    // gives 1.5 and life 1000 gives 11, the cap for larger values.
    const float factor = life == 0 ? 1.1f : life < 0 ? 1.0f : life > 1000 ? 11.0f : 1.0f + life / 100.0f;
    ScaleNeighbourSpeeds(sim, index, x, y, factor);
    return 0;
}

int Element_ACEL::Draw(RendererState*, const Particle* particle, int, int, int* pixelMode, int*, int*, int*,
                       int*, int*, int*, int*, int*)
{
    if (particle->tmp != 0)
    {
        *pixelMode |= PixelMode::Glow;
    }
    return 0;
}
