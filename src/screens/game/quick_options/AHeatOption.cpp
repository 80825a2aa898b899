/*
 * Flips the model's ambient heat; the state is read from the model each time, never cached here.
 */
#include "screens/game/quick_options/AHeatOption.h"

#include "screens/game/GameModel.h"

AHeatOption::AHeatOption(GameModel* model) : QuickOption("A", "Ambient heat \bg(u)", model) {}

void AHeatOption::Activate()
{
    model->SetAmbientHeat(!model->IsAmbientHeatOn());
}

bool AHeatOption::IsOn() const
{
    return model->IsAmbientHeatOn();
}
