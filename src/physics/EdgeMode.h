#pragma once

#include "physics/SimulationConstants.h"

#include <cmath>

// How the field's edge treats particles (Simulation::edgeMode). Saves and the preferences store the
// number, so the values stay as they are.
enum EdgeMode : int
{
    EdgeVoid = 0,  // a particle that leaves the interior is removed
    EdgeSolid = 1, // the border cells hold the solid wall
    EdgeLoop = 2,  // the interior's opposite edges are joined
};

constexpr bool IsEdgeMode(int mode)
{
    return mode == EdgeVoid || mode == EdgeSolid || mode == EdgeLoop;
}

// The loop edge wraps the interior: positions from 3.5 on, 604 by 376 pixels.
constexpr double kLoopOrigin = kFieldMargin - 0.5;
constexpr double kLoopWidth = kFieldWidth - 2 * kFieldMargin;
constexpr double kLoopHeight = kFieldHeight - 2 * kFieldMargin;

// A position brought back into the loop by whole spans. The remainder keeps the sign of the offset, so a
// negative one is brought up by one span more. The move search and the move itself both wrap here, so
// both land on the same pixel. Out of line: only the loop edge gets here, and kept inline in the particle
// pass it cost the movement of a full field of water a tenth of its time.
[[gnu::cold, gnu::noinline]] inline float WrapIntoLoop(float value, double span)
{
    const double offset = value - kLoopOrigin;
    const double wrapped = std::fmod(offset, span) + kLoopOrigin;
    return static_cast<float>(offset < 0.0 ? wrapped + span : wrapped);
}
