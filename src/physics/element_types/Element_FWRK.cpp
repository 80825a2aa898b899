/*
 * Launches a shell against gravity and bursts it in a random colour, using life as the whole
 * state. Zero is idle, a launch sets 18 to 27, and 2 or 1 triggers the burst. A GRAV neighbour
 * overrides all of this and converts the shell to FIRW.
 */
#include "physics/element_types/Element_FWRK.h"

#include "physics/Simulation.h"
#include "physics/element_types/FireworkBurst.h"
#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"

#include <algorithm>
#include <cmath>

Element_FWRK::Element_FWRK()
{
    InternalName = "DEFAULT_PT_FWRK";
    Name = "FWRK";
    Colour = 0x666666;
    MenuVisible = 0;
    MenuSection = 5;
    Available = 1;
    Advection = 0.4f;
    AirDrag = 0.01f;
    AirLoss = 0.99f;
    Loss = 0.95f;
    Collision = 0.0f;
    Gravity = 0.4f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 1;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 1;
    Weight = 97;
    Temperature = 295.15f;
    HeatConduct = 100;
    Description = "Original version of fireworks, activated by heat/neutrons.";
    Properties = ELEM_POWDER | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_FWRK::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

int Element_FWRK::Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int,
                       Particle* particles, int32_t (*particleMap)[kFieldWidth])
{
    Particle& self = particles[index];
    int gravityWell = -1;
    step::ScanNeighbours(x, y, 1, particleMap, true,
                         [&](int, int, int32_t entry)
                         {
                             if (MapEntryType(entry) != PT_GRAV)
                             {
                                 return false;
                             }
                             // Only the first GRAV found is used up. It is removed after the scan,
                             // so the scan does not run over a changing neighbourhood.
                             gravityWell = MapEntryIndex(entry);
                             return true;
                         });
    if (gravityWell >= 0)
    {
        step::Recreate(sim, index, x, y, PT_FIRW);
        sim->RemoveParticle(gravityWell);
        return 1;
    }
    if (self.life == 0)
    {
        // The chance grows slowly with heat: at 500 the threshold is 21.5, so 22 of 100000 rolls
        // succeed. At least one empty neighbour is needed, but a ctype of 1 skips both conditions.
        const bool heated = emptyNeighbours > 0 && self.temp > 400.0f &&
                            self.temp * 0.025f + 9.0f > static_cast<float>(Random() % 100000);
        if (heated || self.ctype == 1)
        {
            float gx = 0.0f;
            float gy = 0.0f;
            firework::LaunchVector(sim, x, y, sim->elements[PT_FWRK].Gravity, gx, gy);
            // Dividing by the larger component makes the probe one cell long on that axis. With
            // gravity (0, 0.4) it tests the cell at y - 1. If that is blocked nothing is changed,
            // so a ctype of 1 remains and the launch is tried again next step.
            const float largest = std::max(std::fabs(gx), std::fabs(gy));
            const int aheadX = step::TruncateToInt(self.x + 0.5f - gx / largest);
            const int aheadY = step::TruncateToInt(self.y + 0.5f - gy / largest);
            if (sim->ClassifyMove(PT_FWRK, aheadX, aheadY, nullptr) != MoveBlocked)
            {
                // Measured before the scatter, so the scatter alters speed as well as direction:
                // along = 50 with across = 0 gives 15 * 1.1 = 16.5.
                const float length = std::sqrt(gx * gx + gy * gy);
                const int along = Random() % 200 - 100;
                gx += 0.002f * along * gx;
                gy += 0.002f * along * gy;
                const int across = Random() % 200 - 100;
                gx += -0.005f * across * gy;
                gy += 0.005f * across * gx;
                self.ctype = 0;
                self.vx -= 15.0f * gx / length;
                self.vy -= 15.0f * gy / length;
                self.life = Random() % 10 + 18;
            }
        }
        return 0;
    }
    // The burst must come before life reaches 0, which would read as an idle shell.
    if (self.life == 1 || self.life == 2)
    {
        // Each channel falls in 11 to 255, so no channel is ever fully dark.
        const int r = Random() % 245 + 11;
        const int g = Random() % 245 + 11;
        const int b = Random() % 245 + 11;
        firework::Burst(sim, index, x, y, r << 16 | g << 8 | b);
        return 1;
    }
    // Values above any launch time are reset to idle, so such a shell can be lit from the next
    // step on.
    if (self.life > 44)
    {
        self.life = 0;
    }
    return 0;
}
