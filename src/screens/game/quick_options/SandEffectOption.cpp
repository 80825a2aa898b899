/*
 * Toggles the effect on the simulation itself, fetched from the model at each call; any non-zero
 * prettyPowder counts as on.
 */
#include "screens/game/quick_options/SandEffectOption.h"

#include "physics/Simulation.h"
#include "screens/game/GameModel.h"

SandEffectOption::SandEffectOption(GameModel* model) : QuickOption("P", "Sand effect", model) {}

void SandEffectOption::Activate()
{
    Simulation* sim = model->GetSimulation();
    sim->SetSandEffect(sim->prettyPowder == 0);
}

bool SandEffectOption::IsOn() const
{
    return model->GetSimulation()->prettyPowder != 0;
}
