/*
 * Gives wood a memory of its hottest moment and lets it char, turn to coal or ignite beside
 * gunpowder. Step stores the peak temperature in tmp, and Draw uses the higher of that and the
 * present temperature, so scorched wood stays dark after cooling. Coal is tried before the
 * gunpowder scan, which therefore has to check that the particle is still wood.
 */
#include "physics/element_types/Element_WOOD.h"

#include "physics/Simulation.h"
#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"

#include "platform/MathHelpers.h"

#include <algorithm>

Element_WOOD::Element_WOOD()
{
    InternalName = "DEFAULT_PT_WOOD";
    Name = "WOOD";
    Colour = 0xC0A040;
    MenuVisible = 0;
    MenuSection = 9;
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
    Flammable = 20;
    Explosive = 0;
    Meltable = 0;
    Hardness = 15;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 164;
    Description = "Wood, flammable.";
    Properties = ELEM_SOLID | ELEM_NEUTRONS_SWAP;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 873.0f;
    HighTemperatureTransition = PT_FIRE;
    StepFunc = &Element_WOOD::Step;
    DrawFunc = &Element_WOOD::Draw;
    IconFunc = nullptr;
}

int Element_WOOD::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*particleMap)[kFieldWidth])
{
    Particle& wood = particles[index];
    // The record can only rise, and the fraction is dropped: a peak of 620.8 is kept as 620. Below
    // 450 nothing is stored, so mild warmth leaves no lasting mark.
    if (wood.temp > 450.0f && wood.temp > static_cast<float>(wood.tmp))
    {
        wood.tmp = static_cast<int>(wood.temp);
    }
    // The choice hangs on the slot number, not on a roll, so a given particle gets the same answer
    // on every step. Slots 0, 10 and 20 can become coal, while the others stay wood until they
    // turn to fire at 873.
    if (wood.temp > 800.0f && index % 10 == 0)
    {
        step::Recreate(sim, index, x, y, PT_COAL);
    }
    const bool ignited = step::ScanNeighbours(x, y, 1, particleMap, true,
                                              [&](int, int, int32_t entry)
                                              {
                                                  // The type is read again through the reference
                                                  // because the coal branch may have replaced this
                                                  // particle in the same step.
                                                  if (MapEntryType(entry) != PT_GUNP || wood.type != PT_WOOD)
                                                  {
                                                      return false;
                                                  }
                                                  step::Recreate(sim, index, x, y, PT_IGNT);
                                                  sim->RemoveParticle(MapEntryIndex(entry));
                                                  return true;
                                              });
    return ignited ? 1 : 0;
}

int Element_WOOD::Draw(RendererState*, const Particle* particle, int, int, int*, int*, int* colourR,
                       int* colourG, int* colourB, int*, int*, int*, int*)
{
    // Wood with a recorded peak is held above 450 here, so it does not show frost even when it is
    // later frozen.
    const float charring = std::max(static_cast<float>(particle->tmp), particle->temp);
    if (charring > 400.0f)
    {
        // At 700 the excess is 300, which takes about 100 from red, 75 from green and 15 from
        // blue. The caps bring the plain colour of 192, 160, 64 down to 20, 20, 20, a dark grey
        // and not full black.
        const float above = charring - 400.0f;
        *colourR -= static_cast<int>(ClampFloat(above * 0.33333334f, 0.0f, 172.0f));
        *colourG -= static_cast<int>(ClampFloat(above * 0.25f, 0.0f, 140.0f));
        *colourB -= static_cast<int>(ClampFloat(above * 0.05f, 0.0f, 44.0f));
    }
    if (charring < 273.0f)
    {
        // At 173 the shortfall is 100, so red loses 20, green gains 25 and blue gains 66, a shift
        // towards pale blue.
        const float below = 273.0f - charring;
        *colourR -= static_cast<int>(ClampFloat(below * 0.2f, 0.0f, 40.0f));
        *colourG += static_cast<int>(ClampFloat(below * 0.25f, 0.0f, 40.0f));
        *colourB += static_cast<int>(ClampFloat(below * 0.6666666666666666f, 0.0f, 150.0f));
    }
    return 0;
}
