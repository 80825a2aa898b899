#pragma once

#include "screens/game/tools/ElementTool.h"

// The tesla coil carries the brush size in its variant. Boxes and fills encode it here, without the
// cap of 300 that brush stamps get from the simulation, and without the discovery test: painted saves
// and older behaviour rely on both.
class Element_TESC_Tool : public ElementTool
{
public:
    using ElementTool::ElementTool;

    void ApplyRect(Simulation* sim, Brush* brush, ui::Vec2i from, ui::Vec2i to) override;
    void ApplyFill(Simulation* sim, Brush* brush, ui::Vec2i pos) override;

    // The paint value of a box or fill drawn with this brush: (4 * (rx + ry) + 7) in the variant.
    static int SizedValue(const Brush& brush);
};
