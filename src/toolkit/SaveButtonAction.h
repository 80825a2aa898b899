#pragma once

namespace ui
{
class SaveButton;

// What a save tile reports to the browser that built it. The tile owns its action and deletes it.
class SaveButtonAction
{
public:
    // The tile was clicked: open the save.
    virtual void OnOpen(SaveButton*) {}
    // The history button of an online save, or the rename button of a local file.
    virtual void OnHistoryOrRename(SaveButton*) {}
    // The author's name of an online save, or the delete button of a local file.
    virtual void OnAuthorOrDelete(SaveButton*) {}
    // The tile was selected or deselected.
    virtual void OnSelectionChanged(SaveButton*) {}
    virtual ~SaveButtonAction() = default;
};
} // namespace ui
