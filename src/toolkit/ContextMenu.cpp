/*
 * Runs a component's pop-up menu as a window that is kept between openings. Items are plain data;
 * Show turns them into buttons and pushes the window, and a click on a button comes back through
 * ItemSelectedAction to ChooseItem, which pops the window and tells the source. Closing only pops
 * the menu, while ReleaseWithSource ends its life together with the source.
 */
#include "toolkit/ContextMenu.h"

#include <algorithm>
#include <utility>

#include "render/Canvas.h"
#include "toolkit/Button.h"
#include "toolkit/Component.h"
#include "toolkit/WidgetDrawing.h"
#include "toolkit/WindowManager.h"

namespace ui
{
namespace
{
constexpr int kMenuWidth = 100;
// One less than the item height, so neighbouring buttons overlap by one row and their borders fall
// together.
constexpr int kItemPitch = 15;
constexpr int kItemHeight = 16;
// A menu opened right of this point would leave the screen, so it opens left of the pointer.
constexpr int kRightmostLeftOpening = kScreenWidth - kMenuWidth;
constexpr Colour kMenuFill(100, 100, 100, 255);
} // namespace

class ContextMenu::ItemSelectedAction : public ButtonAction
{
public:
    ItemSelectedAction(ContextMenu* menu, int itemId) : menu(menu), itemId(itemId) {}
    void OnClicked(Button*) override { menu->ChooseItem(itemId); }

private:
    ContextMenu* menu;
    int itemId;
};

ContextMenu::ContextMenu(Component* source)
    : Window(Vec2i(0, 0), Vec2i(0, 0)), Look(source->Look), source(source)
{
    // The look is a copy, so dropping the picture here leaves the source's own look as it was.
    Look.SetImage(nullptr);
}

ContextMenu::~ContextMenu()
{
    // At exit the window manager deletes the windows still shown, an open menu among them.
    if (source)
        source->Menu = nullptr;
}

void ContextMenu::AddItem(Item item)
{
    items.push_back(std::move(item));
}

void ContextMenu::RemoveItem(int itemId)
{
    auto found =
        std::find_if(items.begin(), items.end(), [itemId](const Item& item) { return item.Id == itemId; });
    if (found != items.end())
        items.erase(found);
}

void ContextMenu::SetItem(int itemId, std::string text)
{
    auto found =
        std::find_if(items.begin(), items.end(), [itemId](const Item& item) { return item.Id == itemId; });
    if (found != items.end())
        found->Text = std::move(text);
}

void ContextMenu::RemoveItemButtons()
{
    // Taking a button out of the window's list does not delete it, so it must also be released.
    for (Button* button : itemButtons)
    {
        RemoveComponent(button);
        ReleaseComponent(button);
    }
    itemButtons.clear();
}

void ContextMenu::Show(Vec2i position)
{
    // Buttons are rebuilt at each opening, so changes to the items made since the last one show up
    // here.
    RemoveItemButtons();
    const int count = static_cast<int>(items.size());
    // Three items give 16 * 3 - 1 = 47, which is where the last button ends: 1 + 15 * 2 + 16.
    Size = Vec2i(kMenuWidth, kItemHeight * count - 1);
    Position.X = position.X > kRightmostLeftOpening ? position.X - kMenuWidth : position.X;
    // Opens upwards when it would pass the bottom, but never above the top of the screen.
    Position.Y = position.Y + Size.Y > kScreenHeight ? position.Y - std::min(position.Y, Size.Y) : position.Y;
    for (int i = 0; i < count; ++i)
    {
        auto* button =
            new Button(Vec2i(1, 1 + kItemPitch * i), Vec2i(kMenuWidth - 2, kItemHeight), items[i].Text, "");
        button->Look = Look;
        button->Enabled = items[i].Enabled;
        button->SetAction(new ItemSelectedAction(this, items[i].Id));
        itemButtons.push_back(button);
        AddComponent(button);
    }
    WindowManager::Instance().PushWindow(this);
}

void ContextMenu::ChooseItem(int itemId)
{
    // Popped before the source is told, so a window that its handler opens is not the one popped.
    WindowManager::Instance().PopWindow();
    StopEvent();
    if (source)
        source->OnMenuItemChosen(itemId);
}

void ContextMenu::ReleaseWithSource()
{
    // Cleared first, so the destructor does not write to a source that is itself being destroyed.
    source = nullptr;
    WindowManager& manager = WindowManager::Instance();
    if (manager.GetWindow() == this)
        manager.PopWindow();
    // Inside a dispatch the window's code is still running on this object, so deletion has to
    // wait. Nothing may touch the menu after the immediate delete.
    if (IsDispatching())
        ScheduleDelete();
    else
        delete this;
}

void ContextMenu::OnDraw()
{
    Canvas& canvas = ScreenCanvas();
    FillBox(canvas, Position.X, Position.Y, Size.X, Size.Y, kMenuFill);
    OutlineBox(canvas, Position.X, Position.Y, Size.X, Size.Y, Look.FillNormal);
}

void ContextMenu::OnMouseDown(int x, int y, unsigned)
{
    // The border's own left column and top row count as outside, as the comparisons are strict.
    const bool inside =
        Position.X < x && x < Position.X + Size.X && Position.Y < y && y < Position.Y + Size.Y;
    if (!inside)
        WindowManager::Instance().PopWindow();
}
} // namespace ui
