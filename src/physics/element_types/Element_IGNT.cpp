/*
 * Runs a cord that waits for a flame and then burns for as long as its life lasts. A tmp of 0
 * means unlit and 1 means lit, and life is the fuel. An unlit cord only looks at its neighbours,
 * while a lit one throws an ember or a flame and spends one point of life per step.
 */
#include "physics/element_types/Element_IGNT.h"

#include "physics/Simulation.h"
#include "physics/element_types/StepHelpers.h"

#include "physics/tables/ElementIds.h"

Element_IGNT::Element_IGNT()
{
    InternalName = "DEFAULT_PT_IGNT";
    Name = "IGNC";
    Colour = 0xC0B050;
    MenuVisible = 0;
    MenuSection = 5;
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
    HeatConduct = 88;
    Description = "Ignition cord. Burns slowly with fire and sparks.";
    Properties = ELEM_SOLID | ELEM_NEUTRONS_SWAP | ELEM_DIES_AT_ZERO_LIFE | ELEM_EMBERS_SURVIVE;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 673.0f;
    HighTemperatureTransition = PT_FIRE;
    StepFunc = &Element_IGNT::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

int Element_IGNT::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*particleMap)[kFieldWidth])
{
    Particle& self = particles[index];
    if (self.tmp == 0)
    {
        // A neighbouring cord counts only while its life is exactly 1, the value a burning cord
        // passes just before it runs out. The fire therefore creeps along, each piece burning
        // nearly to its end before it lights the next.
        const bool lit =
            step::ScanNeighbours(x, y, 1, particleMap, true,
                                 [&](int, int, int32_t entry)
                                 {
                                     const int type = MapEntryType(entry);
                                     return type == PT_FIRE || type == PT_SPRK || type == PT_PLSM ||
                                            type == PT_LIGH ||
                                            (type == PT_IGNT && particles[MapEntryIndex(entry)].life == 1);
                                 });
        if (lit)
        {
            // Only the mark is set here, so the first ember or flame comes on a later step.
            self.tmp = 1;
        }
        return 0;
    }
    if (self.life <= 0)
    {
        return 0;
    }
    // Two throws in three are embers and the third is a flame, aimed at an offset of -1 to 1 on
    // each axis.
    const bool ember = Random() % 3 != 0;
    const int ry = Random() % 3 - 1;
    const int rx = Random() % 3 - 1;
    const int made = sim->CreateParticle(kCreateWherePossible, x + rx, y + ry, ember ? PT_EMBR : PT_FIRE, -1);
    // A negative index means that nothing was created, and it must not be used as a slot.
    if (ember && made >= 0)
    {
        Particle& spark = particles[made];
        spark.tmp = 0;
        spark.life = 30;
        spark.vx = static_cast<float>(Random() % 20 - 10);
        spark.vy = static_cast<float>(Random() % 20 - 10);
        // An ember starts about 127 K hotter than the cord: 422 from a cord at 295.15.
        spark.temp = ClampTemperature(self.temp + 126.850006f);
    }
    // Fuel is spent even when there was no room for the throw, so surrounding a cord does not make
    // it last longer.
    self.life--;
    return 0;
}
