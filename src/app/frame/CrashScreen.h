#pragma once

class Canvas;

// Where the help text of the crash screen asks players to report a fault.
extern const char kFaultReportAddress[];

// Blends the blue error panel over what the canvas of the given logical size holds, with the title,
// "Details: " and the message, and the help text, all left-aligned on the centred help block.
void DrawCrashPanel(Canvas& canvas, int width, int height, const char* message);

// Paints the panel over the last frame and shows it, sleeping between presentations, until the window
// is closed; then the process ends with status 255. Keys and clicks are ignored, and nothing else of the
// program runs any more. Never returns.
[[noreturn]] void ShowCrashScreen(const char* message);
