#pragma once

#include "screens/game/tools/Tool.h"

#include <cstddef>
#include <cstdint>

class Client;

// Writes one field of the particles it is drawn over with the value chosen in the property window. No
// menu offers it; the game controller opens the property window when it is put on a mouse button.
class PropertyTool : public Tool
{
public:
    PropertyTool();

    void ApplyClick(Simulation* sim, Brush* brush, ui::Vec2i pos) override;
    void ApplyPoint(Simulation* sim, Brush* brush, ui::Vec2i pos) override;
    void ApplyLine(Simulation* sim, Brush* brush, ui::Vec2i from, ui::Vec2i to, bool dragging) override;
    void ApplyRect(Simulation* sim, Brush* brush, ui::Vec2i from, ui::Vec2i to) override;
    void ApplyFill(Simulation* sim, Brush* brush, ui::Vec2i pos) override;
    // Writes the chosen field of the particle at the field pixel (the non-energy one, else the energy
    // one) through the simulation's bookkeeping; points off the field and empty pixels are left alone.
    virtual void SetPropertyAt(Simulation* sim, ui::Vec2i pos);

    // Shows the property window for the tool, with its preferences in client; the window owns itself.
    static void OpenPropertyWindow(PropertyTool* tool, Simulation* sim, Client& client);

    int propertyKind = -1;     // the FieldKind of the chosen field; -1 until a value is applied
    int32_t propertyValue = 0; // an int, unsigned or float (as its bits) by the kind
    size_t propertyOffset = 0; // of the field in the Particle record
};
