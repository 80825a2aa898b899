#pragma once

#include "OnlineFixture.h"

// The online fixture for code that uses the program's own client (Client::Instance), as the screens do:
// that client is pointed at the fixture's reference server, and nobody is logged in at the start and
// the end of every test, which starts from empty preferences.
class InstanceOnlineFixture : public OnlineFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces the server by one filled from the seed and points both clients at it.
    void UseInstanceSeed(const Json::Value& seed);
    // Logs the seed's user in on the program's client with the session the seed gives it.
    static void LogInInstance(int32_t id, const std::string& name, int32_t elevation);
    static void LogOutInstance();
};
