#pragma once

#include <SDL.h>

// Hands one SDL event to the window manager: keys with their character and modifiers, mouse positions
// turned into canvas pixels by the platform's input scale, wheel steps, and the window's close request
// (which quits at once with fast quit, else closes the top window first); X11 selection events go to
// the platform's clipboard. Every other event is ignored. The frame loop and anything else that pumps SDL
// events use it.
void DispatchEvent(const SDL_Event& event);

// Keypad keys pressed without a character (Num Lock off) become the navigation keys they stand for;
// keypad 0, 3 and 9 become key 0. Every other key code passes unchanged.
int MapKeypadKey(int key);
