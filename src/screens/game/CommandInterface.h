#pragma once

#include <string>

class Tool;

// The console's interpreter as the game screen sees it: it is offered every event of the game window
// before the window handles it, and is told which tools are active. Each hook answers whether the
// event goes on to the window; this base lets everything through and ignores tool changes. It also runs
// and colours lines of a command language; this base has none.
class CommandInterface
{
public:
    virtual ~CommandInterface() = default;

    virtual bool HandleMouseMove(int x, int y, int dx, int dy);
    virtual bool HandleMouseDown(int x, int y, unsigned button);
    virtual bool HandleMouseUp(int x, int y, unsigned button, int releaseKind);
    virtual bool HandleMouseWheel(int x, int y, int delta);
    virtual bool HandleKeyPress(int key, int character, bool shift, bool ctrl, bool alt);
    virtual bool HandleKeyRelease(int key, int character, bool shift, bool ctrl, bool alt);
    // A false answer makes the window abandon a stroke or selection in progress; it still ticks.
    virtual bool HandleTick();
    virtual void HandleDraw();
    // selection: 0 left, 1 right, 2 middle button, 3 the replace-mode element.
    virtual void HandleToolChange(int selection, Tool* tool);

    // Runs a line and answers its status; the base knows no language and fails with "No interpreter".
    virtual int ExecuteCommand(const std::string& line);
    // The line with colour escapes for display; the base leaves it unchanged.
    virtual std::string HighlightCommand(const std::string& line);
    std::string LastError() const { return lastError; }

protected:
    std::string lastError;
};
