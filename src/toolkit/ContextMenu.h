#pragma once

#include <string>
#include <vector>

#include "toolkit/ButtonAction.h"
#include "toolkit/Style.h"
#include "toolkit/Window.h"

namespace ui
{
class Button;
class Component;

// The pop-up list of a component's items, shown at the pointer on a right click; the chosen item's id
// goes back to the component's OnMenuItemChosen. The component (its source) owns the menu, which is
// shown and popped many times; it is closed first when the source goes while it is open.
class ContextMenu : public Window, public ButtonAction
{
public:
    struct Item
    {
        int Id;
        std::string Text;
        bool Enabled;
    };

    // The look of the item buttons, the source's look without its picture.
    Style Look;

    explicit ContextMenu(Component* source);
    // Also forgets the menu in its source, when it is deleted before it (at exit).
    ~ContextMenu() override;

    // Closes the menu and hands the item's id to the source.
    virtual void ChooseItem(int itemId);
    // Appends the item; duplicates are not checked.
    virtual void AddItem(Item item);
    // Removes the first item with the id.
    virtual void RemoveItem(int itemId);
    // Changes the text of the first item with the id.
    virtual void SetItem(int itemId, std::string text);
    // Opens the menu at the screen point of the click, kept on the screen, with one button per item.
    virtual void Show(Vec2i position);

    const std::vector<Item>& GetItems() const { return items; }
    Component* GetSource() const { return source; }

    // The source is being deleted: the menu closes when it is open and deletes itself (after its own
    // dispatch when the source went from inside it). Only the source's destructor calls it.
    void ReleaseWithSource();

protected:
    void OnDraw() override;
    void OnMouseDown(int x, int y, unsigned button) override;

private:
    class ItemSelectedAction;

    std::vector<Button*> itemButtons;
    std::vector<Item> items;
    Component* source;

    void RemoveItemButtons();
};
} // namespace ui
