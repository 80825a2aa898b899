#pragma once

class DecorationTool;
class PixelBuffer;

// The tool strip's picture of a decoration tool while the decoration menu is open: 26 × 14 pixels
// showing the tool's current colour and what the tool does with it. The caller owns the buffer.
PixelBuffer* CreateDecorationIcon(const DecorationTool& tool);
