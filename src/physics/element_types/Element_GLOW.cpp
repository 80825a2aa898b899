/*
 * Turns surrounding conditions into light. The step first looks for a reacting neighbour and stops
 * if there is one; otherwise it stores scaled pressure in ctype and scaled motion in tmp. Draw
 * later reads those two fields together with the temperature, so their scales in Step and the
 * ranges in Draw must be changed together.
 */
#include "physics/element_types/Element_GLOW.h"

#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"
#include "physics/tables/PixelMode.h"
#include "platform/MathHelpers.h"

Element_GLOW::Element_GLOW()
{
    InternalName = "DEFAULT_PT_GLOW";
    Name = "GLOW";
    Colour = 0x445464;
    MenuVisible = 0;
    MenuSection = 7;
    Available = 1;
    Advection = 0.3f;
    AirDrag = 0.02f;
    AirLoss = 0.98f;
    Loss = 0.8f;
    Collision = 0.0f;
    Gravity = 0.15f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 2;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 2;
    Weight = 40;
    Temperature = 315.15f;
    HeatConduct = 44;
    Description = "Glow, Glows under pressure.";
    Properties = ELEM_LIQUID | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_GLOW::Step;
    DrawFunc = &Element_GLOW::Draw;
    IconFunc = nullptr;
}

namespace
{
// |value| held within the int range.
int Magnitude(int value)
{
    // Negating INT32_MIN would overflow, so it maps to INT32_MAX.
    return value == INT32_MIN ? INT32_MAX : value < 0 ? -value : value;
}

// The first neighbour that reacts ends the step: water turns into DEUT (and the glow goes), EXOT and
// ANAR turn the glow into BIZR and GRAV.
bool ReactWithNeighbour(Simulation* sim, int index, int x, int y, int nx, int ny, int32_t entry)
{
    const int neighbour = MapEntryIndex(entry);
    switch (MapEntryType(entry))
    {
    case PT_WATR:
        // The chance is drawn for each water neighbour in turn; a failed draw lets the scan go on
        // to the next one.
        if (!step::OneIn(400))
        {
            return false;
        }
        sim->RemoveParticle(index);
        // Become can fail, and life is set only on a neighbour that did change. The glow is
        // already removed by then, so the step has to end either way.
        if (step::Become(sim, neighbour, nx, ny, PT_DEUT))
        {
            sim->particles[neighbour].life = 10;
        }
        return true;
    case PT_EXOT:
        step::Recreate(sim, index, x, y, PT_BIZR);
        sim->RemoveParticle(neighbour);
        return true;
    case PT_ANAR:
        step::Recreate(sim, index, x, y, PT_GRAV);
        sim->RemoveParticle(neighbour);
        return true;
    default:
        return false;
    }
}
} // namespace

int Element_GLOW::Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                       Particle* particles, int32_t (*particleMap)[kFieldWidth])
{
    if (step::ScanNeighbours(x, y, 1, particleMap, true,
                             [&](int nx, int ny, int32_t entry)
                             { return ReactWithNeighbour(sim, index, x, y, nx, ny, entry); }))
    {
        // Leaving here keeps the writes below off a slot that no longer holds this glow.
        return 1;
    }
    Particle& glow = particles[index];
    const int cellX = x / kCellSize;
    const int cellY = y / kCellSize;
    // A pressure of 2.5 is stored as 40; negative pressure gives a negative ctype.
    glow.ctype = step::TruncateToInt(sim->pressure[cellY][cellX] * 16.0f);
    // The components are added before the sign is dropped, so vx 1 with vy -1 counts as no motion.
    // With vx 0.5 and vy 0.25 this is 48; air moving at 1.0 and 0.5 adds 24, giving a tmp of 72.
    const int ownMotion = Magnitude(step::TruncateToInt((glow.vx + glow.vy) * 64.0f));
    const int airMotion = Magnitude(
        step::TruncateToInt((sim->airVelocityX[cellY][cellX] + sim->airVelocityY[cellY][cellX]) * 16.0f));
    // Each part can be as large as INT32_MAX, so the sum is made in 64 bits and then clamped.
    glow.tmp = step::ClampToInt(static_cast<int64_t>(ownMotion) + airMotion);
    return SurroundRecipe(sim, index, x, y, emptyNeighbours, otherNeighbours, particles, particleMap,
                          PT_BIZRS, PT_LOVE, 0);
}

int Element_GLOW::Draw(RendererState*, const Particle* particle, int, int, int* pixelMode, int*, int* colourR,
                       int* colourG, int* colourB, int*, int* fireR, int* fireG, int* fireB)
{
    // Red follows temperature, green pressure and blue motion. At 315.15 degrees with ctype 40 and
    // tmp 72 the colour is 72, 104, 136. The fire channels stay faint: the clamp to 128 times 0.02
    // leaves 0, 1 or 2 after truncation.
    const float temperature = particle->temp;
    const float pressure = static_cast<float>(particle->ctype);
    const float motion = static_cast<float>(particle->tmp);
    *fireR = static_cast<int>(ClampFloat(temperature - 307.13f, 0.0f, 128.0f) * 0.02f);
    *fireG = static_cast<int>(ClampFloat(pressure, 0.0f, 128.0f) * 0.02f);
    *fireB = static_cast<int>(ClampFloat(motion, 0.0f, 128.0f) * 0.02f);
    *colourR = static_cast<int>(ClampFloat(temperature - 243.13f, 0.0f, 255.0f));
    *colourG = static_cast<int>(ClampFloat(pressure + 64.0f, 0.0f, 255.0f));
    *colourB = static_cast<int>(ClampFloat(motion + 64.0f, 0.0f, 255.0f));
    *pixelMode |= PixelMode::FireAdd;
    return 0;
}
