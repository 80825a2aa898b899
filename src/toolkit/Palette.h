#pragma once

#include "toolkit/Colour.h"

namespace ui
{
// Colours shared by the dialogs and widgets of several screens, so that every title of one kind of
// dialog looks the same.
namespace Palette
{
inline constexpr Colour Black{0, 0, 0, 255};
inline constexpr Colour DarkGrey{50, 50, 50, 255};
inline constexpr Colour MidGrey{100, 100, 100, 255};
inline constexpr Colour White{255, 255, 255, 255};
inline constexpr Colour Yellow{255, 255, 50, 255};
inline constexpr Colour Red{255, 64, 32, 255};
inline constexpr Colour Amber{255, 216, 32, 255};
inline constexpr Colour Lavender{140, 140, 255, 255};
} // namespace Palette
} // namespace ui
