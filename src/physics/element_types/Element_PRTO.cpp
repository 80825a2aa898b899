/*
 * Empties the portal store that PRTI fills, putting stored particles onto the free pixels around
 * the portal. Step derives the channel with PRTI's own function, so both ends meet in the same
 * part of the store when their temperatures fall in the same channel. For an empty neighbour it
 * looks for one stored particle, and LetOut recreates it on the field and clears its slot; a spark
 * is spread around the portal instead. The swirl runs through PRTI's code and differs in the
 * turning function.
 */
#include "physics/element_types/Element_PRTO.h"

#include "physics/element_types/Element_PRTI.h"
#include "physics/element_types/StepHelpers.h"
#include "physics/tables/PixelMode.h"

Element_PRTO::Element_PRTO()
{
    InternalName = "DEFAULT_PT_PRTO";
    Name = "PRTO";
    Colour = 0x0020EB;
    MenuVisible = 0;
    MenuSection = 11;
    Available = 1;
    Advection = 0.0f;
    AirDrag = -0.0f;
    AirLoss = 0.9f;
    Loss = 0.0f;
    Collision = 0.0f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = 0.005f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 0;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 0;
    Description =
        "Portal OUT. Particles come out here. Also has temperature dependent channels. (same as WIFI)";
    Properties = ELEM_SOLID;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_PRTO::Step;
    DrawFunc = &Element_PRTO::Draw;
    IconFunc = nullptr;
}

namespace
{
// The pixels a stored spark comes out on.
constexpr int kSparkPlaces[8][2] = {{1, 0}, {1, 1}, {1, -1}, {0, -1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};

// The reverse of TurnInwards: a grows by 16 to at most 254, so it stays within a byte. From 0 it
// climbs to 240 and then restarts at 0 with a random b.
void TurnOutwards(int& a, int& b)
{
    if (a > 238)
    {
        a = 0;
        b = Random() % 255;
    }
    else
    {
        a += 16;
        b = (b + 1) % 255;
    }
}

// Lets one stored particle out at (nx, ny). Returns whether it came out.
bool LetOut(Simulation* sim, Particle& stored, int nx, int ny)
{
    // A figure or fighter gave up its record when the portal took it in; creation gives it one again,
    // which a fighter keeps (its old one may belong to another fighter by now).
    const int made = step::CreateWhereFree(sim, nx, ny, stored.type, -1);
    // On failure the slot is left untouched, so the particle waits for another pixel or a later
    // step.
    if (made < 0)
    {
        return false;
    }
    Particle& out = sim->particles[made];
    const float vx = out.vx;
    const float vy = out.vy;
    const int createdRecord = out.tmp;
    // The copy overwrites the whole new particle, which is why its velocity and tmp were saved
    // above.
    out = stored;
    if (stored.type == PT_FIGH)
    {
        out.tmp = createdRecord;
    }
    // A particle stored at rest takes the velocity that creation gave the new one.
    if (stored.vx == 0.0f && stored.vy == 0.0f)
    {
        out.vx = vx;
        out.vy = vy;
    }
    out.x = static_cast<float>(nx);
    out.y = static_cast<float>(ny);
    // Cleared last, since stored refers to the slot itself; PRTI can then fill it again.
    stored = Particle{};
    return true;
}
} // namespace

int Element_PRTO::Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                       Particle* particles, int32_t (*particleMap)[kFieldWidth])
{
    Particle& self = particles[index];
    const int channel = Element_PRTI::Channel(self.temp);
    self.tmp = channel;
    bool busy = false;
    for (int i = 0; i < kPortalDirections; i++)
    {
        const int nx = x + sim->portalDx[i];
        const int ny = y + sim->portalDy[i];
        if (particleMap[ny][nx] != 0)
        {
            continue;
        }
        // A free neighbour is enough to keep the swirl turning, whether or not anything is stored.
        busy = true;
        for (int j = 0; j < kPortalSlots; j++)
        {
            // Drawn anew for each j, so one neighbour can look into several directions of the
            // store. With a non-negative Random the result is i + 3 to i + 5, wrapped round the
            // number of directions.
            const int d = (i + Random() % 3 + 3) % kPortalDirections;
            Particle& stored = sim->portalStore[channel][d][j];
            if (stored.type == PT_SPRK)
            {
                // Sparks go to the eight pixels round the portal itself, not to (nx, ny). The slot
                // is cleared afterwards whether or not a spark could be made.
                for (const auto& place : kSparkPlaces)
                {
                    sim->CreateParticle(kCreateWherePossible, x + place[0], y + place[1], PT_SPRK, -1);
                }
                stored = Particle{};
                break;
            }
            if (stored.type != 0 && LetOut(sim, stored, nx, ny))
            {
                break;
            }
        }
    }
    Element_PRTI::Swirl(self, busy, &TurnOutwards);
    return SurroundRecipe(sim, index, x, y, emptyNeighbours, otherNeighbours, particles, particleMap, PT_ETRD,
                          PT_NWHL, 0);
}

int Element_PRTO::Draw(RendererState*, const Particle*, int, int, int* pixelMode, int*, int*, int*, int*,
                       int* fireA, int* fireR, int* fireG, int* fireB)
{
    *fireA = 8;
    *fireR = 0;
    *fireG = 0;
    *fireB = 255;
    *pixelMode = (*pixelMode & ~0xFFF) | PixelMode::Additive | PixelMode::DebugLines | PixelMode::GravityOut;
    return 1;
}
