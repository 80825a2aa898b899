#pragma once

#include <cstdint>
#include <string>

// The user logged in to the online service, as the login reply gave it. ID 0 means nobody.
class SessionUser
{
public:
    enum Elevation
    {
        ElevationAdmin = 0,
        ElevationModerator = 1,
        ElevationNone = 2,
    };

    SessionUser() = default;
    // A user with a name and no session yet.
    SessionUser(int32_t id, const std::string& username) : ID(id), Username(username) {}

    // "Admin" and "Mod" as the server and the preferences write them (exactly); any other text is none.
    static int32_t ElevationFromName(const std::string& name);
    // "Admin", "Mod" or "None".
    static const char* ElevationName(int32_t elevation);

    int32_t ID = 0;
    std::string Username;
    std::string SessionID;
    std::string SessionKey;
    int32_t Elevation = ElevationNone;
};
