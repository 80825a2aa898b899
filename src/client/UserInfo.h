#pragma once

#include <cstdint>
#include <string>

// A user's public profile as the server gives it.
struct UserInfo
{
    int32_t userId = 0;
    int32_t age = 0;
    std::string userName;
    std::string biography;
    std::string location;
    std::string website;
    int32_t saveCount = 0;
    float averageScore = 0;
    int32_t highestScore = 0;
    int32_t topicCount = 0;
    int32_t topicReplies = 0;
    int32_t reputation = 0;
};
