#pragma once

#include <cstdint>
#include <string>

// A newer version offered by the mod's update server: a beta with its version numbers, or a snapshot with
// its number.
class UpdateOffer
{
public:
    enum Kind
    {
        None = 0,
        Beta = 1,
        Snapshot = 2,
    };

    UpdateOffer() = default;
    UpdateOffer(int32_t time, const std::string& file, const std::string& changelog, int32_t type)
        : File(file), Changelog(changelog), Time(time), Type(type)
    {
    }

    // Where the package lies on the update server.
    std::string File;
    std::string Changelog;
    int32_t Major = 0;
    int32_t Minor = 0;
    int32_t Build = 0;
    // The snapshot number of a snapshot offer.
    int32_t Time = 0;
    int32_t Type = None;
};
