#include "RandomInput.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace
{
// Where the game window's controls are, in canvas pixels (the window is 629 x 424 at scale 1).
constexpr int kWindowWidth = 629;
constexpr int kWindowHeight = 424;
constexpr int kFieldWidth = 612;
constexpr int kFieldHeight = 384;
constexpr int kColumnX = 620;
constexpr int kLowestMenuY = 383;
constexpr int kMenuStep = 16;
constexpr int kMenuCount = 9;
constexpr int kQuickOptionY = 8;
constexpr int kQuickOptionCount = 6;
constexpr int kStripY = 394;
constexpr int kBarY = 415;
constexpr int kOpenButtonX = 9;
constexpr int kSaveButtonX = 80;
constexpr int kSaveButtonRightX = 180;
constexpr int kClearButtonX = 478;
constexpr int kSignInButtonX = 520;
constexpr int kSimulationOptionsX = 588;
constexpr int kRenderOptionsX = 604;
constexpr int kLastSimulationSettingY = 240;
constexpr int kLargeScreenX = 180;
constexpr int kLargeScreenY = 256;
constexpr int kQuitCancelX = 210;
constexpr int kQuitCancelY = 237;

// Keys that change the game without leaving it: pause, brushes, render presets, grids, air and gravity
// modes, heat, the heads-up displays, replace modes, undo. Leaving out Escape and q (the quit prompt),
// Ctrl+i (installs the desktop integration) and r and p (recording and screenshots fill the disc).
const char* const kGameKeys[] = {
    "space",       "Tab",
    "bracketleft", "bracketright",
    "0",           "1",
    "2",           "3",
    "4",           "5",
    "6",           "7",
    "8",           "9",
    "g",           "shift+g",
    "ctrl+g",      "y",
    "u",           "n",
    "h",           "F1",
    "F3",          "d",
    "w",           "b",
    "ctrl+b",      "z",
    "ctrl+z",      "equal",
    "ctrl+equal",  "f",
    "semicolon",   "ctrl+semicolon",
    "Insert",      "Delete",
    "shift+1",     "F5",
    "ctrl+f",      "ctrl+r",
};

const char* const kStrokeModifiers[] = {"", "", "", "", "shift", "ctrl", "ctrl+shift", "alt"};

// Typed words reach the game itself when no text field has the keyboard, so they leave out the keys the
// game keys leave out too.
const char kLetters[] = "abcdefghjklmnostuvwxyz";
} // namespace

std::string RandomInput::Next()
{
    const int choice = Between(0, 99);
    std::string script;
    if (choice < 35)
        script = Stroke();
    else if (choice < 40)
        script = WheelTurn();
    else if (choice < 55)
        script = ChooseElement();
    else if (choice < 60)
        script = QuickOption();
    else if (choice < 75)
        script = Key();
    else if (choice < 88)
        script = OpenAndCloseScreen();
    else if (choice < 92)
        script = SaveLocally();
    else
        script = StampOrClipboard();
    return script + Pause(Between(2, 12));
}

std::string RandomInput::Stroke()
{
    static const int kButtons[] = {1, 1, 1, 1, 1, 1, 3, 3, 3, 2};
    const int button = kButtons[Between(0, static_cast<int>(std::size(kButtons)) - 1)];
    const std::string modifier =
        kStrokeModifiers[Between(0, static_cast<int>(std::size(kStrokeModifiers)) - 1)];
    int x = FieldX();
    int y = FieldY();
    std::string script = modifier.empty() ? "" : "keydown " + modifier + "\n";
    script += MoveTo(x, y) + "mousedown " + std::to_string(button) + "\n";
    for (int step = Between(1, 8); step > 0; step--)
    {
        x += Between(-40, 40);
        y += Between(-30, 30);
        script += MoveTo(x, y) + Pause(Between(0, 6));
    }
    script += "mouseup " + std::to_string(button) + "\n";
    if (!modifier.empty())
        script += "keyup " + modifier + "\n";
    return script;
}

std::string RandomInput::WheelTurn()
{
    std::string script = MoveOnField();
    const int button = OneIn(2) ? 4 : 5;
    for (int notches = Between(1, 4); notches > 0; notches--)
        script += Press(button);
    return script;
}

std::string RandomInput::ChooseElement()
{
    const int menuY = kLowestMenuY - kMenuStep * Between(0, kMenuCount - 1);
    // The strip scrolls with the pointer; moving along it first brings other tools in.
    std::string script = Click(kColumnX, menuY);
    script += MoveTo(Between(5, 600), kStripY);
    script += Pause(Between(0, 10));
    const int toolX = Between(5, 600);
    return script + Click(toolX, kStripY, OneIn(4) ? 3 : 1);
}

std::string RandomInput::QuickOption()
{
    const int optionY = kQuickOptionY + kMenuStep * Between(0, kQuickOptionCount - 1);
    std::string script = Click(kColumnX, optionY);
    // The last option opens the console, which takes the keyboard until it is left.
    if (optionY == kQuickOptionY + kMenuStep * (kQuickOptionCount - 1))
        script += "type " + TypeWord() + "\nkey Return\n";
    return script;
}

std::string RandomInput::Key()
{
    return std::string("key ") + kGameKeys[Between(0, static_cast<int>(std::size(kGameKeys)) - 1)] + "\n";
}

std::string RandomInput::OpenAndCloseScreen()
{
    // Clicks anywhere inside a screen, from the top down to the row given: its buttons, lists, tiles and
    // fields.
    auto clicksInside = [this](int count, int lowestY = 400)
    {
        std::string clicks;
        for (int i = 0; i < count; i++)
        {
            const int x = Between(40, 590);
            const int y = Between(20, lowestY);
            clicks += Click(x, y);
            clicks += Pause(Between(5, 30));
        }
        return clicks;
    };
    switch (Between(0, 8))
    {
    case 0:
        return "key e\n" + Pause(30) + "type " + TypeWord() + "\n" + Pause(30) + "key Return\n";
    case 1:
        return "key k\n" + Pause(100) + clicksInside(Between(0, 3)) + CloseScreen();
    case 2:
        return "keydown ctrl\n" + Click(kOpenButtonX, kBarY) + "keyup ctrl\n" + Pause(100) +
               clicksInside(Between(0, 3)) + CloseScreen();
    case 3:
        return Click(kOpenButtonX, kBarY) + Pause(150) + clicksInside(Between(0, 4)) + CloseScreen();
    case 4:
        // Only the simulation's settings: below them, the display settings would switch the scale and full
        // screen under the session's feet, and a button opens the desktop's file manager.
        return Click(kSimulationOptionsX, kBarY) + Pause(80) +
               clicksInside(Between(0, 3), kLastSimulationSettingY) + CloseScreen();
    case 5:
        return Click(kRenderOptionsX, kBarY) + Pause(80) + clicksInside(Between(0, 4)) + CloseScreen();
    case 6:
        return Click(kSignInButtonX, kBarY) + Pause(80) + "type " + TypeWord() + "\n" + Pause(30) +
               CloseScreen();
    case 7:
        return "key grave\n" + Pause(30) + "type " + TypeWord() + "\nkey Return\n" + Pause(30) +
               CloseScreen();
    default:
        return Click(kClearButtonX, kBarY);
    }
}

std::string RandomInput::SaveLocally()
{
    const int x = OneIn(2) ? kSaveButtonX : kSaveButtonRightX;
    // A few names, so that saving over an existing file comes up too.
    const std::string name = "session" + std::to_string(savesMade++ % 5);
    return Click(x, kBarY) + Pause(80) + "key ctrl+a\ntype " + name + "\n" + Pause(30) + "key Return\n" +
           Pause(80) + "key Return\n" + Pause(100) + CloseScreen();
}

std::string RandomInput::StampOrClipboard()
{
    const int x = FieldX();
    const int y = FieldY();
    const int endX = x + Between(5, 80);
    const int endY = y + Between(5, 60);
    auto drag = [&] { return MoveTo(x, y) + "mousedown 1\n" + MoveTo(endX, endY) + "mouseup 1\n"; };
    switch (Between(0, 3))
    {
    case 0:
        return "key s\n" + Pause(30) + drag();
    case 1:
        return "key l\n" + Pause(30) + MoveOnField() + Press(1);
    case 2:
        return "key ctrl+c\n" + Pause(30) + drag();
    default:
    {
        std::string script = "key ctrl+v\n" + Pause(30);
        // An arrow nudges the save being placed; r would turn it, but start a recording when nothing is.
        script += MoveOnField() + "key Right\n";
        return script + MoveOnField() + Press(1);
    }
    }
}

std::string RandomInput::CloseScreen()
{
    // Escape closes the screen on top; when that was the game itself, it asks whether to quit instead,
    // and the click on that question's Cancel keeps the session going (over the field it paints a dot).
    // The Cancel of the other scale is clicked too, in case an input of this run switched it: at scale 1
    // that click is below the window, at scale 2 the first one is on the field. All of it twice: a box
    // that a reply from the server opened meanwhile may cover the question, and the second Escape closes
    // the box before the second click.
    const int otherScale = 3 - scale;
    const std::string once = "key Escape\n" + Pause(50) + Click(kQuitCancelX, kQuitCancelY) + "mousemove " +
                             std::to_string(kQuitCancelX * otherScale) + " " +
                             std::to_string(kQuitCancelY * otherScale) + "\n" + Press(1);
    return once + Pause(30) + once;
}

std::string RandomInput::SwitchScale()
{
    return Click(kSimulationOptionsX, kBarY) + Pause(300) + Click(kLargeScreenX, kLargeScreenY) + Pause(500) +
           CloseScreen();
}

std::string RandomInput::Click(int x, int y, int button)
{
    return MoveTo(x, y) + Press(button);
}

std::string RandomInput::Press(int button)
{
    // xdotool's own click waits a tenth of a second after each.
    const std::string name = std::to_string(button);
    return "mousedown " + name + "\nmouseup " + name + "\n";
}

std::string RandomInput::MoveOnField()
{
    const int x = FieldX();
    const int y = FieldY();
    return MoveTo(x, y);
}

std::string RandomInput::MoveTo(int x, int y)
{
    // Strokes may wander off the window's edges, but not off the screen's: xdotool takes a negative
    // coordinate for an option.
    const int screenX = std::clamp(x, 0, kWindowWidth - 1) * scale;
    const int screenY = std::clamp(y, 0, kWindowHeight - 1) * scale;
    return "mousemove " + std::to_string(screenX) + " " + std::to_string(screenY) + "\n";
}

std::string RandomInput::Pause(int milliseconds)
{
    if (milliseconds <= 0)
        return "";
    return "sleep " + std::to_string(milliseconds / 1000) + "." + std::to_string(milliseconds % 1000 / 100) +
           std::to_string(milliseconds % 100 / 10) + std::to_string(milliseconds % 10) + "\n";
}

std::string RandomInput::TypeWord()
{
    std::string word;
    for (int length = Between(1, 8); length > 0; length--)
        word += kLetters[Between(0, static_cast<int>(std::size(kLetters)) - 2)];
    return word;
}

int RandomInput::FieldX()
{
    return Between(4, kFieldWidth - 5);
}

int RandomInput::FieldY()
{
    return Between(4, kFieldHeight - 5);
}

int RandomInput::Between(int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(generator);
}

bool RandomInput::OneIn(int n)
{
    return Between(1, n) == 1;
}
