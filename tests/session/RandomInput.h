#pragma once

#include <random>
#include <string>

// Random player input for the game window, as lines of an xdotool script: strokes with every mouse
// button and modifier, the element menus and quick options, keys, the screens opened from the bottom bar
// and the keyboard (and closed again), local saves, stamps taken and placed, copy and paste. Coordinates
// are canvas pixels, multiplied by the window scale; the window is at the top-left of the X screen. A
// seed replays the same input: every random draw is a statement of its own, in a fixed order.
class RandomInput
{
public:
    explicit RandomInput(unsigned seed) : generator(seed) {}

    // The script of one input, ending in a short pause so that the game draws a frame or two between
    // inputs; each line is one xdotool command chain.
    std::string Next();
    // Opens the options and ticks or clears "Large screen", which switches the window's scale.
    std::string SwitchScale();
    // The window scale the coordinates are for (1 or 2).
    void SetScale(int windowScale) { scale = windowScale; }

private:
    std::string Stroke();
    std::string WheelTurn();
    std::string ChooseElement();
    std::string QuickOption();
    std::string Key();
    std::string OpenAndCloseScreen();
    std::string SaveLocally();
    std::string StampOrClipboard();

    std::string CloseScreen();
    std::string Click(int x, int y, int button = 1);
    std::string Press(int button);
    std::string MoveTo(int x, int y);
    // A move to a random point of the field.
    std::string MoveOnField();
    std::string Pause(int milliseconds);
    std::string TypeWord();
    int FieldX();
    int FieldY();
    int Between(int low, int high);
    bool OneIn(int n);

    std::mt19937 generator;
    int scale = 1;
    int savesMade = 0;
};
