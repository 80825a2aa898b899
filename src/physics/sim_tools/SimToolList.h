#pragma once

#include "physics/sim_tools/SimTool.h"

#include <vector>

// One object of each simulation tool, in tool-id order; the caller owns them.
std::vector<SimTool*> BuildSimToolList();
