#pragma once

#include "physics/painting/Brush.h"

// An ellipse filling the brush rectangle; a radius of 0 on one axis gives a straight line.
class EllipseBrush : public Brush
{
public:
    using Brush::Brush;

    void BuildMask() override;
};
