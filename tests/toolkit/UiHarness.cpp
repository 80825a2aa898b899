/*
 * Feeds synthetic input into the window manager singleton and reads the result back from a canvas
 * held in memory. Click, PressKey and Type are composed from the single-event methods, which pass
 * their arguments unchanged to the manager's handlers. Pixel is the one place that reads a canvas
 * pixel for comparison, and the colour and counting helpers go through it. Read-back sees the
 * canvas as it stands, so a test runs Frame or Draw before it looks.
 */
#include "UiHarness.h"

#include <gtest/gtest.h>

#include "platform/ImageWriters.h"
#include "render/Canvas.h"
#include "support/TestSupport.h"

namespace ui_test
{
UiHarness::UiHarness() : canvas(std::make_unique<Canvas>())
{
    canvas->EraseAll();
    ui::WindowManager& manager = Manager();
    // The reset has to come before the next two lines, because it sets Screen to null and Running
    // to false.
    manager.Reset();
    manager.Screen = canvas.get();
    manager.Start(kScreenWidth, kScreenHeight);
}

UiHarness::~UiHarness()
{
    // The windows go before the canvas they draw into.
    Manager().Reset();
}

void UiHarness::MoveMouse(int x, int y)
{
    Manager().HandleMouseMove(x, y);
}

void UiHarness::MouseDown(int x, int y, unsigned button)
{
    Manager().HandleMouseDown(x, y, button);
}

void UiHarness::MouseUp(int x, int y, unsigned button)
{
    Manager().HandleMouseUp(x, y, button);
}

void UiHarness::Wheel(int x, int y, int delta)
{
    Manager().HandleMouseWheel(x, y, delta);
}

void UiHarness::KeyDown(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
    Manager().HandleKeyDown(key, character, shift, ctrl, alt);
}

void UiHarness::KeyUp(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
    Manager().HandleKeyUp(key, character, shift, ctrl, alt);
}

void UiHarness::Click(int x, int y, unsigned button)
{
    // The move is sent even when the pointer already rests there, so a log of a click starts with
    // a move, with delta 0,0 in that case.
    MoveMouse(x, y);
    MouseDown(x, y, button);
    MouseUp(x, y, button);
}

void UiHarness::PressKey(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
    KeyDown(key, character, shift, ctrl, alt);
    KeyUp(key, character, shift, ctrl, alt);
}

void UiHarness::Type(const std::string& text)
{
    // Reading the bytes as unsigned keeps those above 127 from turning into negative key codes.
    for (unsigned char character : text)
        PressKey(character, character);
}

void UiHarness::Frame(int count)
{
    for (int i = 0; i < count; ++i)
    {
        Tick();
        Draw();
    }
}

uint32_t UiHarness::Pixel(int x, int y) const
{
    EXPECT_TRUE(x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight)
        << "pixel (" << x << ", " << y << ")";
    // EXPECT_TRUE records a failure but does not return, so this guard keeps the index below
    // inside the array. The 0 returned equals black.
    if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight)
        return 0;
    return canvas->pixels[y * kScreenWidth + x];
}

ui::Colour UiHarness::PixelColour(int x, int y) const
{
    const uint32_t pixel = Pixel(x, y);
    return ui::Colour((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF, 255);
}

int UiHarness::CountPixels(int x, int y, int width, int height, uint32_t colour) const
{
    int count = 0;
    for (int row = y; row < y + height; ++row)
        for (int column = x; column < x + width; ++column)
            if (Pixel(column, row) == colour)
                ++count;
    return count;
}

std::string UiHarness::SavePng(const std::string& fileName) const
{
    const std::string path = testing_support::ArtifactPath(fileName);
    testing_support::WriteFile(path, ImageToPng(kScreenWidth, kScreenHeight, canvas->pixels));
    return path;
}

ui::Component* UiHarness::ComponentAt(const ui::Window& window, int screenX, int screenY)
{
    // Runs from the last component to the first, since later ones lie on top. The test comes
    // before the decrement, so the unsigned index ends at 0 without wrapping and an empty window
    // skips the loop.
    for (unsigned i = window.GetComponentCount(); i-- > 0;)
    {
        ui::Component* component = window.GetComponent(i);
        const ui::Vec2i local = ui::Vec2i(screenX, screenY) - window.Position - component->Position;
        if (component->Enabled && component->Visible && local.X >= 0 && local.X < component->Size.X &&
            local.Y >= 0 && local.Y < component->Size.Y)
            return component;
    }
    return nullptr;
}

ui::Vec2i UiHarness::CentreOf(const ui::Component& component)
{
    return component.ScreenPosition() + ui::Vec2i(component.Size.X / 2, component.Size.Y / 2);
}

void UiHarness::ExpectExactlyOne(size_t count)
{
    EXPECT_EQ(count, 1u) << "expected exactly one matching component";
}
} // namespace ui_test
