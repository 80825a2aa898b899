/*
 * Defines vine, which grows as a moving tip. When the random neighbouring pixel is empty, a new
 * vine particle appears there and the old one turns into plant, so a trail of PLNT stays behind.
 * Titanium in the way is used up and the vine becomes SHLD1.
 */
#include "physics/element_types/Element_VINE.h"
#include "physics/element_types/Element_PLNT.h"

#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"

Element_VINE::Element_VINE()
{
    InternalName = "DEFAULT_PT_VINE";
    Name = "VINE";
    Colour = 0x079A00;
    MenuVisible = 0;
    MenuSection = 9;
    Available = 1;
    Advection = 0.0f;
    AirDrag = -0.0f;
    AirLoss = 0.95f;
    Loss = 0.0f;
    Collision = 0.0f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 20;
    Explosive = 0;
    Meltable = 0;
    Hardness = 10;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 65;
    Description = "Vine, can grow along WOOD.";
    Properties = ELEM_SOLID;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 573.0f;
    HighTemperatureTransition = PT_FIRE;
    StepFunc = &Element_VINE::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

int Element_VINE::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*particleMap)[kFieldWidth])
{
    const int v = Random();
    const int rx = v % 3 - 1;
    const int ry = (v >> 2) % 3 - 1;
    // About one draw in nine picks the centre and does nothing but keep the burn mark.
    if (rx != 0 || ry != 0)
    {
        const int targetX = x + rx;
        const int targetY = y + ry;
        const int32_t entry = particleMap[targetY][targetX];
        // One try in 15 ends the tip as plant without a successor, whatever the target pixel
        // holds, so growth does not go on forever.
        if ((v >> 4) % 15 == 0)
        {
            sim->ChangeParticleType(index, x, y, PT_PLNT);
        }
        else if (entry != 0 && MapEntryType(entry) == PT_TTAN)
        {
            step::Recreate(sim, index, x, y, PT_SHLD1);
            sim->RemoveParticle(MapEntryIndex(entry));
            return 1;
        }
        else if (entry == 0)
        {
            const int vine = sim->CreateParticle(-1, targetX, targetY, PT_VINE, -1);
            // With no new tip the old one must stay vine, or the growth would end here.
            if (vine < 0)
            {
                return 0;
            }
            // The new tip takes over the heat of the old one instead of starting at the default
            // temperature.
            particles[vine].temp = particles[index].temp;
            sim->ChangeParticleType(index, x, y, PT_PLNT);
        }
    }
    // A type change can leave the slot empty, and then there is no particle to keep a mark on.
    if (particles[index].type == 0)
    {
        return 1;
    }
    Element_PLNT::KeepBurnMark(particles[index]);
    return 0;
}
