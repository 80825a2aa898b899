#pragma once

#include "client/GameSave.h"

// Expects two unpacked saves to hold the same size, options, particles (below the count), walls,
// fans, signs and palette.
void ExpectSameContent(const GameSave& expected, const GameSave& actual);
