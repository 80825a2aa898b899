#pragma once

#include <json/json.h>

// The online fixture's default seed with save 100 holding a real, small save, and as many comments on it
// as asked (at least the seed's two).
Json::Value SeedWithReadableSave(const Json::Value& defaultSeed, int comments = 2);

// The same with save 100 holding a save of the size in cells with a block of dust near its top-left
// corner, and the votes given; the comments stay.
Json::Value SeedWithSaveOfSize(const Json::Value& defaultSeed, int widthCells, int heightCells,
                               int votesUp = 5, int votesDown = 1);
