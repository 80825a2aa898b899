#pragma once

namespace ui
{
// The key codes every window receives: the platform's key symbols, letters and digits as their
// lower-case characters ('a', '1'), so only the keys without a character of their own are named here.
namespace Key
{
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Return = 13;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int Backquote = 96;
inline constexpr int Delete = 127;
inline constexpr int KeypadEnter = 271;
inline constexpr int Up = 273;
inline constexpr int Down = 274;
inline constexpr int Right = 275;
inline constexpr int Left = 276;
inline constexpr int Insert = 277;
inline constexpr int Home = 278;
inline constexpr int End = 279;
inline constexpr int F1 = 282;
inline constexpr int F2 = 283;
inline constexpr int F3 = 284;
inline constexpr int F5 = 286;
inline constexpr int RightShift = 303;
inline constexpr int LeftShift = 304;
inline constexpr int RightCtrl = 305;
inline constexpr int LeftCtrl = 306;
inline constexpr int RightAlt = 307;
inline constexpr int LeftAlt = 308;

// Return and the keypad's Enter confirm alike wherever a window takes either.
constexpr bool IsReturn(int key)
{
    return key == Return || key == KeypadEnter;
}
constexpr bool IsShift(int key)
{
    return key == RightShift || key == LeftShift;
}
constexpr bool IsCtrl(int key)
{
    return key == RightCtrl || key == LeftCtrl;
}
constexpr bool IsAlt(int key)
{
    return key == RightAlt || key == LeftAlt;
}
} // namespace Key
} // namespace ui
