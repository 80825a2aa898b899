#pragma once

#include <json/json.h>

// The online fixture's default seed with save 100 holding a real, small save, and as many comments on it
// as asked (at least the seed's two).
Json::Value SeedWithReadableSave(const Json::Value& defaultSeed, int comments = 2);
