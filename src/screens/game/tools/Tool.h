#pragma once

#include "platform/Vec2i.h"

#include <functional>
#include <string>

class Brush;
class PixelBuffer;
class Simulation;

// Makes a tool's button picture of the given size for its tool id; the caller owns the buffer, null
// when the tool has no picture.
using ToolImageGenerator = std::function<PixelBuffer*(int toolId, int width, int height)>;

// One entry of the tool strip. The game controller calls one apply operation per stroke step with the
// current brush and the simulation, both borrowed for the call; positions are field pixels, already
// clamped to the field. The base class applies the simulation tool whose index is toolId.
class Tool
{
public:
    Tool(int toolId, std::string name, std::string description, int r, int g, int b, std::string identifier,
         ToolImageGenerator generator = nullptr);
    virtual ~Tool() = default;
    Tool(const Tool&) = delete;
    Tool& operator=(const Tool&) = delete;

    // A click released without drawing.
    virtual void ApplyClick(Simulation* sim, Brush* brush, ui::Vec2i pos);
    // One brush stamp.
    virtual void ApplyPoint(Simulation* sim, Brush* brush, ui::Vec2i pos);
    // dragging: a segment of a free-hand stroke rather than a line drawn in line mode.
    virtual void ApplyLine(Simulation* sim, Brush* brush, ui::Vec2i from, ui::Vec2i to, bool dragging);
    // A box between two corners, in any order.
    virtual void ApplyRect(Simulation* sim, Brush* brush, ui::Vec2i from, ui::Vec2i to);
    // A flood fill from a point.
    virtual void ApplyFill(Simulation* sim, Brush* brush, ui::Vec2i pos);

    // A new picture from the generator, or null without one; the caller owns it.
    PixelBuffer* CreateImage(int width, int height) const;
    void SetImageGenerator(ToolImageGenerator generator);
    std::string GetIdentifier() const { return identifier; }
    std::string GetName() const { return name; }
    std::string GetDescription() const { return description; }

    ToolImageGenerator imageGenerator;
    int toolId;
    std::string name;
    std::string description;
    float strength = 1.0f; // written by the caller before each apply operation
    int resolution = 1;    // pixels of the grid the tool works on: 1, or the cell size for walls
    std::string identifier;
    int colourRed;
    int colourGreen;
    int colourBlue;
};
