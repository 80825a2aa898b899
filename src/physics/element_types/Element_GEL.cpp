/*
 * Models a liquid that carries water in tmp, from 0 to kGelFull. Its step visits the neighbours
 * within two pixels; for each one, AbsorbOrShare moves water first and Pull then changes
 * velocities. Both work on the same gel reference, so gel that a sponge has just filled no longer
 * pulls. Draw turns the same tmp into a colour.
 */
#include "physics/element_types/Element_GEL.h"

#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"
#include "physics/tables/PixelMode.h"

#include <algorithm>
#include <cstdlib>

Element_GEL::Element_GEL()
{
    InternalName = "DEFAULT_PT_GEL";
    Name = "GEL";
    Colour = 0xFF9900;
    MenuVisible = 0;
    MenuSection = 7;
    Available = 1;
    Advection = 0.6f;
    AirDrag = 0.01f;
    AirLoss = 0.98f;
    Loss = 0.95f;
    Collision = 0.0f;
    Gravity = 0.1f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 2;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 20;
    Weight = 35;
    Temperature = 293.15f;
    HeatConduct = 29;
    Description = "Gel. A liquid with variable viscosity and heat conductivity.";
    Properties = ELEM_LIQUID | ELEM_NEUTRONS_SWAP | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_GEL::Step;
    DrawFunc = &Element_GEL::Draw;
    IconFunc = nullptr;
}

namespace
{
constexpr int kGelFull = 100;

void AbsorbOrShare(Simulation* sim, Particle& gel, int neighbour, int type, int nx, int ny, int viscosity)
{
    Particle& other = sim->particles[neighbour];
    switch (type)
    {
    case PT_SPNG:
        // Sponge keeps its water in life, and one unit moves per visit: gel 10 beside sponge 40
        // becomes 11 and 39, gel 40 beside sponge 10 becomes 39 and 11.
        if (gel.tmp < kGelFull && gel.tmp <= other.life)
        {
            other.life--;
            gel.tmp++;
        }
        else if (static_cast<int64_t>(other.life) + 1 < gel.tmp)
        {
            other.life++;
            gel.tmp--;
        }
        break;
    case PT_GEL:
        // Only a gap of two or more moves a unit: 5 and 3 become 4 and 4, while 5 and 4 stay put
        // instead of passing the odd unit back and forth.
        if (static_cast<int64_t>(other.tmp) + 1 < gel.tmp)
        {
            other.tmp++;
            gel.tmp--;
        }
        break;
    default:
        step::SoakUpNeighbour(sim, neighbour, type, nx, ny, gel.tmp, kGelFull, viscosity);
        break;
    }
}

// Gel that is not full pulls itself towards what it touches, and pulls powders and goo towards itself.
void Pull(Simulation* sim, Particle& gel, int x, int y, const Particle& other, int neighbour, int type,
          int rx, int ry)
{
    // From the gel's own pixel (the one the step is handed) to the neighbour's position: fields in
    // stored saves pull as they always have.
    const float lx = static_cast<float>(x) - other.x;
    const float ly = static_cast<float>(y) - other.y;
    const float h = lx * lx + ly * ly;
    // This cut-off also keeps the divisor below, 2h - 0.5, above 2.5.
    if (h <= 1.5f)
    {
        return;
    }
    const Element& element = sim->elements[type];
    // Anything that falls or flows, gel excepted, is pulled only from the inner ring; gel and
    // unmoving solids count across the whole two-pixel scan.
    if (type != PT_GEL && element.Falldown != 0 && !(std::abs(rx) < 2 && std::abs(ry) < 2))
    {
        return;
    }
    // The integer division makes this all or nothing: the multiplier is 5 for tmp 0 to 99 and 0 at
    // 100. With h = 2 and tmp 40, (1.5 / 3.5 - 0.5) * 5 is about -0.36; the negative sign turns
    // lx, which points away from the neighbour, into a pull towards it.
    float factor = ((h - 0.5f) / (h + (h - 0.5f)) - 0.5f) * static_cast<float>(5 - (gel.tmp / kGelFull) * 5);
    if (element.Properties & ELEM_LIQUID)
    {
        factor *= 0.1f;
    }
    gel.vx += lx * factor;
    gel.vy += ly * factor;
    if ((element.Properties & ELEM_POWDER) || type == PT_GOO)
    {
        Particle& pulled = sim->particles[neighbour];
        pulled.vx -= lx * factor;
        pulled.vy -= ly * factor;
    }
}
} // namespace

int Element_GEL::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                      int32_t (*particleMap)[kFieldWidth])
{
    Particle& gel = particles[index];
    gel.tmp = std::clamp(gel.tmp, 0, kGelFull);
    // Ranges from 500 when dry to 1500 when full, and stays fixed for the scan even as tmp
    // changes.
    const int viscosity = gel.tmp * 10 + 500;
    step::ScanNeighbours(x, y, 2, particleMap, true,
                         [&](int nx, int ny, int32_t entry)
                         {
                             const int neighbour = MapEntryIndex(entry);
                             const int type = MapEntryType(entry);
                             AbsorbOrShare(sim, gel, neighbour, type, nx, ny, viscosity);
                             Pull(sim, gel, x, y, particles[neighbour], neighbour, type, nx - x, ny - y);
                             return false;
                         });
    return 0;
}

int Element_GEL::Draw(RendererState*, const Particle* particle, int, int, int* pixelMode, int*, int* colourR,
                      int* colourG, int* colourB, int*, int*, int*, int*)
{
    // Full gel (100) comes out as 70, 71, 173. The 64-bit type keeps the products from
    // overflowing, since tmp is not clamped here.
    const int64_t held = particle->tmp;
    *colourR = step::ClampToInt(255 - held * 223 / 120);
    *colourG = step::ClampToInt(186 - held * 138 / 120);
    *colourB = step::ClampToInt(held * 208 / 120);
    *pixelMode |= PixelMode::Blur;
    return 0;
}
