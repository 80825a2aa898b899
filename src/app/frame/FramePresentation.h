#pragma once

#include <cstdint>

// Copies the finished 629 × 424 canvas (0x00RRGGBB pixels) to the screen surface of the platform state
// and shows it. While the window manager's 3-D depth is not 0 the picture becomes a red/cyan stereo pair
// with the software cursor drawn into the canvas first, which is why the canvas is not const. Nothing
// happens without a surface, when it cannot be locked, or when it is too small for the frame.
void PresentFrame(uint32_t* pixels);
// The same at twice the width, every canvas row written `rows` times (the frame loop passes 2).
void PresentFrameDoubled(uint32_t* pixels, int rows);
// The window manager's canvas as the current scale shows it: doubled, two rows per canvas row, at scale 2.
// Nothing while there is no canvas.
void PresentScreen();
