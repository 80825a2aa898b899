/*
 * Flips the model's gravity grid display and reports the model's current setting, with no copy
 * kept here.
 */
#include "screens/game/quick_options/DrawGravOption.h"

#include "screens/game/GameModel.h"

DrawGravOption::DrawGravOption(GameModel* model) : QuickOption("G", "Draw gravity field \bg(ctrl+g)", model)
{
}

void DrawGravOption::Activate()
{
    model->SetGravityGridShown(!model->IsGravityGridShown());
}

bool DrawGravOption::IsOn() const
{
    return model->IsGravityGridShown();
}
