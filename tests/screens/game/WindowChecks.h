/*
 * Checks each component's rectangle against the size of its window, with positions relative to the
 * window's corner; touching the far edge passes, and a failure prints the component's index.
 */
#pragma once

#include "toolkit/Component.h"
#include "toolkit/Window.h"

#include <gtest/gtest.h>

// Every component of the window lies wholly inside it.
inline void ExpectComponentsInside(const ui::Window& window)
{
    for (unsigned i = 0; i < window.GetComponentCount(); i++)
    {
        const ui::Component* component = window.GetComponent(i);
        EXPECT_GE(component->Position.X, 0) << i;
        EXPECT_GE(component->Position.Y, 0) << i;
        EXPECT_LE(component->Position.X + component->Size.X, window.Size.X) << i;
        EXPECT_LE(component->Position.Y + component->Size.Y, window.Size.Y) << i;
    }
}
