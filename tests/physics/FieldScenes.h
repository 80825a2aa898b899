#pragma once

#include "physics/Simulation.h"
#include "physics/tables/ElementIds.h"

#include <cstdlib>

// Whole-field scenes shared by the tests and the benchmarks. Each fills its part of the interior
// (x 4..607, y 4..379) with forced placement, the way the test fixture places particles.
namespace field_scenes
{
constexpr int kLeft = kFieldMargin;
constexpr int kRight = kFieldWidth - kFieldMargin - 1;
constexpr int kTop = kFieldMargin;
constexpr int kBottom = kFieldHeight - kFieldMargin - 1;

inline void Fill(Simulation& sim, int type, int left, int top, int right, int bottom)
{
    for (int y = top; y <= bottom; y++)
    {
        for (int x = left; x <= right; x++)
        {
            sim.CreateParticle(-3, x, y, type, -1);
        }
    }
}

// Sand over the whole interior in a box of solid edges, so that nothing can move.
inline void SettledSand(Simulation& sim)
{
    sim.ApplyEdgeMode(1);
    Fill(sim, PT_SAND, kLeft, kTop, kRight, kBottom);
}

// Sand on the left, water on the right, over the upper three quarters of the interior: all of it falls.
inline void FallingSandAndWater(Simulation& sim)
{
    sim.ApplyEdgeMode(1);
    const int middle = (kLeft + kRight) / 2;
    const int floor = kTop + (kBottom - kTop) * 3 / 4;
    Fill(sim, PT_SAND, kLeft, kTop, middle, floor);
    Fill(sim, PT_WATR, middle + 1, kTop, kRight, floor);
}

// Sand over the upper half of the interior and water under it, in a box of solid edges: the sand sinks
// through the water.
inline void SandOverWater(Simulation& sim)
{
    sim.ApplyEdgeMode(1);
    const int middle = (kTop + kBottom) / 2;
    Fill(sim, PT_SAND, kLeft, kTop, kRight, middle);
    Fill(sim, PT_WATR, kLeft, middle + 1, kRight, kBottom);
}

// The built element families side by side in a box of solid edges, each in a third of the interior
// under a quarter left free: fire over wood, lava over water, acid over metal.
inline void MixedFamilies(Simulation& sim)
{
    sim.ApplyEdgeMode(1);
    const int third = (kRight - kLeft + 1) / 3;
    const int firstEnd = kLeft + third - 1;
    const int secondEnd = firstEnd + third;
    const int quarter = kTop + (kBottom - kTop) / 4;
    const int middle = (kTop + kBottom) / 2;
    Fill(sim, PT_FIRE, kLeft, quarter, firstEnd, quarter + 3);
    Fill(sim, PT_WOOD, kLeft, quarter + 4, firstEnd, kBottom);
    Fill(sim, PT_LAVA, firstEnd + 1, quarter, secondEnd, middle);
    Fill(sim, PT_WATR, firstEnd + 1, middle + 1, secondEnd, kBottom);
    Fill(sim, PT_ACID, secondEnd + 1, quarter, kRight, middle);
    Fill(sim, PT_METL, secondEnd + 1, middle + 1, kRight, kBottom);
}

// Alive cells of the classic rule on a third of the interior's pixels, chosen by Random(), in a box of
// solid edges.
inline void RandomLife(Simulation& sim)
{
    sim.ApplyEdgeMode(1);
    for (int y = kTop; y <= kBottom; y++)
    {
        for (int x = kLeft; x <= kRight; x++)
        {
            if (Random() % 3 == 0)
            {
                int index = sim.CreateParticle(-3, x, y, PT_LIFE, 0);
                if (index >= 0)
                {
                    sim.particles[index].ctype = 0;
                    sim.particles[index].tmp = 1;
                }
            }
        }
    }
}

// Half the interior in LIFE cells of all 24 rules at random, some in the middle of fading, and one in
// fifty of a rule that does not exist: neighbourhoods where several rules meet, compete for births and
// are counted by cells that are removed.
inline void MixedRuleLife(Simulation& sim)
{
    sim.ApplyEdgeMode(1);
    for (int y = kTop; y <= kBottom; y++)
    {
        for (int x = kLeft; x <= kRight; x++)
        {
            if (Random() % 2 == 0)
            {
                int index = sim.CreateParticle(-3, x, y, PT_LIFE, 0);
                if (index >= 0)
                {
                    sim.particles[index].ctype =
                        Random() % 50 == 0 ? kLifeRuleCount : Random() % kLifeRuleCount;
                    sim.particles[index].tmp = Random() % 4;
                }
            }
        }
    }
}

// Rows of PSCN sparks over the middle of the field, each beside an idle EMP above it: 1,000 sparks of
// life 5, which trigger the 1,000 EMP in the pass of their second frame.
inline void SparksBesideEmp(Simulation& sim)
{
    constexpr int kSparks = 1000;
    constexpr int kPerRow = 100;
    for (int i = 0; i < kSparks; i++)
    {
        const int x = 200 + i % kPerRow * 2;
        const int y = 100 + i / kPerRow * 4;
        sim.CreateParticle(-3, x, y - 1, PT_EMP, -1);
        const int spark = sim.CreateParticle(-3, x, y, PT_PSCN, -1);
        sim.CreateParticle(-3, x + 1, y, PT_METL, -1);
        sim.ChangeParticleType(spark, x, y, PT_SPRK);
        sim.particles[spark].ctype = PT_PSCN;
        sim.particles[spark].life = 5;
    }
}

// A block of side detectors watching for sand at their largest range, with sand all around it.
inline void DetectorsAtLargestRange(Simulation& sim, int side)
{
    sim.ApplyEdgeMode(1);
    const int left = (kLeft + kRight - side) / 2;
    const int top = (kTop + kBottom - side) / 2;
    Fill(sim, PT_SAND, left - 30, top - 30, left + side + 30, top + side + 30);
    for (int y = top; y < top + side; y++)
    {
        for (int x = left; x < left + side; x++)
        {
            sim.RemoveParticleAt(x, y);
            const int detector = sim.CreateParticle(-3, x, y, PT_DTEC, -1);
            sim.particles[detector].ctype = PT_SAND;
            sim.particles[detector].tmp2 = 25;
        }
    }
}
} // namespace field_scenes
