/*
 * Resets and repoints the process-wide Client around each test: SetUp needs the base fixture's
 * server before it can call Serve, and both SetUp and TearDown log out, so no session passes from
 * one test to the next.
 */
#include "InstanceOnlineFixture.h"

#include "client/Client.h"
#include "client/SessionUser.h"

void InstanceOnlineFixture::SetUp()
{
    OnlineFixture::SetUp();
    // The program's client lives on from test to test: each one starts from empty preferences.
    std::string error;
    Client::Instance().LoadPreferences("{}", error);
    server->Serve(Client::Instance());
    LogOutInstance();
}

void InstanceOnlineFixture::TearDown()
{
    LogOutInstance();
    OnlineFixture::TearDown();
}

void InstanceOnlineFixture::UseInstanceSeed(const Json::Value& seed)
{
    UseSeed(seed);
    server->Serve(Client::Instance());
}

void InstanceOnlineFixture::LogInInstance(int32_t id, const std::string& name, int32_t elevation)
{
    SessionUser user(id, name);
    // The session strings follow from the id: 7 gives sid-7 and key-7.
    user.SessionID = "sid-" + std::to_string(id);
    user.SessionKey = "key-" + std::to_string(id);
    user.Elevation = elevation;
    Client::Instance().ChangeUser(user);
}

void InstanceOnlineFixture::LogOutInstance()
{
    Client::Instance().ChangeUser(SessionUser());
}
