/*
 * Gives each online test a client that talks to a local reference server filled from JSON. Setting
 * up goes from the scratch folder to the web layer, the client and then the server; tearing down
 * releases the client first and the folder last. A test may swap the server for one with another
 * seed while the client object stays the same.
 */
#include "OnlineFixture.h"

#include "client/Http.h"

#include <sstream>

void OnlineFixture::SetUp()
{
    ScratchWorkingFolder::SetUp();
    web::Startup(nullptr);
    // Created after the scratch folder is entered, because a new client reads its preferences from
    // the working folder.
    client.reset(new Client());
    UseSeed(DefaultSeed());
}

void OnlineFixture::TearDown()
{
    // The client goes before the server it talks to, and both are gone before the scratch folder
    // is taken down.
    client.reset();
    server.reset();
    ScratchWorkingFolder::TearDown();
}

Json::Value OnlineFixture::DefaultSeed()
{
    std::istringstream text(R"({
        "users": [
            {"id": 7, "name": "alice", "password": "wonderland", "elevation": "Mod", "session_id": "sid-7",
             "session_key": "key-7", "age": 30, "biography": "Builds castles", "location": "Sandbank",
             "website": "http://alice.example/"},
            {"id": 8, "name": "bob", "password": "", "elevation": "Admin", "session_id": "sid-8",
             "session_key": "key-8"}
        ],
        "saves": [
            {"id": 100, "date": 3, "user": "alice", "name": "Sand castle", "description": "A castle of sand",
             "score_up": 5, "score_down": 1, "published": true, "version": 91, "views": 40,
             "tags": ["sand", "castle"], "data_hex": "4f475331"},
            {"id": 101, "date": 9, "user": "alice", "name": "Water wheel", "score_up": 2, "published": true,
             "version": 90, "data_hex": "00ff00ff"},
            {"id": 102, "date": 4, "user": "alice", "name": "Private castle", "published": false}
        ],
        "comments": [
            {"save": 100, "user_id": 8, "user": "bob", "formatted": "bob", "text": "Nice"},
            {"save": 100, "user_id": 0, "user": "GritboxBot", "formatted": "GritboxBot", "text": "Featured"}
        ]
    })");
    // Parsed anew on each call, so a test can change its seed without affecting the next one.
    Json::Value seed;
    std::string errors;
    Json::parseFromStream(Json::CharReaderBuilder(), text, &seed, &errors);
    return seed;
}

void OnlineFixture::UseSeed(const Json::Value& seed)
{
    // Destroys the old server before the new one is constructed; a single reset would have both
    // alive for a moment.
    server.reset();
    server.reset(new ReferenceServer(seed));
    // Port 0 would mean that the server got no port. The assertion then leaves this function
    // before the client is pointed at it.
    ASSERT_NE(server->HostAndPort(), "127.0.0.1:0");
    server->Serve(*client);
}

void OnlineFixture::LogIn()
{
    SessionUser alice(7, "alice");
    // The ID, name, session and elevation repeat alice's entry in the default seed and have to
    // change together with it.
    alice.SessionID = "sid-7";
    alice.SessionKey = "key-7";
    alice.Elevation = SessionUser::ElevationModerator;
    client->ChangeUser(alice);
}

Json::Value OnlineFixture::SeedWithOverride(const std::string& path, int status, const std::string& body)
{
    Json::Value seed = DefaultSeed();
    // JsonCpp creates the missing objects on the way. The whole path is one member name and is not
    // split at its slashes.
    seed["overrides"][path]["status"] = status;
    seed["overrides"][path]["body"] = body;
    return seed;
}
