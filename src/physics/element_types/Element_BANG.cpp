/*
 * Runs TNT as a small state machine kept in the tmp field. Step moves each particle from idle to
 * lit, spreading and exploding, one stage per call, and the lit stage floods the connected body so
 * that it goes off nearly together. LightOrFreeze handles the idle stage and Explode the last one.
 * Both can replace or remove the particle, which Step reports by returning 1.
 */
#include "physics/element_types/Element_BANG.h"

#include "physics/Simulation.h"
#include "physics/element_types/StepHelpers.h"
#include "physics/painting/FieldDescriptor.h"
#include "physics/tables/ElementIds.h"

#include <cstddef>

Element_BANG::Element_BANG()
{
    InternalName = "DEFAULT_PT_BANG";
    Name = "TNT";
    Colour = 0xC05050;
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
    Description = "TNT, explodes all at once.";
    Properties = ELEM_SOLID | ELEM_NEUTRONS_SWAP;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_BANG::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

namespace
{
enum TntState
{
    kIdle = 0,
    kLit = 1,
    kSpreading = 2,
    kExploding = 3,
};

// Idle TNT lights by heat or from a flame beside it; LN2 beside it freezes it into C-5 instead, which
// the step reports with true.
bool LightOrFreeze(Simulation* sim, int index, int x, int y, int32_t (*particleMap)[kFieldWidth])
{
    Particle& self = sim->particles[index];
    // Heat is tested first, so TNT at 673 K or more lights without looking at its neighbours and
    // cannot be frozen in that step.
    if (self.temp >= 673.0f)
    {
        self.tmp = kLit;
        return false;
    }
    return step::ScanNeighbours(x, y, 1, particleMap, true,
                                [&](int, int, int32_t entry)
                                {
                                    const int type = MapEntryType(entry);
                                    if (type == PT_FIRE || type == PT_SPRK || type == PT_PLSM ||
                                        type == PT_LIGH)
                                    {
                                        // The scan goes on after lighting, so LNTG found later in
                                        // the same scan still freezes the particle.
                                        self.tmp = kLit;
                                        return false;
                                    }
                                    if (type != PT_LNTG)
                                    {
                                        return false;
                                    }
                                    step::Recreate(sim, index, x, y, PT_C5);
                                    // The coolant is used up: one LNTG particle freezes one TNT
                                    // particle.
                                    sim->RemoveParticle(MapEntryIndex(entry));
                                    return true;
                                });
}

// Replaces one particle by its blast product. Out of 45 on average, 28 vanish, 2 become embers,
// and 15 split evenly between fire and smoke.
void Explode(Simulation* sim, int index, int x, int y)
{
    Particle& self = sim->particles[index];
    // Saved before the particle is re-made, since the product's heat is worked out from the TNT's
    // own temperature.
    const float temperature = self.temp;
    step::CellPressure(sim, x, y) += 0.5f;
    // The stage is cleared before the type changes, so it is not left behind in tmp for the
    // product.
    self.tmp = kIdle;
    if (Random() % 3 != 0)
    {
        if (Random() % 15 != 0)
        {
            sim->RemoveParticle(index);
        }
        else if (step::Recreate(sim, index, x, y, PT_EMBR))
        {
            self.tmp = 0;
            self.life = 50;
            // TNT at 673 K gives 673 - 273.15 + 3333 = 3732.85 before clamping.
            self.temp = ClampTemperature(temperature - 273.15f + 3333.0f);
            // Each velocity component is a whole number from -10 to 9.
            self.vx = static_cast<float>(Random() % 20 - 10);
            self.vy = static_cast<float>(Random() % 20 - 10);
        }
        return;
    }
    if ((Random() & 1) == 0)
    {
        step::Recreate(sim, index, x, y, PT_FIRE);
    }
    else if (step::Recreate(sim, index, x, y, PT_SMKE))
    {
        self.life = Random() % 50 + 500;
    }
    // Type 0 means no particle is left in the slot, so it is not heated. Otherwise TNT at 673 K
    // yields fire or smoke at 2898.85 before clamping.
    if (self.type != 0)
    {
        self.temp = ClampTemperature(temperature - 273.15f + 2499.0f);
    }
}
} // namespace

int Element_BANG::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*particleMap)[kFieldWidth])
{
    Particle& self = particles[index];
    switch (self.tmp)
    {
    case kIdle:
        return LightOrFreeze(sim, index, x, y, particleMap) ? 1 : 0;
    case kLit:
        // The fill starts from whatever the map shows at this cell, so it runs only when that is
        // this very particle.
        if (particleMap[y][x] != 0 && MapEntryIndex(particleMap[y][x]) == index)
        {
            // The field is addressed by its byte offset, so the descriptor passed here must match
            // the type of tmp.
            sim->FillProperty(x, y, offsetof(Particle, tmp), kSpreading, FieldSignedInteger);
        }
        // Set directly as well, so a particle that is not the one in the map still moves on.
        self.tmp = kSpreading;
        return 0;
    // This extra stage delays the blast by one call, giving the flood time to reach the body
    // before parts of it disappear.
    case kSpreading:
        self.tmp = kExploding;
        return 0;
    // Any tmp value other than the three above explodes, not just kExploding.
    default:
        Explode(sim, index, x, y);
        return 1;
    }
}
