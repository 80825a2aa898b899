#pragma once

#include "ReferenceServer.h"
#include "ScratchWorkingFolder.h"
#include "client/Client.h"

#include <memory>

// A client in a scratch working folder whose servers are a reference server seeded with two users (alice,
// ID 7, a moderator; bob, ID 8), three saves of alice's (100 "Sand castle" and 101 "Water wheel" published,
// 102 private) and two comments on save 100, one by the bot account.
class OnlineFixture : public ScratchWorkingFolder
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The seed above, for tests that change it before UseSeed.
    static Json::Value DefaultSeed();
    // Replaces the server by one filled from the seed.
    void UseSeed(const Json::Value& seed);
    // Logs alice in as the login screen would.
    void LogIn();
    // The seed with one path answered by a fixed status and body.
    static Json::Value SeedWithOverride(const std::string& path, int status, const std::string& body);

    std::unique_ptr<ReferenceServer> server;
    std::unique_ptr<Client> client;
};
