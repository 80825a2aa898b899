#pragma once

#include "screens/game/tools/Tool.h"

class ToolSelection;

// The eyedropper: while the decoration menu is open it takes the drawn colour under the pointer as the
// decoration colour, otherwise it puts the tool of the element under the pointer (or of its life
// rule) on the left mouse button.
class SampleTool : public Tool
{
public:
    explicit SampleTool(ToolSelection* model);

    void ApplyPoint(Simulation* sim, Brush* brush, ui::Vec2i pos) override;
    void ApplyLine(Simulation* sim, Brush* brush, ui::Vec2i from, ui::Vec2i to, bool dragging) override;
    void ApplyRect(Simulation* sim, Brush* brush, ui::Vec2i from, ui::Vec2i to) override;

    static PixelBuffer* GenerateImage(int toolId, int width, int height);

    ToolSelection* model; // borrowed

private:
    void PickElement(Simulation* sim, ui::Vec2i pos);
};
