/*
 * Flips whether the model shows decorations; reading the state back from the model keeps the
 * button in step with it.
 */
#include "screens/game/quick_options/DecorationsOption.h"

#include "screens/game/GameModel.h"

DecorationsOption::DecorationsOption(GameModel* model)
    : QuickOption("D", "Draw decorations \bg(ctrl+b)", model)
{
}

void DecorationsOption::Activate()
{
    model->SetDecorationsShown(!model->AreDecorationsShown());
}

bool DecorationsOption::IsOn() const
{
    return model->AreDecorationsShown();
}
