#pragma once

#include "physics/SimulationConstants.h"
#include "physics/painting/Brush.h"
#include "render/LineWalk.h"

// The order in which a stamp visits the rows of its brush: particle painting goes from the bottom row
// up, decoration and tools from the top down; creation order decides which particle gets which slot.
enum class BrushRows
{
    BottomUp,
    TopDown,
};

// Calls paint(x, y) for every field pixel under a set cell of the brush centred on (centreX, centreY),
// each row left to right. The shape is built first when the brush has none.
template <typename Paint>
void ForEachBrushPixel(Brush& brush, int centreX, int centreY, BrushRows order, Paint paint)
{
    const uint8_t* shape = brush.ShapeForPainting();
    if (!shape)
    {
        return;
    }
    for (int step = 0; step < brush.size.Y; step++)
    {
        int row = order == BrushRows::TopDown ? step : brush.size.Y - 1 - step;
        int y = centreY - brush.radius.Y + row;
        if (y < 0 || y >= kFieldHeight)
        {
            continue;
        }
        for (int column = 0; column < brush.size.X; column++)
        {
            int x = centreX - brush.radius.X + column;
            if (shape[column + row * brush.size.X] != 0 && x >= 0 && x < kFieldWidth)
            {
                paint(x, y);
            }
        }
    }
}

inline bool BrushHasZeroRadius(const Brush& brush)
{
    return brush.radius.X + brush.radius.Y == 0;
}

// Where a line of stamps stamps a second time, at the point where the minor coordinate steps: never,
// only while that coordinate has not passed its end (which keeps one-pixel lines 4-connected), or
// always, even one past the end.
enum class StepStamp
{
    Never,
    WithinEnd,
    Always,
};

// Calls stamp(x, y) at every point of the line and at the steps the rule allows.
template <typename Stamp> void StampAlongLine(int x1, int y1, int x2, int y2, StepStamp rule, Stamp stamp)
{
    WalkLineWithSteps(x1, y1, x2, y2, stamp,
                      [&](int x, int y, bool withinEnd)
                      {
                          if (rule == StepStamp::Always || (rule == StepStamp::WithinEnd && withinEnd))
                          {
                              stamp(x, y);
                          }
                      });
}
