#pragma once

#include "physics/painting/Brush.h"

// An isosceles triangle with its apex at the top centre and its base on the bottom row.
class TriangleBrush : public Brush
{
public:
    using Brush::Brush;

    void BuildMask() override;
};
