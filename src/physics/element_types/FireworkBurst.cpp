/*
 * Picks the direction a firework flies in and, when it bursts, replaces it with a spray of hot
 * embers that keep part of its motion, raising the air pressure there.
 */
#include "physics/element_types/FireworkBurst.h"

#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"

#include <cmath>

namespace firework
{
void LaunchVector(const Simulation* sim, int x, int y, float gravity, float& gx, float& gy)
{
    sim->GravityAt(x, y, gravity, 1.0f, &gx, &gy);
    // This is the squared length, so a pull shorter than about 0.03 counts as none.
    if (gx * gx + gy * gy < 0.001f)
    {
        const float angle = (Random() % 6284) * 0.001f;
        gx += 0.5f * gravity * std::sin(angle);
        gy += 0.5f * gravity * std::cos(angle);
    }
}

void Burst(Simulation* sim, int index, int x, int y, int colour)
{
    constexpr int kEmbers = 40;
    const Particle& firework = sim->particles[index];
    for (int i = 0; i < kEmbers; i++)
    {
        const int made = sim->CreateParticle(kCreateForced, x, y, PT_EMBR, -1);
        if (made < 0)
        {
            // A failed creation costs one ember; the others are still tried.
            continue;
        }
        Particle& ember = sim->particles[made];
        // From 2.0 to 4.95: a draw of 59 gives 99 * 0.05.
        const float speed = (Random() % 60 + 40) * 0.05f;
        const float angle = (Random() % 6284) * 0.001f;
        ember.vx = speed * std::cos(angle) + 0.5f * firework.vx;
        ember.vy = speed * std::sin(angle) + 0.5f * firework.vy;
        ember.tmp = 1;
        ember.ctype = colour;
        ember.life = Random() % 40 + 70;
        ember.dcolour = firework.dcolour;
        ember.temp = static_cast<float>(Random() % 500 + 5750);
    }
    step::CellPressure(sim, x, y) += 8.0f;
    // Comes last because the loop reads the firework's velocity and dcolour through a reference to
    // its slot.
    sim->RemoveParticle(index);
}
} // namespace firework
