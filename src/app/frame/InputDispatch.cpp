/*
 * Turns SDL events into window manager calls. DispatchEvent picks the path by event type; mouse
 * positions go through ToCanvas, which depends on the input scale the frame loop keeps in
 * Platform(). The pointer position stored there changes only after the window manager has handled
 * the event, so during a handler it is still the previous one.
 */
#include "app/frame/InputDispatch.h"

#include <climits>
#include <cmath>

#include "app/frame/PlatformState.h"
#include "app/frame/X11Clipboard.h"
#include "toolkit/WindowManager.h"

namespace
{
struct KeypadMapping
{
    int keypadKey;
    int becomes;
};

constexpr KeypadMapping kKeypadKeys[] = {
    {SDLK_KP0, 0},         {SDLK_KP1, SDLK_END}, {SDLK_KP2, SDLK_DOWN},         {SDLK_KP3, 0},
    {SDLK_KP4, SDLK_LEFT}, {SDLK_KP5, SDLK_KP5}, {SDLK_KP6, SDLK_RIGHT},        {SDLK_KP7, SDLK_HOME},
    {SDLK_KP8, SDLK_UP},   {SDLK_KP9, 0},        {SDLK_KP_PERIOD, SDLK_DELETE},
};

constexpr unsigned kWheelUpButton = 4;
constexpr unsigned kWheelDownButton = 5;

// A window pixel in canvas pixels, truncated; a scale that is not finite gives 0 rather than a value
// no int can hold.
int ToCanvas(int windowCoordinate)
{
    // At scale 2 the factor is 0.5, so window column 301 gives 150.5 and becomes canvas column
    // 150.
    const float scaled = windowCoordinate * Platform().inputScale;
    // Written as a negated comparison so that NaN, which fails every ordering test, also returns
    // 0.
    if (!(std::fabs(scaled) < 2147483648.0f))
        return 0;
    return static_cast<int>(scaled);
}

void DispatchKey(const SDL_KeyboardEvent& event)
{
    const SDL_keysym& keysym = event.keysym;
    // A keypad key that produced a character keeps its own code; only one without a character is
    // looked up in the table.
    const int key = keysym.unicode == 0 ? MapKeypadKey(keysym.sym) : keysym.sym;
    const bool shift = keysym.mod & KMOD_SHIFT;
    const bool ctrl = keysym.mod & KMOD_CTRL;
    const bool alt = keysym.mod & KMOD_ALT;
    ui::WindowManager& manager = ui::WindowManager::Instance();
    if (event.type == SDL_KEYDOWN)
        manager.HandleKeyDown(key, keysym.unicode, shift, ctrl, alt);
    else
        manager.HandleKeyUp(key, keysym.unicode, shift, ctrl, alt);
}

void MoveCursor(int x, int y)
{
    Platform().cursorX = x;
    Platform().cursorY = y;
}

void DispatchButton(const SDL_MouseButtonEvent& event)
{
    ui::WindowManager& manager = ui::WindowManager::Instance();
    const int x = ToCanvas(event.x);
    const int y = ToCanvas(event.y);
    // SDL reports a wheel step as a press and release of button 4 or 5. The release matches none
    // of the branches below, yet still updates the pointer.
    const bool wheel = event.button == kWheelUpButton || event.button == kWheelDownButton;
    // A wheel step is one call, on the press; its release is dropped.
    if (event.type == SDL_MOUSEBUTTONDOWN && wheel)
        manager.HandleMouseWheel(x, y, event.button == kWheelUpButton ? 1 : -1);
    else if (event.type == SDL_MOUSEBUTTONDOWN)
        manager.HandleMouseDown(x, y, event.button);
    else if (!wheel)
        manager.HandleMouseUp(x, y, event.button);
    MoveCursor(x, y);
}

void DispatchQuit()
{
    ui::WindowManager& manager = ui::WindowManager::Instance();
    // With FastQuit set, PopWindow is not called at all; otherwise a result of 0 means the program
    // carries on.
    if (manager.FastQuit || manager.PopWindow() != 0)
        manager.Quit();
}
} // namespace

int MapKeypadKey(int key)
{
    // A match may return 0, which is a real result here and not a sign that nothing was found.
    for (const KeypadMapping& mapping : kKeypadKeys)
        if (mapping.keypadKey == key)
            return mapping.becomes;
    return key;
}

void DispatchEvent(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        DispatchKey(event.key);
        break;
    case SDL_MOUSEMOTION:
    {
        const int x = ToCanvas(event.motion.x);
        const int y = ToCanvas(event.motion.y);
        ui::WindowManager::Instance().HandleMouseMove(x, y);
        MoveCursor(x, y);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        DispatchButton(event.button);
        break;
    case SDL_QUIT:
        DispatchQuit();
        break;
    case SDL_SYSWMEVENT:
        if (Platform().clipboard && event.syswm.msg)
            Platform().clipboard->ServeSystemEvent(*event.syswm.msg);
        break;
    default:
        break;
    }
}
