/*
 * Describes a falling powder that melts to lava and takes part in two reactions with its
 * neighbours. The step leaves at once unless a reacting type is close by, then tries the goo
 * reaction, and only if that fails the surround recipe. The quick exit keeps large heaps of sand
 * cheap.
 */
#include "physics/element_types/Element_SAND.h"

#include "physics/Simulation.h"
#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"

namespace
{
// Goo needs dust beside the grain and the surround recipe a ring of exotic matter: without either around,
// the step draws nothing and changes nothing.
constexpr step::TypeSet kActsBeside =
    step::TypesWhere([](int type) { return type == PT_DUST || type == PT_EXOT; });
} // namespace

Element_SAND::Element_SAND()
{
    InternalName = "DEFAULT_PT_SAND";
    Name = "SAND";
    Colour = 0xFFD090;
    MenuVisible = 0;
    MenuSection = 8;
    Available = 1;
    Advection = 0.4f;
    AirDrag = 0.04f;
    AirLoss = 0.94f;
    Loss = 0.95f;
    Collision = -0.1f;
    Gravity = 0.3f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 1;
    Flammable = 0;
    Explosive = 0;
    Meltable = 5;
    Hardness = 1;
    Weight = 90;
    Temperature = 295.15f;
    HeatConduct = 150;
    Description = "Sand, Heavy particles. Melts into glass.";
    Properties = ELEM_POWDER;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 1973.0f;
    HighTemperatureTransition = PT_LAVA;
    StepFunc = &Element_SAND::Step;
    // This agrees with the early exit in Step: a grain with only sand around it finds neither dust
    // nor exotic matter and has nothing to do.
    StepIdleAmongOwnKind = true;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

int Element_SAND::Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                       Particle* particles, int32_t (*particleMap)[kFieldWidth])
{
    // A new reaction must have its trigger type added to kActsBeside, or this exit will skip it.
    // Water is left out because it does nothing here without dust.
    if (!step::SquareHoldsAny(x, y, particleMap, kActsBeside))
    {
        return 0;
    }
    // Index 0 can be a real particle, so -1 stands for not found.
    int lastWater = -1;
    int lastDust = -1;
    step::ScanNeighbours(x, y, 1, particleMap, true,
                         [&](int, int, int32_t entry)
                         {
                             if (MapEntryType(entry) == PT_WATR)
                             {
                                 lastWater = MapEntryIndex(entry);
                             }
                             else if (MapEntryType(entry) == PT_DUST)
                             {
                                 lastDust = MapEntryIndex(entry);
                             }
                             // The whole ring is scanned and later finds replace earlier ones, so
                             // with three waters and two dusts just the last of each is used up.
                             return false;
                         });
    if (lastWater >= 0 && lastDust >= 0)
    {
        step::Recreate(sim, index, x, y, PT_GOO);
        sim->RemoveParticle(lastDust);
        sim->RemoveParticle(lastWater);
        // The grain is goo by now, so the step must end before the surround recipe, which is meant
        // for sand.
        return 1;
    }
    return SurroundRecipe(sim, index, x, y, emptyNeighbours, otherNeighbours, particles, particleMap, PT_EXOT,
                          PT_116, 0);
}
