#pragma once

#include "toolkit/Colour.h"
#include "toolkit/Style.h"

namespace ui
{
// The state a widget draws in; it picks one fill, text and edge colour of the style.
enum class StyleState
{
    Normal,
    Hover,
    Pressed,
    Disabled
};

// The three colours of one state of a style.
struct StyleColours
{
    Colour Fill;
    Colour Text;
    Colour Edge;
};

StyleColours ColoursFor(const Style& style, StyleState state);
} // namespace ui
