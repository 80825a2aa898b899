#include "client/SaveFile.h"
#include "client/SaveRecord.h"
#include "screens/dialogs/ErrorMessage.h"
#include "screens/game/GameController.h"
#include "screens/game/GameModel.h"
#include "screens/game/GameModelException.h"
#include "screens/game/ScreenOpener.h"

void GameController::ShowCurrentSavePreview()
{
    if (SaveRecord* save = gameModel->GetOnlineSave())
        opener->ShowSavePreview(save->GetId(), 0, false);
}

void GameController::ReloadSimulation()
{
    // Handing the model its own current save loads it again.
    if (SaveRecord* save = gameModel->GetOnlineSave(); save && save->GetGameSave())
        gameModel->SetOnlineSave(save);
    else if (SaveFile* file = gameModel->GetSaveFile(); file && file->GetGameSave())
        gameModel->SetSaveFile(file);
}

void GameController::ClearSimulation()
{
    gameModel->SetOnlineSave(nullptr);
    gameModel->ClearSimulation();
}

void GameController::VoteOnSave(int direction)
{
    SaveRecord* save = gameModel->GetOnlineSave();
    if (!save || gameModel->GetUser().ID == 0 || save->GetId() == 0 || save->GetOwnVote() != 0)
        return;
    try
    {
        gameModel->Vote(direction);
    }
    catch (const GameModelException& error)
    {
        new ErrorMessage("Error while voting", error.what(), nullptr);
    }
}

void GameController::RemoveNotification(Notification* notification)
{
    gameModel->RemoveNotification(notification);
}

void GameController::PlaceStamp(GameSave* save)
{
    gameModel->SetPlacedSave(save);
}
