/*
 * Lets the player advance the particle pass piece by piece from the keyboard. OnKeyDown picks the
 * kind of step, and StepParticles or FinishFrame works out the last slot to process and hands it
 * to the simulation. The simulation's debugParticleIndex is the shared state: it tells where the
 * pass stands between key presses.
 */
#include "screens/overlays/ParticleDebug.h"

#include "physics/Simulation.h"
#include "physics/particles/ParticlePixel.h"
#include "screens/game/GameModel.h"

#include <algorithm>
#include <string>

ParticleDebug::ParticleDebug(int id, Simulation* sim, GameModel* model)
    : DebugInfo(id), sim(sim), model(model)
{
}

// Returns false once 'f' has been acted on and true for other keys.
bool ParticleDebug::OnKeyDown(int key, int, bool shift, bool, bool alt, ui::Vec2i mouse)
{
    if (key != 'f')
    {
        return true;
    }
    if (alt)
    {
        StepParticles(kOneParticle, 0, 0);
    }
    else if (shift)
    {
        ui::Vec2i clamped(std::clamp(mouse.X, 0, kFieldWidth - 1), std::clamp(mouse.Y, 0, kFieldHeight - 1));
        ui::Vec2i point = model->MagnifierToSim(clamped);
        StepParticles(kUpToPoint, point.X, point.Y);
    }
    else
    {
        // An index above zero means a frame is half done, so it is finished first; otherwise a
        // whole frame runs. Both ways end paused.
        if (sim->debugParticleIndex <= 0)
        {
            model->StepFrames(1);
        }
        else
        {
            FinishFrame();
        }
        model->SetPaused(true);
    }
    return false;
}

void ParticleDebug::FinishFrame()
{
    // Read before stepping, so the log names the slot where this step began.
    const int from = sim->debugParticleIndex;
    sim->StepParticlesThrough(kMaxParticles - 1);
    model->Log("Updated particles from #" + std::to_string(from) + " to end, updated sim", false);
}

void ParticleDebug::StepParticles(int mode, int x, int y)
{
    int current = sim->debugParticleIndex;
    int last = 0;
    std::string message;
    if (mode == kOneParticle)
    {
        if (sim->particleCount == 0)
        {
            return;
        }
        last = current;
        // Skips empty slots: from 5, with 5 and 6 empty and 7 live, last becomes 7. If no live
        // slot follows, last reaches kMaxParticles.
        while (last < kMaxParticles && !sim->particles[last].type)
        {
            last++;
        }
        message = last < kMaxParticles ? "Updated particle #" + std::to_string(last)
                                       : "End of particles reached, updated sim";
    }
    else if (mode == kUpToPoint)
    {
        int32_t entry = IsFieldPixel(x, y) ? sim->particleMap[y][x] : 0;
        int index = MapEntryIndex(entry);
        // An empty pixel, or a particle the pass has already gone by, cannot be a stopping point,
        // so the pass runs to the end.
        if (!entry || index < current)
        {
            message = "Updated particles from #" + std::to_string(current) + " to end, updated sim";
            last = kMaxParticles;
        }
        else
        {
            message = "Updated particles #" + std::to_string(current) + " through #" + std::to_string(index);
            last = index;
        }
    }
    if (!message.empty())
    {
        model->Log(message, false);
    }
    sim->StepParticlesThrough(last);
}
