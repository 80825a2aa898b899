/*
 * The default overlay draws nothing and lets every key through.
 */
#include "screens/game/hud/DebugInfo.h"

void DebugInfo::Draw() {}

bool DebugInfo::OnKeyDown(int, int, bool, bool, bool, ui::Vec2i)
{
    return true;
}
