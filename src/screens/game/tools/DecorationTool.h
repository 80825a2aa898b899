#pragma once

#include "physics/painting/DecorationMode.h"
#include "screens/game/tools/Tool.h"
#include "toolkit/Colour.h"

class Renderer;

// Paints the decoration colour layer of the particles with its mode. The fill compares colours on the
// renderer's last frame and sets the plain colour over the matching region whatever the mode, as fills
// always have; only CLR clears instead.
class DecorationTool : public Tool
{
public:
    DecorationTool(Renderer* renderer, int mode, std::string name, std::string description, int r, int g,
                   int b, std::string identifier);

    void ApplyPoint(Simulation* sim, Brush* brush, ui::Vec2i pos) override;
    void ApplyLine(Simulation* sim, Brush* brush, ui::Vec2i from, ui::Vec2i to, bool dragging) override;
    void ApplyRect(Simulation* sim, Brush* brush, ui::Vec2i from, ui::Vec2i to) override;
    void ApplyFill(Simulation* sim, Brush* brush, ui::Vec2i pos) override;

    ui::Colour colour;  // written by the game model for every decoration tool
    Renderer* renderer; // borrowed
};
