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

    int32_t ID = 0;
    std::string Username;
    std::string SessionID;
    std::string SessionKey;
    int32_t Elevation = ElevationNone;
};
