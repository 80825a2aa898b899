/*
 * Describes a conducting gas whose step has two reactions: fusion into CO2 under great heat and
 * pressure, and a change into ANAR on contact with dust. Fusion takes the particle's heat over
 * into the new CO2 and raises the pressure of the air cell, which is the same value that the next
 * fusion test in that cell reads.
 */
#include "physics/element_types/Element_NBLE.h"

#include "physics/element_types/StepHelpers.h"

Element_NBLE::Element_NBLE()
{
    InternalName = "DEFAULT_PT_NBLE";
    Name = "NBLE";
    Colour = 0xEB4917;
    MenuVisible = 0;
    MenuSection = 6;
    Available = 1;
    Advection = 1.0f;
    AirDrag = 0.01f;
    AirLoss = 0.99f;
    Loss = 0.3f;
    Collision = -0.1f;
    Gravity = 0.0f;
    Diffusion = 0.75f;
    HotAir = 0.001f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 1;
    Weight = 1;
    Temperature = 297.15f;
    HeatConduct = 106;
    Description = "Noble Gas. Diffuses and conductive. Ionizes into plasma when introduced to electricity.";
    Properties = ELEM_GAS | ELEM_CONDUCTOR | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_NBLE::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

namespace
{
// The wavelengths of the light that noble gas fusion gives off.
constexpr int kFusionLight = 0xF800000;

void Fuse(Simulation* sim, int index, int x, int y)
{
    // Read before the remake, because the slot then holds a fresh CO2 particle with its own
    // temperature.
    const float temperature = sim->particles[index].temp;
    const bool remade = step::Recreate(sim, index, x, y, PT_CO2);
    step::EmitFusionProducts(sim, x, y, PT_NBLE, temperature, 25, kFusionLight);
    // Adds 1750 to 2249 degrees: gas at 6000 K with a draw of 250 gives CO2 at 8000 K. The number
    // is drawn even if the remake failed, but is applied only to a remade particle.
    const float heat = static_cast<float>(1750 + Random() % 500);
    if (remade)
    {
        sim->particles[index].temp = ClampTemperature(temperature + heat);
    }
    step::CellPressure(sim, x, y) += 50.0f;
}
} // namespace

int Element_NBLE::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*particleMap)[kFieldWidth])
{
    Particle& self = particles[index];
    // Both limits must be exceeded, not just met. The tmp bit is set on each such frame, while the
    // fusion itself has a one in five chance.
    if (self.temp > 5273.15f && step::CellPressure(sim, x, y) > 100.0f)
    {
        self.tmp |= 1;
        if (Random() % 5 == 0)
        {
            Fuse(sim, index, x, y);
        }
    }
    // Stays at -1 when no dust is found. The scan only records the index and stops at the first
    // dust, leaving the changes until it is over.
    int dustIndex = -1;
    step::ScanNeighbours(x, y, 1, particleMap, true,
                         [&](int, int, int32_t entry)
                         {
                             if (MapEntryType(entry) != PT_DUST)
                             {
                                 return false;
                             }
                             dustIndex = MapEntryIndex(entry);
                             return true;
                         });
    if (dustIndex < 0)
    {
        return 0;
    }
    // The gas becomes ANAR in its own slot and one dust particle is used up, so 1 is returned for
    // the changed slot.
    sim->CreateParticle(index, x, y, PT_ANAR, -1);
    sim->RemoveParticle(dustIndex);
    return 1;
}
