#pragma once

#include <cstdint>

// Draws the arrow that stands in for the system cursor while the 3-D display hides it: 19 rows of white
// outline and black fill with the tip at (cursorX, cursorY) of the platform state. Pixels off the canvas
// are skipped one by one.
void DrawSoftwareCursor(uint32_t* pixels);

// Writes one canvas pixel when the point lies on the canvas.
void PutFramePixel(uint32_t* pixels, uint32_t colour, int x, int y);
