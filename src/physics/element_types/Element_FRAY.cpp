/*
 * Turns each adjacent spark into a straight line of force leaving the emitter on the opposite
 * side. Temperature alone sets the strength and sign, and the velocities of the particles found
 * are changed directly. Nothing is stored between steps, so the force lasts only as long as a
 * spark is present.
 */
#include "physics/element_types/Element_FRAY.h"

#include "physics/element_types/Element_DRAY.h"
#include "physics/element_types/StepHelpers.h"

Element_FRAY::Element_FRAY()
{
    InternalName = "DEFAULT_PT_FRAY";
    Name = "FRAY";
    Colour = 0x00BBFF;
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
    Temperature = 293.15f;
    HeatConduct = 0;
    Description = "Force Emitter. Pushes or pulls objects based on its temperature. Use like ARAY.";
    Properties = ELEM_SOLID | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_FRAY::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

namespace
{
constexpr int kReach = 11;
} // namespace

int Element_FRAY::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*particleMap)[kFieldWidth])
{
    // Zero at 273.15. The default 293.15 gives 2.0, a push away from the emitter, while 263.15
    // gives -1.0, a pull towards it.
    const float push = (particles[index].temp - 273.15f) * 0.1f;
    step::ScanNeighbours(
        x, y, 1, particleMap, true,
        [&](int nx, int ny, int32_t entry)
        {
            if (MapEntryType(entry) != PT_SPRK)
            {
                return false;
            }
            // The direction points from the spark through the emitter: a spark at x - 1 gives rx =
            // 1 and acts on x + 1 to x + 11. A diagonal changes both velocity components by the
            // full push.
            const int rx = x - nx;
            const int ry = y - ny;
            for (int k = 1, px = x + rx, py = y + ry; k <= kReach && Element_DRAY::InGrid(px, py);
                 k++, px += rx, py += ry)
            {
                // The photon map is consulted only where the particle map is empty, so at most one
                // particle per cell is moved.
                const int32_t found = particleMap[py][px] != 0 ? particleMap[py][px] : sim->photonMap[py][px];
                if (found == 0 || (sim->elements[MapEntryType(found)].Properties & ELEM_SOLID))
                {
                    // Solids are skipped but do not end the line, so particles behind a wall are
                    // still moved.
                    continue;
                }
                Particle& pushed = particles[MapEntryIndex(found)];
                pushed.vx += static_cast<float>(rx) * push;
                pushed.vy += static_cast<float>(ry) * push;
            }
            return false;
        });
    return 0;
}
