/*
 * Switches Newtonian gravity to the opposite of what the model reports, and takes the button's
 * state from the same query.
 */
#include "screens/game/quick_options/NGravityOption.h"

#include "screens/game/GameModel.h"

NGravityOption::NGravityOption(GameModel* model) : QuickOption("N", "Newtonian Gravity \bg(n)", model) {}

void NGravityOption::Activate()
{
    model->SetNewtonianGravity(!model->IsNewtonianGravityOn());
}

bool NGravityOption::IsOn() const
{
    return model->IsNewtonianGravityOn();
}
