/*
 * Makes an unseen gas that shuffles the particles around it by trading pixels with them. Step
 * first handles the charged state, marked by a tmp2 above 2000, and then tries one swap through
 * SwapWithNeighbour. A swap has to update both the particle coordinates and the particle map,
 * since the two describe the same positions. It also lengthens the warp's life, which otherwise
 * counts down to its death.
 */
#include "physics/element_types/Element_WARP.h"

#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"
#include "physics/tables/PixelMode.h"

#include <cstdlib>

Element_WARP::Element_WARP()
{
    InternalName = "DEFAULT_PT_WARP";
    Name = "WARP";
    Colour = 0x101010;
    MenuVisible = 0;
    MenuSection = 10;
    Available = 1;
    Advection = 0.8f;
    AirDrag = -0.0f;
    AirLoss = 0.9f;
    Loss = 0.7f;
    Collision = -0.1f;
    Gravity = 0.0f;
    Diffusion = 3.0f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 30;
    Weight = 1;
    Temperature = 295.15f;
    HeatConduct = 100;
    Description = "Displaces other elements.";
    Properties = ELEM_GAS | ELEM_LIFE_COUNTDOWN | ELEM_DIES_AT_ZERO_LIFE;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_WARP::Step;
    DrawFunc = &Element_WARP::Draw;
    IconFunc = nullptr;
}

namespace
{
// What warp never trades places with: clones, diamond, stick figures and other warp.
bool StaysPut(int type)
{
    // Warp is on the list because trading one warp for another would move nothing and still
    // lengthen the life of the one that swapped.
    switch (type)
    {
    case PT_CLNE:
    case PT_DMND:
    case PT_STKM:
    case PT_PCLN:
    case PT_BCLN:
    case PT_WARP:
    case PT_STKM2:
        return true;
    default:
        return false;
    }
}

// Picks a random cell of the surrounding 3x3 square up to five times and swaps with the first one
// that qualifies. Landing on the centre, an empty cell or a fixed type uses up an attempt, so a
// step may end without a swap.
void SwapWithNeighbour(Simulation* sim, int index, int x, int y)
{
    Particle* particles = sim->particles;
    int32_t(*particleMap)[kFieldWidth] = sim->particleMap;
    for (int attempt = 0; attempt < 5; attempt++)
    {
        const int r1 = Random();
        const int r2 = Random();
        const int nx = x + r1 % 3 - 1;
        const int ny = y + r2 % 3 - 1;
        if (nx == x && ny == y)
        {
            continue;
        }
        const int32_t entry = particleMap[ny][nx];
        if (entry == 0 || StaysPut(MapEntryType(entry)))
        {
            continue;
        }
        // Two particles can share a pixel while the map names one of them. If the map names
        // another here, writing the swap would misplace that one, and further attempts could not
        // change this, so the search ends.
        const int32_t own = particleMap[y][x];
        // Only a warp that its pixel names can trade that pixel away.
        if (MapEntryIndex(own) != index || MapEntryType(own) != PT_WARP)
        {
            return;
        }
        Particle& warp = particles[index];
        Particle& other = particles[MapEntryIndex(entry)];
        warp.x = other.x;
        warp.y = other.y;
        other.x = static_cast<float>(x);
        other.y = static_cast<float>(y);
        other.vx = static_cast<float>(Random() % 4) - 1.5f;
        other.vy = static_cast<float>(Random() % 4) - 2.0f;
        // Each swap buys four more steps of countdown, for example from 70 to 74. The sum is made
        // in 64 bits and clamped so that a life near the integer limit cannot wrap to a negative
        // value.
        warp.life = step::ClampToInt(static_cast<int64_t>(warp.life) + 4);
        particleMap[y][x] = entry;
        particleMap[ny][nx] = own;
        return;
    }
}
} // namespace

int Element_WARP::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*)[kFieldWidth])
{
    Particle& warp = particles[index];
    // This runs before the swap, while x and y are still the warp's own pixel; afterwards they may
    // belong to the displaced neighbour.
    if (warp.tmp2 > 2000)
    {
        // As hot as a particle may be.
        warp.temp = kMaxTemperature;
        step::CellPressure(sim, x, y) += static_cast<float>(warp.tmp2 / 5000);
        if (step::OneIn(50))
        {
            sim->CreateParticle(kCreateForced, x, y, PT_ELEC, -1);
        }
    }
    SwapWithNeighbour(sim, index, x, y);
    return 0;
}

int Element_WARP::Draw(RendererState*, const Particle*, int, int, int* pixelMode, int* colourA, int* colourR,
                       int* colourG, int* colourB, int*, int*, int*, int*)
{
    *colourA = *colourR = *colourG = *colourB = 0;
    *pixelMode &= ~PixelMode::PlainKinds;
    return 0;
}
