#pragma once

#include "screens/game/tools/Tool.h"

class GameModel;
class SignWindowOpener;

// Places and edits signs: a click on a sign opens the sign window on it, a click elsewhere opens it for
// a new sign there, unless the field already holds the most signs it may.
class SignTool : public Tool
{
public:
    // The opener may be null while no sign window can be shown; clicks then do nothing.
    explicit SignTool(SignWindowOpener* opener);

    void ApplyClick(Simulation* sim, Brush* brush, ui::Vec2i pos) override;
    void ApplyPoint(Simulation* sim, Brush* brush, ui::Vec2i pos) override;
    void ApplyLine(Simulation* sim, Brush* brush, ui::Vec2i from, ui::Vec2i to, bool dragging) override;
    void ApplyRect(Simulation* sim, Brush* brush, ui::Vec2i from, ui::Vec2i to) override;

    static PixelBuffer* GenerateImage(int toolId, int width, int height);
    // The index of the first sign whose box holds the point strictly inside, or -1.
    static int SignAt(const Simulation* sim, ui::Vec2i pos);

    SignWindowOpener* opener; // borrowed
    // Borrowed; while set, a moved sign follows the pointer through the model's magnifier.
    GameModel* model = nullptr;
};
