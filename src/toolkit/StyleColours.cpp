/*
 * Picks the three colours a style holds for one widget state.
 */
#include "toolkit/StyleColours.h"

namespace ui
{
StyleColours ColoursFor(const Style& style, StyleState state)
{
    switch (state)
    {
    case StyleState::Hover:
        return {style.FillHover, style.TextHover, style.EdgeHover};
    case StyleState::Pressed:
        return {style.FillPressed, style.TextPressed, style.EdgePressed};
    case StyleState::Disabled:
        return {style.FillDisabled, style.TextDisabled, style.EdgeDisabled};
    // Shares the final return, so a value outside the enumeration also gets the normal colours.
    case StyleState::Normal:
        break;
    }
    return {style.FillNormal, style.TextNormal, style.EdgeNormal};
}
} // namespace ui
