/*
 * Sets up a radioactive liquid that turns into PT_PHOT under negative pressure and into PT_ISZS
 * when cooled to 160 K. Step uses only the cell pressure and the slot, not the neighbours or the
 * particle's own type, which lets PT_ISZS share it.
 */
#include "physics/element_types/Element_ISOZ.h"

#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"

#include <cmath>
#include <cstdlib>

#include "physics/tables/ElementIds.h"

Element_ISOZ::Element_ISOZ()
{
    InternalName = "DEFAULT_PT_ISOZ";
    Name = "ISOZ";
    Colour = 0xAA30D0;
    MenuVisible = 0;
    MenuSection = 10;
    Available = 1;
    Advection = 0.6f;
    AirDrag = 0.01f;
    AirLoss = 0.98f;
    Loss = 0.95f;
    Collision = 0.0f;
    Gravity = 0.1f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 2;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 0;
    Weight = 24;
    Temperature = 293.15f;
    HeatConduct = 29;
    Description =
        "Isotope-Z. Radioactive liquid, decays into photons when touching PHOT or under negative pressure.";
    Properties = ELEM_LIQUID | ELEM_NEUTRONS_SWAP;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = 160.0f;
    LowTemperatureTransition = PT_ISZS;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_ISOZ::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

int Element_ISOZ::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*)[kFieldWidth])
{
    // At a pressure of -10 the limit is 40, so the chance is 1/200 times 40/1000, or one in 5000
    // per step. Truncation makes the limit 0 for pressures above -0.25, and there no decay
    // happens.
    if (!(step::OneIn(200) && Random() % 1000 < step::TruncateToInt(-4.0f * step::CellPressure(sim, x, y))))
    {
        return 0;
    }
    const bool made = step::Recreate(sim, index, x, y, PT_PHOT);
    // Speed is drawn before angle, and both are drawn even if Recreate failed, so the number of
    // draws does not depend on its result.
    const int speedDraw = Random();
    const float angle = static_cast<float>(Random() % 360) * 0.01745328f;
    // The factor is about 1/127, giving speeds from roughly 1.01 to 2.80. The angle above is whole
    // degrees turned into radians.
    const float speed = static_cast<float>(speedDraw % 228 + 128) * 0.007874016f;
    if (made)
    {
        particles[index].vx = std::cos(angle) * speed;
        particles[index].vy = std::sin(angle) * speed;
    }
    return 0;
}
