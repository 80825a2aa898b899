#include "GameModelFixture.h"

#include "screens/game/hud/Notification.h"
#include "screens/game/tools/Tool.h"

std::vector<std::string> RecordingObserver::TakeRecord()
{
    std::vector<std::string> taken;
    taken.swap(record);
    return taken;
}

void GameModelFixture::SetUp()
{
    ScratchWorkingFolder::SetUp();
    client = std::make_unique<Client>();
}

void GameModelFixture::TearDown()
{
    DestroyModel();
    client.reset();
    ScratchWorkingFolder::TearDown();
}

void GameModelFixture::LoadPreferences(const std::string& json)
{
    // A model still standing would store its own preferences over these when it goes.
    DestroyModel();
    std::string error;
    ASSERT_TRUE(client->LoadPreferences(json, error)) << error;
}

void GameModelFixture::BuildModel()
{
    DestroyModel();
    model = std::make_unique<GameModel>(&canvas, *client);
    model->AttachView(&observer);
    observer.record.clear();
}

void GameModelFixture::DestroyModel()
{
    // As the game controller does at shutdown: the notifications left (awards, say) go first.
    if (model)
        for (Notification* notification : model->GetNotifications())
            model->RemoveNotification(notification);
    model.reset();
}

std::string GameModelFixture::IdentifierInSlot(int slot) const
{
    Tool* tool = model->GetActiveTool(slot);
    return tool ? tool->GetIdentifier() : "(none)";
}
