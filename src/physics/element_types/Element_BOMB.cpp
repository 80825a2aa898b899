/*
 * Sets up a falling explosive powder and decides each step whether it changes, goes off or stays.
 * Step tries the surround recipe first and then looks at the adjacent pixels: NITR turns the bomb
 * into DEST, while other contact leads to Blast. Blast works in two passes that must keep their
 * order, since the second fills only pixels that are still empty after the first. The bomb itself
 * is removed last, by index.
 */
#include "physics/element_types/Element_BOMB.h"

#include "physics/Simulation.h"
#include "physics/element_types/StepHelpers.h"
#include "physics/particles/ParticlePixel.h"
#include "physics/tables/ElementIds.h"
#include "physics/tables/PixelMode.h"

Element_BOMB::Element_BOMB()
{
    InternalName = "DEFAULT_PT_BOMB";
    Name = "BOMB";
    Colour = 0xFFF288;
    MenuVisible = 0;
    MenuSection = 5;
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
    Description = "Bomb. Explodes and destroys all surrounding particles when it touches something.";
    Properties = ELEM_POWDER | ELEM_LIFE_COUNTDOWN | ELEM_DIES_AFTER_COUNTDOWN | ELEM_EMBERS_SURVIVE;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_BOMB::Step;
    DrawFunc = &Element_BOMB::Draw;
    IconFunc = nullptr;
}

namespace
{
// What a bomb neither reacts to nor destroys.
bool ResistsBlast(int type)
{
    return type == PT_CLNE || type == PT_DMND || type == PT_PCLN || type == PT_BCLN || type == PT_VIBR;
}

// Clears a disc of radius 8 around (x, y), but for what resists the blast, and fills it with still,
// white-hot embers, then throws embers into the empty pixels of a disc of radius 9.
void Blast(Simulation* sim, int x, int y)
{
    // The disc includes its rim: offset (8, 0) gives exactly 1 and passes, (5, 6) gives 61/64 and
    // passes, (6, 6) gives 72/64 and is skipped. Empty pixels inside it are filled too, since only
    // resistant types are passed over.
    for (int dy = -8; dy <= 8; dy++)
    {
        for (int dx = -8; dx <= 8; dx++)
        {
            const int nx = x + dx;
            const int ny = y + dy;
            if (dx * dx / 64.0f + dy * dy / 64.0f > 1.0f || !IsFieldPixel(nx, ny) ||
                ResistsBlast(MapEntryType(sim->particleMap[ny][nx])))
            {
                continue;
            }
            sim->RemoveParticleAt(nx, ny);
            // Added once per cleared pixel, so an air cell gains 0.1 for each of its pixels inside
            // the disc and the push is strongest where the disc covers whole cells.
            step::CellPressure(sim, nx, ny) += 0.1f;
            const int ember = step::CreateHot(sim, nx, ny, PT_EMBR, kMaxTemperature);
            // A negative index means no ember was created, and there is then no particle to write
            // to.
            if (ember >= 0)
            {
                sim->particles[ember].tmp = 2;
                sim->particles[ember].life = 2;
            }
        }
    }
    // The factor is 1/81, the inverse square of radius 9: offset (9, 0) passes and (9, 1), with
    // 82/81, does not. Pixels holding embers from the first pass or resistant material are
    // occupied, so the sparks mostly start on the outer ring.
    for (int dy = -9; dy <= 9; dy++)
    {
        for (int dx = -9; dx <= 9; dx++)
        {
            const int nx = x + dx;
            const int ny = y + dy;
            if ((dx * dx + dy * dy) * 0.012345679f > 1.0f || !IsFieldPixel(nx, ny) ||
                sim->particleMap[ny][nx] != 0)
            {
                continue;
            }
            const int ember = step::CreateHot(sim, nx, ny, PT_EMBR, kMaxTemperature);
            if (ember >= 0)
            {
                Particle& spark = sim->particles[ember];
                spark.tmp = 0;
                spark.life = 50;
                // Each velocity component falls between -20 and 19, and the life of 50 against 2
                // for the still embers lets the sparks outlast the flash.
                spark.vx = static_cast<float>(Random() % 40 - 20);
                spark.vy = static_cast<float>(Random() % 40 - 20);
            }
        }
    }
}
} // namespace

int Element_BOMB::Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                       Particle* particles, int32_t (*particleMap)[kFieldWidth])
{
    // A completed recipe has already changed this particle, so the step ends before the contact
    // test could treat it as a bomb.
    if (SurroundRecipe(sim, index, x, y, emptyNeighbours, otherNeighbours, particles, particleMap, PT_GPMP,
                       PT_GBMB, 0))
    {
        return 1;
    }
    bool madeDest = false;
    const bool touched =
        step::ScanNeighbours(x, y, 1, particleMap, true,
                             [&](int, int, int32_t entry)
                             {
                                 const int type = MapEntryType(entry);
                                 if (type == PT_NITR)
                                 {
                                     step::Recreate(sim, index, x, y, PT_DEST);
                                     sim->RemoveParticle(MapEntryIndex(entry));
                                     // Tells the code after the scan that the contact was a
                                     // conversion, which must skip both the blast and the removal
                                     // of this particle.
                                     madeDest = true;
                                     return true;
                                 }
                                 return !ResistsBlast(type) && type != PT_BOMB && type != PT_EMBR;
                             });
    if (!touched)
    {
        return 0;
    }
    if (!madeDest)
    {
        // Taking the bomb off the map first makes its own pixel look empty to Blast, which can
        // then put an ember there. The bomb's slot stays occupied until RemoveParticle below, so
        // no ember can take that index and be deleted in its place.
        particleMap[y][x] = 0;
        Blast(sim, x, y);
        sim->RemoveParticle(index);
    }
    return 1;
}

int Element_BOMB::Draw(RendererState*, const Particle*, int, int, int* pixelMode, int*, int*, int*, int*,
                       int*, int*, int*, int*)
{
    *pixelMode |= PixelMode::Flare;
    return 1;
}
