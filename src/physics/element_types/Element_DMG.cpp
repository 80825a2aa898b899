/*
 * Implements a falling powder that goes off on contact and damages everything around it once. Step
 * looks for a touching particle that is not inert, removes its own particle, then visits each
 * occupied pixel in a disc, pushing the particle and the air there, raising the pressure and
 * handing the particle to Break. Break prefers the element's own high-pressure transition and
 * falls back on a small table.
 */
#include "physics/element_types/Element_DMG.h"

#include "physics/Simulation.h"
#include "physics/element_types/StepHelpers.h"
#include "physics/particles/ParticlePixel.h"
#include "physics/tables/ElementIds.h"
#include "physics/tables/PixelMode.h"

#include <cmath>

Element_DMG::Element_DMG()
{
    InternalName = "DEFAULT_PT_DMG";
    Name = "DMG";
    Colour = 0x88FF88;
    MenuVisible = 0;
    MenuSection = 4;
    Available = 1;
    Advection = 0.0f;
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
    Description = "Generates damaging pressure and breaks any elements it hits.";
    Properties = ELEM_POWDER | ELEM_LIFE_COUNTDOWN | ELEM_DIES_AFTER_COUNTDOWN | ELEM_EMBERS_SURVIVE;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_DMG::Step;
    DrawFunc = &Element_DMG::Draw;
    IconFunc = nullptr;
}

namespace
{
// What DMG does not go off on.
bool Inert(int type)
{
    // DMG is listed so that a heap of it doesn't set itself off. The list only guards the trigger:
    // once something else starts a blast, these types are pushed and passed to Break like the
    // rest.
    return type == PT_CLNE || type == PT_DMND || type == PT_PCLN || type == PT_BCLN || type == PT_EMBR ||
           type == PT_DMG;
}

// Breaks particle target at (tx, ty) as pressure would, with the breakages that the pressure rules leave
// to code spelled out.
void Break(Simulation* sim, int target, int tx, int ty)
{
    struct Breakage
    {
        int from;
        int to;
    };
    static constexpr Breakage kBreakages[] = {
        {PT_BMTL, PT_BRMT}, {PT_GLAS, PT_BGLA}, {PT_COAL, PT_BCOL}, {PT_QRTZ, PT_PQRT}, {PT_TUNG, PT_BRMT},
    };
    Particle& hit = sim->particles[target];
    // A value outside the element table means there is no plain pressure transition, and only then
    // is the table of breakages consulted.
    const int transition = sim->elements[hit.type].HighPressureTransition;
    if (transition >= 0 && transition < kElementSlots)
    {
        sim->ChangeParticleType(target, tx, ty, transition);
        return;
    }
    for (const Breakage& breakage : kBreakages)
    {
        if (hit.type != breakage.from)
        {
            continue;
        }
        if (breakage.from == PT_TUNG)
        {
            // Set before the type changes, so TUNG is on record in ctype; BRMT made from BMTL gets
            // no such mark here.
            hit.ctype = PT_TUNG;
        }
        sim->ChangeParticleType(target, tx, ty, breakage.to);
        // Stops at the first match, since hit refers to the particle whose type has just been
        // changed.
        return;
    }
}
} // namespace

int Element_DMG::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                      int32_t (*particleMap)[kFieldWidth])
{
    constexpr int kReach = 25;
    constexpr float kPush = 7.0f;
    const bool touched = step::ScanNeighbours(
        x, y, 1, particleMap, true, [&](int, int, int32_t entry) { return !Inert(MapEntryType(entry)); });
    if (!touched)
    {
        return 0;
    }
    // The particle is gone from here on, so the blast works from x and y alone and index must not
    // be used again.
    sim->RemoveParticle(index);
    for (int ry = -kReach; ry <= kReach; ry++)
    {
        for (int rx = -kReach; rx <= kReach; rx++)
        {
            const int tx = x + rx;
            const int ty = y + ry;
            // The field test has to precede the map lookup, which would otherwise read outside the
            // array near an edge. Cutting the root to an int lets distances just under 26 through:
            // (25, 7) gives 25.96, cut to 25, and is hit, while (24, 10) gives exactly 26 and is
            // not.
            if ((rx == 0 && ry == 0) || !IsFieldPixel(tx, ty) ||
                static_cast<int>(std::sqrt(static_cast<float>(rx * rx + ry * ry))) > kReach ||
                particleMap[ty][tx] == 0)
            {
                continue;
            }
            const int target = MapEntryIndex(particleMap[ty][tx]);
            const float angle = std::atan2(static_cast<float>(ry), static_cast<float>(rx));
            const float pushX = kPush * std::cos(angle);
            const float pushY = kPush * std::sin(angle);
            // The push has the same strength at any distance, only its direction varies: an offset
            // of (3, 4) adds 4.2 to vx and 5.6 to vy.
            particles[target].vx += pushX;
            particles[target].vy += pushY;
            const int cellX = tx / kCellSize;
            const int cellY = ty / kCellSize;
            sim->airVelocityX[cellY][cellX] += pushX;
            sim->airVelocityY[cellY][cellX] += pushY;
            // Added once for each occupied pixel, so a cell full of particles gains more pressure
            // than a sparse one.
            sim->pressure[cellY][cellX] += 1.0f;
            Break(sim, target, tx, ty);
        }
    }
    return 1;
}

int Element_DMG::Draw(RendererState*, const Particle*, int, int, int* pixelMode, int*, int*, int*, int*, int*,
                      int*, int*, int*)
{
    *pixelMode |= PixelMode::Flare;
    return 1;
}
