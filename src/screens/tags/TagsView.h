#pragma once

#include <string>
#include <vector>

#include "toolkit/Window.h"

class TagsController;
class TagsModel;
namespace ui
{
class Button;
class Label;
class ScrollPanel;
class Textbox;
} // namespace ui

// The tag editor's window: the save's tags, one row each with a delete button for those who may remove
// tags, a box for a new tag and the Add and Close buttons. Rows past the tenth scroll inside their panel,
// so that they never cover the new-tag box.
class TagsView : public ui::Window
{
public:
    TagsView();
    // Frees the row list; the window deletes the components.
    ~TagsView() override;

    // Rebuilds the rows from the model's save, checking the permission to remove tags for every row.
    void NotifyTagsChanged(TagsModel* model);
    // Sends the new tag to the controller when it is long enough; the box is emptied once it was sent.
    void SubmitTag();

    // The owning controller; set by it right after construction.
    TagsController* c = nullptr;

protected:
    void OnDraw() override;
    void OnKeyDown(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;

private:
    ui::Button* addButton;
    ui::Button* closeButton;
    ui::Label* title;
    ui::Textbox* tagInput;
    // Holds the rows.
    ui::ScrollPanel* rowPanel;
    // The components of the current rows, owned by the panel.
    std::vector<ui::Component*> tags;

    void RemoveRows();
    void AddRow(int index, const std::string& tag, bool removable);
    void RemoveTagByUser(const std::string& tag);
};
